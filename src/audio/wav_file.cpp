// WAV reading (RIFF chunks, 16-bit PCM only) and writing (the 44-byte canonical form).
#include "audio/wav_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "graphics/pixel_bytes.h"

namespace audio {

namespace {
using graphics::load16;
using graphics::load32;
// Converts between WAV images and WavSound, with the file functions as thin layers over the
// in-memory ones. parseWav walks the chunks from offset 12, takes rate and channels from the
// format chunk and returns at the first data chunk, so the format has to come first. wavBytes
// writes a fixed 44-byte header and then the samples, low byte first. readWavFile loads the whole
// file before parsing it, and writeWavFile checks the size before building the image.
void putU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
void putU16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}
void putTag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(tag[i]));
}
}  // namespace

// rate and channels are stored as soon as the format chunk is accepted, so sound may be partly
// changed when a later chunk makes this return false.
bool parseWav(const uint8_t* bytes, size_t size, WavSound& sound, std::string& error) {
  if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) {
    error = "not a WAV file (no RIFF/WAVE header)";
    return false;
  }
  bool haveFormat = false;
  size_t pos = 12;
  while (pos + 8 <= size) {
    const uint8_t* chunk = bytes + pos;
    uint32_t length = load32(chunk + 4);
    size_t body = pos + 8;
    size_t available = size - body;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      // Both tests are needed: length is what the chunk claims, available is what the image really
      // holds.
      if (length < 16 || available < 16) {
        error = "WAV format chunk too short";
        return false;
      }
      uint16_t format = load16(chunk + 8);
      int channels = load16(chunk + 10);
      uint16_t bits = load16(chunk + 22);
      // The extensible form names its coding in a sub-format whose first two bytes are it.
      if (format == 0xFFFE && length >= 40 && available >= 40) format = load16(chunk + 32);
      if (format != 1 || bits != 16 || (channels != 1 && channels != 2)) {
        error = "unsupported WAV format (coding " + std::to_string(format) + ", " + std::to_string(bits) +
                " bits, " + std::to_string(channels) + " channels): only 16-bit PCM mono or stereo";
        return false;
      }
      sound.rate = load32(chunk + 12);
      sound.channels = channels;
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) {
        error = "WAV data chunk before its format chunk";
        return false;
      }
      // A data chunk that claims more than the file holds (a recording cut short) gives what is there.
      size_t take = length < available ? length : available;
      size_t frameBytes = 2 * size_t(sound.channels);
      // Drops an incomplete last frame: 10 bytes of stereo become 8, which is 4 samples or 2
      // frames.
      take -= take % frameBytes;
      sound.samples.resize(take / 2);
      for (size_t i = 0; i < sound.samples.size(); ++i) sound.samples[i] = int16_t(load16(bytes + body + 2 * i));
      return true;
    }
    // Tested before the addition, so a huge length cannot carry pos beyond the image and back
    // round.
    if (length > available) break;
    // RIFF chunks start at even offsets, so an odd length is followed by a pad byte: a chunk at 12
    // of length 5 has its body at 20 and the next chunk at 26.
    pos = body + length + (length & 1);
  }
  error = haveFormat ? "WAV file without a data chunk" : "WAV file without a format chunk";
  return false;
}

std::vector<uint8_t> wavBytes(const WavSound& sound) {
  uint32_t dataBytes = uint32_t(sound.samples.size() * 2);
  uint16_t align = uint16_t(2 * sound.channels);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  putTag(out, "RIFF");
  // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes.
  putU32(out, 36 + dataBytes);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  putU32(out, 16);
  putU16(out, 1);
  putU16(out, uint16_t(sound.channels));
  putU32(out, sound.rate);
  // Bytes per second: stereo at 22050 has an align of 4 and gives 88200.
  putU32(out, sound.rate * align);
  putU16(out, align);
  putU16(out, 16);
  putTag(out, "data");
  putU32(out, dataBytes);
  for (int16_t s : sound.samples) putU16(out, uint16_t(s));
  return out;
}

bool readWavFile(const std::string& path, WavSound& sound, std::string& error) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    error = path + ": cannot open: " + std::strerror(errno);
    return false;
  }
  std::vector<uint8_t> bytes;
  uint8_t buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
  // Asked before fclose, after which f may no longer be used. A zero from fread alone does not
  // tell an error from the end of the file.
  bool readError = std::ferror(f);
  std::fclose(f);
  if (readError) {
    error = path + ": read error";
    return false;
  }
  if (!parseWav(bytes.data(), bytes.size(), sound, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

bool writeWavFile(const std::string& path, const WavSound& sound, std::string& error) {
  // The RIFF size, 36 plus the sample bytes, has to fit its 32-bit field.
  if (sound.samples.size() * 2 > 0xFFFFFFFFu - 36) {
    error = path + ": too much sound for one WAV file";
    return false;
  }
  std::vector<uint8_t> bytes = wavBytes(sound);
  FILE* f = std::fopen(path.c_str(), "wb");
  bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // Buffered bytes may reach the disk only at fclose, so its failure counts as a failed write.
  if (f && std::fclose(f) != 0) ok = false;
  if (!ok) error = path + ": cannot write: " + std::strerror(errno);
  return ok;
}

}  // namespace audio
