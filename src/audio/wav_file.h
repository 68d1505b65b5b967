// WAV files of 16-bit PCM sound, mono or stereo at any rate: reading and writing.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace audio {

struct WavSound {
  uint32_t rate = 22050;
  int channels = 1;
  std::vector<int16_t> samples;  // interleaved left/right for stereo
  size_t frames() const { return samples.size() / size_t(channels); }
};

// Reads a WAV image; false with a reason in error for anything but 16-bit PCM in 1 or 2 channels.
bool parseWav(const uint8_t* bytes, size_t size, WavSound& sound, std::string& error);
std::vector<uint8_t> wavBytes(const WavSound& sound);

// The same for files; errors begin with the file's name.
bool readWavFile(const std::string& path, WavSound& sound, std::string& error);
bool writeWavFile(const std::string& path, const WavSound& sound, std::string& error);

}  // namespace audio
