// Seeds for the sound fuzz targets: small APC and WAV images made by the project's own writers,
// written into an empty corpus folder when the fuzzer starts.
#pragma once
#include <cmath>
#include <vector>

#include "audio/apc_encoder.h"
#include "audio/wav_file.h"
#include "fuzz_seeds.h"

namespace fuzz_seeds {

inline std::vector<int16_t> tone(size_t samples) {
  std::vector<int16_t> out;
  for (size_t i = 0; i < samples; ++i) out.push_back(int16_t(12000 * std::sin(double(i) * 0.3)));
  return out;
}

inline std::vector<std::vector<uint8_t>> apcSeeds() {
  std::vector<int16_t> t = tone(64);
  return {audio::apcEncode(t.data(), 64, 22050, false), audio::apcEncode(t.data(), 32, 22050, true),
          audio::apcEncode(t.data(), 7, 11025, false)};
}

inline std::vector<std::vector<uint8_t>> wavSeeds() {
  audio::WavSound mono, stereo;
  mono.samples = tone(16);
  stereo.channels = 2;
  stereo.rate = 44100;
  stereo.samples = tone(16);
  return {audio::wavBytes(mono), audio::wavBytes(stereo)};
}

}  // namespace fuzz_seeds
