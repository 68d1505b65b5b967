// The zone line reader and the hit test over the current location script.
#include "scene/zones.h"

#include <cstring>

#include "core/input.h"
#include "panorama/place.h"
#include "panorama/projection.h"
#include "script/location_script.h"
#include "script/text_scan.h"

namespace scene {

// Reads zone lines straight from the text in script::scriptBuffer and tests them against the
// pointer. No parsed table is kept, so each search scans from the start of the text, reading
// headers into a scratch record and parsing in full only the line that matches. That result goes
// to the shared zoneRecord, which the next successful search overwrites. collectZonesUnderPointer
// repeats the hit test to fill the list that zoneUnderPointer looks through.
ZoneRecord zoneRecord;
uint32_t zonesUnderPointer[kZonesUnderPointerCapacity];
int32_t zonesUnderPointerCount = 0;

namespace {

using script::isLineEnd;
using script::isTokenChar;

// Without a digit at p the result is 0 and p stays where it is, so a missing number reads as 0.
uint32_t readNumber(const char*& p) {
  uint32_t v = 0;
  for (; *p >= '0' && *p <= '9'; ++p) v = v * 10 + static_cast<uint32_t>(*p - '0');
  return v;
}

// Steps over one separator character, never over a line end.
void skipSeparator(const char*& p) {
  // Stopping at the line end keeps a short line from taking its remaining numbers from the next
  // one.
  if (!isLineEnd(*p)) ++p;
}

// A word (characters above 32) into out; p moves past it.
void readWord(const char*& p, char* out, size_t capacity) {
  p += script::copyToken(p, out, capacity);
}

// The optional text field: one separator, then a word.
void readTextField(const char*& p, char* out, size_t capacity) {
  // Without a word after the space, out is left untouched, which is empty after the memset in
  // parseZoneLine.
  if (*p == ' ' && isTokenChar(p[1])) {
    ++p;
    readWord(p, out, capacity);
  }
}

// Moves p to the character after the next ":" of the line, or to the line end.
void skipPastColon(const char*& p) {
  while (!isLineEnd(*p) && *p != ':') ++p;
  if (*p == ':') ++p;
}

bool isZoneLine(const char* text, const char* p) {
  // The test for the start of the text comes first because p[-1] would lie before the buffer
  // there.
  return (p == text || isLineEnd(p[-1])) && std::strncmp(p, "Zone-", 5) == 0;
}

// The rectangle of the line at p and its number; p moves past the rectangle.
uint32_t readHeader(const char*& p, ZoneRecord& r) {
  // Skips "Zone-", which the caller must have checked. For "Zone-12 100 50 40 60" the number is
  // 12, top 100, left 50, height 40 and width 60.
  p += 5;
  r.number = readNumber(p);
  skipSeparator(p);
  r.top = readNumber(p);
  skipSeparator(p);
  r.left = readNumber(p);
  skipSeparator(p);
  r.height = readNumber(p);
  skipSeparator(p);
  r.width = readNumber(p);
  return r.number;
}

// The pointer in zone coordinates: screen pixels for a flat place, else panorama pixels.
void pointerInZoneCoordinates(uint32_t& column, uint32_t& row) {
  int32_t c = core::pointerX, r = core::pointerY;
  if (!panorama::flatPicture) panorama::screenToPanorama(core::pointerX, core::pointerY, c, r);
  // A negative coordinate becomes a very large unsigned one and so falls beyond ordinary
  // rectangles.
  column = static_cast<uint32_t>(c);
  row = static_cast<uint32_t>(r);
}

bool contains(const ZoneRecord& z, uint32_t column, uint32_t row) {
  // Both edges count: top 100 with height 40 covers rows 100 to 140, which is 41 rows.
  return z.top <= row && row <= z.top + z.height && z.left <= column && column <= z.left + z.width;
}

}  // namespace

void parseZoneLine(const char* line, ZoneRecord& r) {
  // Fields that the zone's type does not fill stay empty or 0.
  std::memset(&r, 0, sizeof r);
  const char* p = line;
  readHeader(p, r);
  skipSeparator(p);
  r.type = readNumber(p);
  skipSeparator(p);
  switch (r.type) {
    case Dialoguer:
    case Prendre:
    case UtiliserSur:
    case ZoneMessage:
    case BaseDocumentaire:
      readWord(p, r.firstField, sizeof r.firstField);
      readTextField(p, r.textField, sizeof r.textField);
      break;
    case Voir:
      // Takes the rest of the line, spaces included, where the other types stop at the end of a
      // word.
      script::copyCut(r.textField, sizeof r.textField, p, script::lineEnd(p) - p);
      break;
    case Actionner:
      readWord(p, r.textField, sizeof r.textField);
      break;
    case Son3d:
    case AllerWarp: {
      char sound[32];
      skipPastColon(p);
      // For Son3d the word goes to a local buffer and is dropped; reading it only brings p to the
      // text field.
      readWord(p, r.type == AllerWarp ? r.targetPlace : sound,
               r.type == AllerWarp ? sizeof r.targetPlace : sizeof sound);
      readTextField(p, r.textField, sizeof r.textField);
      break;
    }
    case AllerHnmsWarp:
      // With "HNM:a HNM:b WARP:c" the loop stores a and b, stops at the word that does not begin
      // with HNM, and the code after it takes c as the target place.
      for (int i = 0; i < 4 && std::strncmp(p, "HNM", 3) == 0; ++i) {
        const char* item = p;
        while (isTokenChar(*p) && *p != ':') ++p;
        if (*p == ':') ++p;
        readWord(p, r.sequenceList[i], sizeof r.sequenceList[i]);
        if (p == item) break;
        if (*p == ' ') ++p;
      }
      skipPastColon(p);
      readWord(p, r.targetPlace, sizeof r.targetPlace);
      readTextField(p, r.textField, sizeof r.textField);
      break;
    default:
      break;
  }
}

void parseZone(uint32_t number) {
  const char* text = script::scriptBuffer;
  for (const char* p = text; *p; p = script::nextLine(p)) {
    if (!isZoneLine(text, p)) continue;
    const char* q = p;
    ZoneRecord header{};
    // The first line with the number wins, and zoneRecord is not touched before the match.
    if (readHeader(q, header) == number) {
      parseZoneLine(p, zoneRecord);
      return;
    }
  }
  std::memset(&zoneRecord, 0, sizeof zoneRecord);
}

uint32_t findZoneUnderPointer(uint32_t first) {
  uint32_t column, row;
  pointerInZoneCoordinates(column, row);
  const char* text = script::scriptBuffer;
  for (const char* p = text; *p; p = script::nextLine(p)) {
    if (!isZoneLine(text, p)) continue;
    const char* q = p;
    ZoneRecord header{};
    uint32_t n = readHeader(q, header);
    // Calling again with the last number plus one continues the search, which relies on numbers
    // rising through the text: zones 3, 7 and 9 are found with first at 1, 4 and 8.
    if (n < first || !contains(header, column, row)) continue;
    parseZoneLine(p, zoneRecord);
    return n;
  }
  // When nothing matches, zoneRecord keeps its earlier content, unlike after parseZone.
  return 0;
}

void collectZonesUnderPointer() {
  zonesUnderPointerCount = 0;
  // 0 means that no zone was found, so the search starts at 1. Afterwards zoneRecord holds the
  // last zone found.
  for (uint32_t n = findZoneUnderPointer(1); n != 0 && zonesUnderPointerCount < kZonesUnderPointerCapacity;
       n = findZoneUnderPointer(n + 1))
    zonesUnderPointer[zonesUnderPointerCount++] = n;
}

bool zoneUnderPointer(uint32_t n) {
  for (int i = 0; i < zonesUnderPointerCount; ++i)
    if ((zonesUnderPointer[i] & ~kZoneNamed) == n) return true;
  return false;
}

void resetZones() {
  std::memset(&zoneRecord, 0, sizeof zoneRecord);
  std::memset(zonesUnderPointer, 0, sizeof zonesUnderPointer);
  zonesUnderPointerCount = 0;
}

}  // namespace scene
