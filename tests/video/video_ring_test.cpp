// The ring between the video file and the player, with the reader in lockstep (headless) and on
// a thread of its own (as on SDL): every frame comes whole, across the ring's end and the file's.
#include "video/video_ring.h"

#include <gtest/gtest.h>

#include "player_rig.h"
#include "video_builder.h"

namespace {

// Frames of the given sizes filled with a pattern of their index and offset.
std::vector<std::vector<uint8_t>> patternFrames(const std::vector<uint32_t>& sizes) {
  std::vector<std::vector<uint8_t>> frames;
  for (size_t k = 0; k < sizes.size(); ++k) {
    std::vector<uint8_t> f(sizes[k]);
    for (size_t i = 4; i < f.size(); ++i) f[i] = uint8_t(k * 37 + i * 11 + (i >> 9));
    video_test::put32(f, 0, sizes[k] | 0x5A000000u);  // the top byte is not part of the size
    frames.push_back(f);
  }
  return frames;
}

class VideoRing : public ::testing::TestWithParam<bool> {
 protected:
  // Reads the frames of a file without a zero header three times over (the reader goes round
  // the file again), checking each; gives the ring's size.
  uint32_t readThrice(const std::vector<std::vector<uint8_t>>& frames, uint32_t fileSize) {
    video_test::VideoFile v;
    v.frames = frames;
    v.zeroEnd = false;
    std::vector<uint8_t> bytes = v.bytes();
    EXPECT_EQ(bytes.size(), fileSize);
    headless::Options options;
    options.frameLimit = 200000;  // a reader that never delivers ends the test here
    video_test::PlayerRig rig(options);
    rig.backend.threads = GetParam();
    rig.dir.write("ring.hns", std::string(bytes.begin(), bytes.end()));
    platform::FileHandle file = -1;
    EXPECT_EQ(platform::fileAccess->openRead("ring.hns", &file), 0);
    uint8_t header[64];
    uint32_t got = 0;
    platform::fileAccess->read(file, header, 64, &got);
    video::chooseRingSize(bytes.size());
    uint32_t largest = 0;
    for (const auto& f : frames) largest = std::max(largest, uint32_t(f.size()));
    EXPECT_TRUE(video::startReader(file, fileSize, largest));
    try {
      for (size_t n = 0; n < 3 * frames.size(); ++n) {
        const std::vector<uint8_t>& expected = frames[n % frames.size()];
        if (video::fetchFrame() != video::FrameFetch::Ready || video::currentFrameSize() != expected.size() ||
            !std::equal(expected.begin(), expected.end(), video::currentFrame())) {
          ADD_FAILURE() << "frame " << n;
          break;
        }
        ++video::player.framesShown;
        EXPECT_EQ(video::releaseFrame(1000), video::StreamEnd::No) << n;
      }
    } catch (const testing_support::ProcessExit&) {
      ADD_FAILURE() << "the reader did not deliver";
    }
    uint32_t ringSize = video::player.ring.ringSize;
    video::stopReader();
    platform::fileAccess->close(file);
    EXPECT_TRUE(rig.capture->boxes.empty());
    return ringSize;
  }
};

TEST_P(VideoRing, FramesComeWholeAcrossTheRingsEndAndTheFilesEnd) {
  // 300,000 bytes: a ring of 131,072. Frame 3 starts 2 bytes before its end, the low bytes of its
  // header 0 there, and runs on past it.
  EXPECT_EQ(readThrice(patternFrames({40000, 40000, 51070, 65536, 30000, 4, 73326}), 300000), 131072u);
}

TEST_P(VideoRing, AFrameNearlyAsLargeAsTheRingIsWaitedFor) {
  // After the first two frames less than the low-water mark is free, and the third frame needs it.
  EXPECT_EQ(readThrice(patternFrames({5000, 5000, 125000, 400000}), 535064), 524288u);
  EXPECT_EQ(readThrice(patternFrames({5000, 5000, 125000, 5000}), 140064), 131072u);
}

INSTANTIATE_TEST_SUITE_P(Reader, VideoRing, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "OnAThread" : "InLockstep"; });

}  // namespace
