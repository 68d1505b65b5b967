// Fuzz target: the WAV reader; what it accepts must survive a write and a second read unchanged.
#include <cstdlib>
#include <vector>

#include "audio/wav_file.h"
#include "seeds.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz_support::writeSeeds(*argc, *argv, fuzz_seeds::wavSeeds());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  audio::WavSound sound;
  std::string error;
  if (!audio::parseWav(bytes.data(), bytes.size(), sound, error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  std::vector<uint8_t> written = audio::wavBytes(sound);
  audio::WavSound again;
  if (!audio::parseWav(written.data(), written.size(), again, error) || again.samples != sound.samples ||
      again.rate != sound.rate || again.channels != sound.channels)
    std::abort();
  return 0;
}
