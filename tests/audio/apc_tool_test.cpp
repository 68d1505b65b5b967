// zorvat-tool apc: WAV to APC and back keeps the rate, the channels and the sound.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "audio/wav_file.h"
#include "support/capture.h"

namespace {

int tool(const std::string& args, const std::string& outPath) {
  std::string command = std::string(ZORVAT_BUILD_DIR) + "/zorvat-tool " + args + " >" + outPath + " 2>&1";
  return std::system(command.c_str());
}

std::string readText(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ApcTool, EncodesDecodesAndDescribes) {
  testing_support::TempDir dir;
  audio::WavSound sound;
  sound.rate = 11025;
  sound.channels = 2;
  for (int i = 0; i < 3001; ++i) {
    sound.samples.push_back(int16_t(8000 * std::sin(i * 0.05)));
    sound.samples.push_back(int16_t(-5000 * std::sin(i * 0.13)));
  }
  std::string in = dir.path() + "/in.wav", apc = dir.path() + "/s.apc", out = dir.path() + "/out.wav";
  std::string log = dir.path() + "/log.txt", error;
  ASSERT_TRUE(audio::writeWavFile(in, sound, error)) << error;
  ASSERT_EQ(tool("apc encode " + in + " " + apc, log), 0) << readText(log);
  ASSERT_EQ(tool("apc decode " + apc + " " + out, log), 0) << readText(log);
  audio::WavSound back;
  ASSERT_TRUE(audio::readWavFile(out, back, error)) << error;
  EXPECT_EQ(back.rate, 11025u);
  EXPECT_EQ(back.channels, 2);
  ASSERT_EQ(back.samples.size(), sound.samples.size());
  double worst = 0;
  for (size_t i = 100; i < sound.samples.size(); ++i) worst = std::max(worst, std::fabs(back.samples[i] - sound.samples[i]));
  EXPECT_LT(worst, 800);

  ASSERT_EQ(tool("info " + apc, log), 0);
  EXPECT_NE(readText(log).find("frames: 3001 (0.27 s)"), std::string::npos) << readText(log);
  ASSERT_EQ(tool("info " + out, log), 0);
  EXPECT_NE(readText(log).find("WAV sound, 16-bit PCM\nchannels: 2\nrate: 11025 Hz"), std::string::npos)
      << readText(log);
  EXPECT_NE(tool("apc decode " + in + " " + out, log), 0);
  EXPECT_NE(readText(log).find("not an APC file"), std::string::npos) << readText(log);
}

}  // namespace
