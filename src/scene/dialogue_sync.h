// Lip-sync files (".syc"): a 152-byte header, then 12-byte entries of three little-endian words
// (time in milliseconds from the start of the line, mouth shape 0 to 26, a word not used); the
// mouth table, the check that follows the speech clock, and the writer the toolkit uses.
#pragma once
#include <cstdint>
#include <vector>

namespace scene {

constexpr uint32_t kSyncHeaderBytes = 152;
constexpr uint32_t kSyncEntryBytes = 12;
// A stored time of this or more stands for the time less this.
constexpr uint32_t kSyncTimeShift = 290;
constexpr uint32_t kMouthShapes = 27;
constexpr int32_t kRestMouth = 2;  // the frame when nothing else applies
constexpr int32_t kNoMouth = 11;   // draws no mouth

struct SyncEntry {
  uint32_t time = 0;  // as stored
  uint32_t shape = 0;
  uint32_t unused = 0;
};

// The entry at a byte offset (which the caller keeps inside the data).
SyncEntry readSyncEntry(const uint8_t* data, uint32_t offset);
// Milliseconds from the start of the line at which a stored time falls due.
inline uint32_t syncDueTime(uint32_t stored) {
  return stored >= kSyncTimeShift ? stored - kSyncTimeShift : stored;
}
// The mouth frame of a shape (2 for an unknown shape).
int32_t mouthFrameOf(uint32_t shape);

// A line's lip-sync data and its position: the byte offset of the entry after the current one.
struct LipSync {
  const uint8_t* data = nullptr;
  uint32_t size = 0;
  uint32_t position = kSyncHeaderBytes + kSyncEntryBytes;
};
// One check at the speech clock (milliseconds): moves through the entries that have fallen due
// and sets the mouth frame. Entries are read only while the one at the position is whole.
void checkLipSync(LipSync& sync, uint32_t clock, int32_t& mouthFrame);

// A whole file: a zero header and the entries.
std::vector<uint8_t> writeSyncFile(const std::vector<SyncEntry>& entries);

}  // namespace scene
