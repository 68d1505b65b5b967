// zorvat-tool apc: WAV to APC and back keeps the rate, the channels and the sound.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "audio/wav_file.h"
#include "support/capture.h"
#include "support/process.h"

namespace {

using testing_support::runTool;

// Runs the tool as a user would, one command after the other, each working on the file that the
// one before it wrote. Only the exit code, the printed text and the files are looked at.
TEST(ApcTool, EncodesDecodesAndDescribes) {
  testing_support::TempDir dir;
  audio::WavSound sound;
  sound.rate = 11025;
  sound.channels = 2;
  // The two sides differ in pitch, loudness and sign, so swapped or mixed channels would go far
  // past the error bound below.
  for (int i = 0; i < 3001; ++i) {
    sound.samples.push_back(int16_t(8000 * std::sin(i * 0.05)));
    sound.samples.push_back(int16_t(-5000 * std::sin(i * 0.13)));
  }
  std::string in = dir.path() + "/in.wav", apc = dir.path() + "/s.apc", out = dir.path() + "/out.wav";
  std::string error;
  ASSERT_TRUE(audio::writeWavFile(in, sound, error)) << error;
  auto run = runTool("apc encode " + in + " " + apc);
  ASSERT_EQ(run.code, 0) << run.output();
  run = runTool("apc decode " + apc + " " + out);
  ASSERT_EQ(run.code, 0) << run.output();
  audio::WavSound back;
  ASSERT_TRUE(audio::readWavFile(out, back, error)) << error;
  EXPECT_EQ(back.rate, 11025u);
  EXPECT_EQ(back.channels, 2);
  ASSERT_EQ(back.samples.size(), sound.samples.size());
  double worst = 0;
  // Leaves out the first 50 stereo frames, where the adaptive step is still growing to the size of
  // the signal.
  for (size_t i = 100; i < sound.samples.size(); ++i) worst = std::max(worst, std::fabs(back.samples[i] - sound.samples[i]));
  // A tenth of the left side's amplitude of 8000.
  EXPECT_LT(worst, 800);

  run = runTool("info " + apc);
  ASSERT_EQ(run.code, 0);
  // 3001 / 11025 = 0.272 s; the count is of frames, not of the 6002 samples.
  EXPECT_NE(run.out.find("frames: 3001 (0.27 s)"), std::string::npos) << run.output();
  run = runTool("info " + out);
  ASSERT_EQ(run.code, 0);
  EXPECT_NE(run.out.find("WAV sound, 16-bit PCM\nchannels: 2\nrate: 11025 Hz"), std::string::npos) << run.output();
  run = runTool("apc decode " + in + " " + out);
  EXPECT_NE(run.code, 0);
  EXPECT_NE(run.err.find("in.wav: a WAV sound, not an APC sound"), std::string::npos) << run.output();
}

}  // namespace
