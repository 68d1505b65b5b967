// zorvat-tool hnm end to end: PNG pictures to HNM files and back, and the info listing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "audio/wav_file.h"
#include "graphics/png_file.h"
#include "support/capture.h"
#include "support/process.h"
#include "video/hnm_writer.h"
#include "video/picture_decoder.h"
#include "video/picture_encoder.h"
#include "video/sample_picture.h"

namespace {

// Runs the tool; gives its exit code and standard output.
int tool(const std::string& args, std::string* out = nullptr) {
  auto run = testing_support::runTool(args);
  if (out) *out = run.out;
  return run.code;
}

// Stream-buffer iterators skip no whitespace, so binary data comes through unchanged. A file that
// can't be opened gives an empty vector, not an error.
std::vector<uint8_t> readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Joins byte pairs, low byte first: 34 12 becomes 0x1234. A missing file gives no pixels, which is
// why callers check the size before they compare.
std::vector<uint16_t> rawPixels(const std::string& path) {
  auto bytes = readAll(path);
  std::vector<uint16_t> px(bytes.size() / 2);
  for (size_t i = 0; i < px.size(); ++i) px[i] = uint16_t(bytes[2 * i] | bytes[2 * i + 1] << 8);
  return px;
}

// A failed assertion here marks the test as failed but returns only from this helper; the calling
// test runs on.
void writePicture(const std::string& path, const std::vector<uint16_t>& px, int w, int h) {
  std::string error;
  ASSERT_TRUE(graphics::writePng(path, graphics::imageFromPixels(px.data(), w, h, w, 16), error)) << error;
}

TEST(HnmTool, PanoramaThroughPngAndBack) {
  testing_support::TempDir dir;
  auto pano = video_test::photoLike(video::panoramaWidth, video::panoramaHeight, 2);
  writePicture(dir.path() + "/in.png", pano, video::panoramaWidth, video::panoramaHeight);
  ASSERT_EQ(tool("hnm encode-pano " + dir.path() + "/in.png " + dir.path() + "/P_24.hnm --quality 85"), 0);
  ASSERT_EQ(tool("hnm pano " + dir.path() + "/P_24.hnm " + dir.path() + "/out.raw --raw"), 0);
  auto out = rawPixels(dir.path() + "/out.raw");  // the game's buffer: bottom row first
  ASSERT_EQ(out.size(), pano.size());
  out = graphics::rowsReversed(out.data(), video::panoramaWidth, video::panoramaHeight);
  // The coding is lossy, so the pictures are compared by signal-to-noise ratio and not pixel by
  // pixel.
  EXPECT_GT(video::pictureSnr(out.data(), pano.data(), pano.size()), 33.0);
  std::string info;
  ASSERT_EQ(tool("info " + dir.path() + "/P_24.hnm", &info), 0);
  EXPECT_NE(info.find("HNM panorama file"), std::string::npos) << info;
  EXPECT_NE(info.find("IX"), std::string::npos) << info;
  EXPECT_NE(info.find("panorama, quality 85"), std::string::npos) << info;
  // Quality 0 is turned down with code 2; the decoder, too, rejects a picture of quality 0.
  EXPECT_EQ(tool("hnm encode-pano " + dir.path() + "/in.png " + dir.path() + "/Q_24.hnm --quality 0"), 2);
}

TEST(HnmTool, VideoThroughPngAndBack) {
  testing_support::TempDir dir;
  std::string frames;
  std::vector<std::vector<uint16_t>> inputs;
  for (int i = 0; i < 3; ++i) {
    inputs.push_back(video_test::photoLike(video::videoWidth, video::videoHeight, 5, 2 * i));
    std::string path = dir.path() + "/f" + std::to_string(i) + ".png";
    writePicture(path, inputs.back(), video::videoWidth, video::videoHeight);
    // Each path brings its own leading space, so the list can follow "encode-video" directly.
    frames += " " + path;
  }
  audio::WavSound wav;
  wav.rate = 22050;
  wav.channels = 2;
  // 1470 sample pairs at 22050 Hz last 1/15 second, one picture's share; three pictures take 4410
  // pairs.
  for (int i = 0; i < 1470 * 3; ++i) {
    wav.samples.push_back(int16_t(6000 * std::sin(i * 0.03)));
    // The right channel differs from the left in pitch, height and sign, so swapped or mixed
    // channels would break the limit on `worst`.
    wav.samples.push_back(int16_t(-3000 * std::sin(i * 0.07)));
  }
  std::string wavError;
  ASSERT_TRUE(audio::writeWavFile(dir.path() + "/in.wav", wav, wavError)) << wavError;
  // With a keyframe distance of 2, three pictures are enough to get both kinds, self-contained and
  // predicted, which the info listing is checked for below.
  ASSERT_EQ(tool("hnm encode-video" + frames + " " + dir.path() +
                 "/v.hns --quality 80 --keyframe 2 --audio " + dir.path() + "/in.wav"),
            0);
  ASSERT_EQ(tool("hnm frames " + dir.path() + "/v.hns " + dir.path() + "/out --raw"), 0);
  for (int i = 0; i < 3; ++i) {
    // Unlike the raw panorama, these rows are already in the order of the input and need no
    // reversing.
    auto out = rawPixels(dir.path() + "/out/frame_000" + std::to_string(i) + ".raw");
    ASSERT_EQ(out.size(), inputs[size_t(i)].size());
    EXPECT_GT(video::pictureSnr(out.data(), inputs[size_t(i)].data(), out.size()), 32.0) << i;
  }
  ASSERT_EQ(tool("hnm frames " + dir.path() + "/v.hns " + dir.path() + "/png"), 0);
  graphics::RgbaImage image;
  std::string error;
  EXPECT_TRUE(graphics::readPng(dir.path() + "/png/frame_0002.png", image, error)) << error;
  audio::WavSound back;
  ASSERT_TRUE(audio::readWavFile(dir.path() + "/png/sound.wav", back, wavError)) << wavError;
  EXPECT_EQ(back.channels, 2);
  EXPECT_EQ(back.rate, 22050u);
  // More sound comes back than went in: 34 pictures' worth, 99960 values against 8820. The exact
  // size also keeps the loop below, which runs over the input's length, inside `back.samples`.
  ASSERT_EQ(back.samples.size(), 2u * 1470 * (32 + 2));
  int worst = 0;
  for (size_t i = 0; i < wav.samples.size(); ++i) worst = std::max(worst, std::abs(wav.samples[i] - back.samples[i]));
  // Sound is coded with loss as well; 600 is a tenth of the left channel's peak of 6000.
  EXPECT_LT(worst, 600);
  std::string info;
  ASSERT_EQ(tool("hnm info " + dir.path() + "/v.hns", &info), 0);
  // The header's count is one less than the number of pictures: 2 here, while the listing ends
  // with 3 frames.
  EXPECT_NE(info.find("frame count 2"), std::string::npos) << info;
  // 0xA0 is the top bit, for two channels, plus 1 << 5, for 1 * 22050 Hz.
  EXPECT_NE(info.find("audio format 0xA0 (2 channel(s), 22050 Hz)"), std::string::npos) << info;
  EXPECT_NE(info.find("AA 47072"), std::string::npos) << info;
  EXPECT_NE(info.find("self-contained, quality 80"), std::string::npos) << info;
  EXPECT_NE(info.find("predicted, quality 80"), std::string::npos) << info;
  EXPECT_NE(info.find("3 frame(s)"), std::string::npos) << info;
}

// Frames written on one core or several are the same files; --compress gives the same
// pictures in smaller files; a frame that cannot be written stops the command, naming it.
TEST(HnmTool, FramesOnAnyCoresAndCompressed) {
  testing_support::TempDir dir;
  video::VideoWriter writer(video::VideoOptions{}, {});
  for (int i = 0; i < 8; ++i) writer.addFrame(video_test::panFrame(i, 0).data());
  std::string video = dir.path() + "/v.hns";
  auto bytes = writer.finish();
  // The unnamed stream is closed at the end of this statement, so the whole file is on disk before
  // the tool reads it.
  std::ofstream(video, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  // The fixed "000" leaves room for one digit, so `i` must stay below 10.
  auto frame = [&](const std::string& sub, int i) {
    return dir.path() + "/" + sub + "/frame_000" + std::to_string(i) + ".png";
  };
  ASSERT_EQ(tool("hnm frames " + video + " " + dir.path() + "/all"), 0);
  ASSERT_EQ(tool("hnm frames " + video + " " + dir.path() + "/small --compress"), 0);
  // The tool takes as many threads as the processors it may run on.
  bool oneCore = testing_support::runCommand("taskset -c 0 true").code == 0;
  // Where `taskset` is missing or fails, only the one-core comparison is left out; the rest of the
  // test still runs.
  if (oneCore) {
    std::string command = "taskset -c 0 " + testing_support::programPath("zorvat-tool") + " hnm frames " + video;
    ASSERT_EQ(testing_support::runCommand(command + " " + dir.path() + "/one").code, 0);
  }
  size_t fast = 0, small = 0;
  for (int i = 0; i < 8; ++i) {
    if (oneCore) {
      // Compares whole files, not just pixels: the number of threads must not change a single
      // byte.
      EXPECT_EQ(readAll(frame("one", i)), readAll(frame("all", i))) << i;
    }
    graphics::RgbaImage a, b;
    std::string error;
    ASSERT_TRUE(graphics::readPng(frame("all", i), a, error)) << error;
    ASSERT_TRUE(graphics::readPng(frame("small", i), b, error)) << error;
    // The compressed files differ in their bytes, so the decoded pixels are compared.
    EXPECT_EQ(a.pixels, b.pixels) << i;
    fast += readAll(frame("all", i)).size();
    small += readAll(frame("small", i)).size();
  }
  // Only the totals over all eight pictures are compared; a single picture may gain nothing.
  EXPECT_LT(small, fast);
  // A folder with the name of picture 5's file makes opening that file for writing fail. The call
  // also creates the "blocked" output folder above it.
  std::filesystem::create_directories(frame("blocked", 5));
  auto blocked = testing_support::runTool("hnm frames " + video + " " + dir.path() + "/blocked");
  EXPECT_EQ(blocked.code, 1);
  EXPECT_NE(blocked.err.find("frame_0005.png: "), std::string::npos) << blocked.err;
}

}  // namespace
