// Fuzz target: an APC image opened as a stream and decoded in calls of varying sizes, then a
// continuation block; every call must stay within its output and account for every frame.
#include <cstdlib>
#include <vector>

#include "audio/apc_decoder.h"
#include "seeds.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz_support::writeSeeds(*argc, *argv, fuzz_seeds::apcSeeds());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first byte picks the call sizes, the rest is the image; its second half is used again
  // as a continuation block once the stream has run dry.
  if (size < 1) return 0;
  uint8_t sizes = data[0];
  std::vector<uint8_t> image(data + 1, data + size);
  audio::ApcStream stream;
  if (audio::apcOpen(image.data(), image.size(), &stream) != 0) return 0;
  size_t channels = stream.stereo ? 2 : 1;
  bool continued = false;
  for (int call = 0; call < 64; ++call) {
    uint32_t frames = (sizes * (call + 1) * 37u) % 257u;
    std::vector<int16_t> out(frames * channels + 1);
    int16_t* p = out.data();
    uint32_t shortfall = 0;
    if (audio::apcDecode(&p, &stream, frames, &shortfall) != 0) std::abort();
    if (size_t(p - out.data()) != (frames - shortfall) * channels || shortfall > frames) std::abort();
    if (shortfall && !continued) {
      audio::apcContinue(stream, image.data() + image.size() / 2, image.size() - image.size() / 2);
      continued = true;
    }
  }
  return 0;
}
