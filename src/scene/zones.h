// Zone lines of the location script: the zone record, the zone reader, the hit test and the
// zones-under-the-pointer list.
#pragma once
#include <cstdint>

namespace scene {

enum ZoneType : uint32_t {
  Dialoguer = 1,
  Prendre = 2,
  Voir = 3,
  Actionner = 4,
  UtiliserSur = 5,
  ZoneMessage = 6,
  BaseDocumentaire = 7,
  Son3d = 8,
  AllerWarp = 9,
  AllerHnmsWarp = 10,
};

struct ZoneRecord {
  uint32_t number;  // 0 when no line was found
  uint32_t type;
  char firstField[64];
  char textField[64];
  uint32_t top, left, height, width;
  char sequenceList[4][32];  // type 10, ended by an empty entry
  char targetPlace[32];      // types 9 and 10
};

// Bit 15 of a list entry: a script condition named that zone this pass.
constexpr uint32_t kZoneNamed = 0x8000;
constexpr int kZonesUnderPointerCapacity = 100;

extern ZoneRecord zoneRecord;
extern uint32_t zonesUnderPointer[kZonesUnderPointerCapacity];
extern int32_t zonesUnderPointerCount;

// Parses one zone line (starting at "Zone-") into record.
void parseZoneLine(const char* line, ZoneRecord& record);
// The zone whose line has this number into zoneRecord (number 0 when there is none).
void parseZone(uint32_t number);
// The first zone line, in text order, numbered at least first and containing the pointer.
uint32_t findZoneUnderPointer(uint32_t first);
// Rebuilds the zones-under-the-pointer list (at most 100 entries).
void collectZonesUnderPointer();
// Whether the list holds zone n (flagged or not).
bool zoneUnderPointer(uint32_t n);

void resetZones();

}  // namespace scene
