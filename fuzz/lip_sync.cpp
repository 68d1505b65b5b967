// Fuzz target: a lip-sync file followed through its entries by a speech clock that moves on by
// a step taken from the input, as the dialogue screen checks it every 70 ms or so.
#include <cstdlib>
#include <vector>

#include "fuzz_seeds.h"
#include "scene/dialogue_sync.h"

// The first byte sets the clock's step, the rest is the file.
std::vector<uint8_t> seed(uint8_t step, const std::vector<scene::SyncEntry>& entries) {
  std::vector<uint8_t> bytes = scene::writeSyncFile(entries);
  bytes.insert(bytes.begin(), step);
  return bytes;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz_support::writeSeeds(
      *argc, *argv,
      std::vector<std::vector<uint8_t>>{seed(17, {{290, 8, 0}, {690, 17, 0}, {1090, 6, 0}, {1090, 0, 0}}),
                                        seed(60, {{100, 30, 0}, {200, 3, 0}, {300, 6, 0}})});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  uint32_t step = 1 + data[0] * 4u;
  std::vector<uint8_t> file(data + 1, data + size);
  scene::LipSync sync{file.data(), uint32_t(file.size())};
  int32_t mouth = scene::kRestMouth;
  for (uint32_t clock = 0; clock < 20000; clock += step) {
    scene::checkLipSync(sync, clock, mouth);
    if (mouth < 0 || mouth > scene::kNoMouth) std::abort();
  }
  return 0;
}
