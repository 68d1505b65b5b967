// Fuzz target: a whole APC image decoded in one call into an output sized from its header.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "audio/apc_decoder.h"
#include "seeds.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz_support::writeSeeds(*argc, *argv, fuzz_seeds::apcSeeds());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> image(data, data + size);
  size_t samples = size_t(std::min<uint64_t>(audio::apcFileSamples(image.data(), image.size()), 1 << 16));
  std::vector<int16_t> out(samples + 1);
  if (audio::apcDecodeFile(image.data(), image.size(), out.data(), samples) != samples) std::abort();
  return 0;
}
