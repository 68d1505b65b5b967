// WAV files: writing and reading back, chunk walking, and the errors for other formats.
#include "audio/wav_file.h"

#include <gtest/gtest.h>

#include "support/capture.h"

namespace {

void putU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

// Takes a valid file and overwrites fields of its format chunk: the coding at offset 20, the
// channels at 22 and the bits per sample at 34. The byte rate and block size keep their old
// values, so the refusal has to come from the three patched fields.
std::vector<uint8_t> withFormat(uint16_t coding, uint16_t channels, uint16_t bits) {
  audio::WavSound sound;
  sound.samples = {1, 2};
  std::vector<uint8_t> bytes = audio::wavBytes(sound);
  bytes[20] = uint8_t(coding), bytes[21] = uint8_t(coding >> 8);
  // Only the low byte is written here and for the bits, which is enough for values below 256.
  bytes[22] = uint8_t(channels);
  bytes[34] = uint8_t(bits);
  return bytes;
}

TEST(WavFile, WritesAndReadsBack) {
  testing_support::TempDir dir;
  for (int channels : {1, 2}) {
    audio::WavSound sound;
    sound.rate = 11025;
    sound.channels = channels;
    // Holds both ends of the 16-bit range. Six samples divide evenly into 6 mono or 3 stereo
    // frames, so one list serves both rounds.
    sound.samples = {0, -1, 32767, -32768, 1234, -4321};
    std::string path = dir.path() + "/s.wav";
    std::string error;
    ASSERT_TRUE(audio::writeWavFile(path, sound, error)) << error;
    std::vector<uint8_t> bytes = audio::wavBytes(sound);
    EXPECT_EQ(bytes.size(), 44u + 12);
    audio::WavSound back;
    ASSERT_TRUE(audio::readWavFile(path, back, error)) << error;
    EXPECT_EQ(back.rate, 11025u);
    EXPECT_EQ(back.channels, channels);
    EXPECT_EQ(back.samples, sound.samples);
    EXPECT_EQ(back.frames(), size_t(6 / channels));
  }
}

// The canonical file is split after its first 36 bytes, the 12-byte RIFF header and the 24-byte
// format chunk, and another chunk goes in between. A reader that expects the data at a fixed
// offset fails here.
TEST(WavFile, SkipsOtherChunksAndKeepsWhatACutDataChunkHolds) {
  audio::WavSound sound;
  sound.channels = 2;
  sound.samples = {10, 20, 30, 40, 50, 60};
  std::vector<uint8_t> canonical = audio::wavBytes(sound);
  // A "LIST" chunk of odd length (with its pad byte) between the format and the data.
  std::vector<uint8_t> bytes(canonical.begin(), canonical.begin() + 36);
  // The size field says 3 and does not count the pad byte. A reader that skips only 3 bytes would
  // look for the next chunk one byte too early.
  bytes.insert(bytes.end(), {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0});
  bytes.insert(bytes.end(), canonical.begin() + 36, canonical.end());
  // Leaves 9 of the 12 data bytes while the chunk still claims 12. That is two whole stereo frames
  // of 4 bytes and one stray byte, so 50 and 60 are dropped together.
  bytes.resize(bytes.size() - 3);  // cut inside the last frame
  audio::WavSound back;
  std::string error;
  ASSERT_TRUE(audio::parseWav(bytes.data(), bytes.size(), back, error)) << error;
  EXPECT_EQ(back.samples, (std::vector<int16_t>{10, 20, 30, 40}));
}

TEST(WavFile, RefusesOtherFormatsNamingTheFile) {
  std::vector<uint8_t> noData(audio::wavBytes(audio::WavSound{}));
  // Cuts the file right after the format chunk, before any data chunk header.
  noData.resize(36);
  std::vector<uint8_t> dataFirst = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'd', 'a', 't', 'a'};
  putU32(dataFirst, 0);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* message;
  } cases[] = {
      {"8-bit", withFormat(1, 1, 8), "unsupported WAV format (coding 1, 8 bits, 1 channels)"},
      {"float", withFormat(3, 1, 32), "unsupported WAV format (coding 3, 32 bits, 1 channels)"},
      {"3 channels", withFormat(1, 3, 16), "unsupported WAV format (coding 1, 16 bits, 3 channels)"},
      {"not RIFF", {'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, "not a WAV file"},
      {"no data", noData, "WAV file without a data chunk"},
      {"data first", dataFirst, "WAV data chunk before its format chunk"},
  };
  testing_support::TempDir dir;
  for (const Case& c : cases) {
    std::string path = dir.write("bad.wav", std::string(c.bytes.begin(), c.bytes.end()));
    audio::WavSound sound;
    std::string error;
    EXPECT_FALSE(audio::readWavFile(path, sound, error)) << c.what;
    // Searching backwards from position 0 can only match at the very start, so this tests for a
    // prefix: the path and the message must open the text, and more may follow.
    EXPECT_EQ(error.rfind(path + ": " + c.message, 0), 0u) << c.what << ": " << error;
  }
  audio::WavSound sound;
  std::string error;
  EXPECT_FALSE(audio::readWavFile(dir.path() + "/missing.wav", sound, error));
  EXPECT_EQ(error.rfind(dir.path() + "/missing.wav: cannot open", 0), 0u) << error;
}

}  // namespace
