// Lip-sync entries, the mouth table and the check against the speech clock.
#include "scene/dialogue_sync.h"

#include "graphics/pixel_bytes.h"

namespace scene {

namespace {

// Finds the mouth frame for the present speech clock and builds lip-sync data from entries. The
// position kept between checks stands one entry past the current one, so the following entry can
// be tested too. The last whole entry therefore only ends the line with the rest mouth; its shape
// is not shown.
constexpr int32_t kMouthTable[kMouthShapes] = {1, 2, 2, 8, 2, 2, 11, 8, 3, 9,  2, 8, 1, 8,
                                               7, 2, 7, 4, 6, 7, 7,  8, 6, 10, 5, 0, 2};

bool nextIsWhole(const LipSync& s) {
  // Added in 64 bits, so a position near the 32-bit limit cannot wrap and pass.
  return uint64_t(s.position) + kSyncEntryBytes <= s.size;
}

}  // namespace

SyncEntry readSyncEntry(const uint8_t* data, uint32_t offset) {
  const uint8_t* p = data + offset;
  return {graphics::load32(p), graphics::load32(p + 4), graphics::load32(p + 8)};
}

int32_t mouthFrameOf(uint32_t shape) {
  return shape < kMouthShapes ? kMouthTable[shape] : kRestMouth;
}

// An entry stored at 290 or less is not passed over: with times 0 and 300 at clock 20 both are due
// (300 gives 10), yet this check shows the first and leaves the second to the next check.
void checkLipSync(LipSync& s, uint32_t clock, int32_t& mouthFrame) {
  if (!nextIsWhole(s)) {
    mouthFrame = kRestMouth;
    return;
  }
  SyncEntry current = readSyncEntry(s.data, s.position - kSyncEntryBytes);
  if (syncDueTime(current.time) > clock) return;
  // Entries passed over since the last check: go on while the next one is due as well.
  while (syncDueTime(readSyncEntry(s.data, s.position).time) <= clock && current.time > kSyncTimeShift) {
    current = readSyncEntry(s.data, s.position);
    s.position += kSyncEntryBytes;
    if (!nextIsWhole(s)) {
      mouthFrame = kRestMouth;
      return;
    }
  }
  mouthFrame = mouthFrameOf(current.shape);
  s.position += kSyncEntryBytes;
}

std::vector<uint8_t> writeSyncFile(const std::vector<SyncEntry>& entries) {
  std::vector<uint8_t> bytes(kSyncHeaderBytes + kSyncEntryBytes * entries.size());
  uint8_t* p = bytes.data() + kSyncHeaderBytes;
  for (const SyncEntry& e : entries) {
    graphics::store32(p, e.time);
    graphics::store32(p + 4, e.shape);
    graphics::store32(p + 8, e.unused);
    p += kSyncEntryBytes;
  }
  return bytes;
}

}  // namespace scene
