// The HNM container: header checks and the chunk scan of frames.
#include "video/hnm_stream.h"
#include "video/picture_decoder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/capture.h"

namespace {

// Low byte first, whatever the host's order: 300 (0x12C) is appended as 2C 01 00 00.
void put32(std::vector<uint8_t>& v, uint32_t x) {
  for (int i = 0; i < 4; ++i) v.push_back(uint8_t(x >> (8 * i)));
}
// The size field counts the 8-byte chunk header and the data but not the padding: length 5 gives
// 13, and 3 zero bytes follow. Padding is measured on the whole of `f`, which works because each
// frame starts with 4 bytes.
void chunk(std::vector<uint8_t>& f, const char* tag, size_t length) {
  put32(f, uint32_t(length + 8));
  f.insert(f.end(), {uint8_t(tag[0]), uint8_t(tag[1]), 0, 0});
  for (size_t i = 0; i < length; ++i) f.push_back(uint8_t(0xA0 + i));
  while (f.size() % 4) f.push_back(0);
}
// A frame of the given chunks; the frame header's top byte set to `high`.
std::vector<uint8_t> frame(std::initializer_list<std::pair<const char*, size_t>> chunks, uint8_t high = 0) {
  // Room for the frame header, filled in once the chunks are in and the total size, these 4 bytes
  // included, is known.
  std::vector<uint8_t> f(4, 0);
  for (auto& [tag, length] : chunks) chunk(f, tag, length);
  uint32_t h = uint32_t(f.size()) | uint32_t(high) << 24;
  std::memcpy(f.data(), &h, 4);
  return f;
}

// Fills only the fields the tests use and leaves the rest of the 64 bytes zero. The width is
// stored low byte first: 640 (0x280) becomes 80 02.
std::vector<uint8_t> header(const char* magic, int16_t width, uint32_t maxFrame, uint8_t audio = 0) {
  std::vector<uint8_t> h(64, 0);
  std::memcpy(h.data(), magic, 4);
  h[6] = audio;
  h[8] = uint8_t(width), h[9] = uint8_t(width >> 8);
  std::memcpy(h.data() + 28, &maxFrame, 4);
  return h;
}

class HnmStream : public ::testing::Test {
 protected:
  // The header check and the chunk scan leave their results in globals of `video`, so each test
  // has to start from a reset.
  void SetUp() override { video::resetVideo(); }
  testing_support::Capture capture;
};

TEST_F(HnmStream, HeaderChecksShowTheirBoxes) {
  struct Case {
    std::vector<uint8_t> bytes;
    std::vector<std::string> texts;
    int version;
  } cases[] = {
      {header("HNM6", 640, 100), {}, 6},
      {header("HNM5", 640, 100), {"Version incorrecte"}, 0},
      {header("HNM6", 640, 0), {"Header incorrect"}, 6},
      {header("HNMX", 320, 0), {"Version incorrecte", "Header incorrect", "Largeur incorrecte"}, 0},
  };
  for (Case& c : cases) {
    // Without this, the version 6 left by one case could hide a wrong result in the next, which
    // expects 0.
    video::resetVideo();
    capture.boxes.clear();
    EXPECT_EQ(video::checkHnmHeader(c.bytes.data()), c.texts.empty());
    ASSERT_EQ(capture.boxes.size(), c.texts.size());
    for (size_t i = 0; i < c.texts.size(); ++i) {
      EXPECT_EQ(capture.boxes[i].caption, "Erreur Hnm");
      EXPECT_EQ(capture.boxes[i].text, c.texts[i]);
    }
    EXPECT_EQ(video::streamVersion, c.version);
  }
}

TEST_F(HnmStream, ChunksArePaddedToFourBytes) {
  auto f = frame({{"AA", 5}, {"IV", 12}});
  // 0x80 | 2 << 5 is 0xC0: the top bit gives two channels, and the 2 in bits 5 and 6 gives 2 *
  // 22050 = 44100 Hz.
  auto h = header("HNM6", 640, 100, 0x80 | 2 << 5);
  video::checkHnmHeader(h.data());
  ASSERT_TRUE(video::scanFrameChunks(f.data(), f.size()));
  EXPECT_EQ(video::frameChunks.soundKind, video::SoundAA);
  EXPECT_EQ(video::frameChunks.soundData, f.data() + 12);
  EXPECT_EQ(video::frameChunks.soundLength, 5u);
  // The "AA" chunk starts at byte 4 and takes 8 + 5 bytes, padded to 16; the next starts at 20,
  // its data at 28.
  EXPECT_EQ(video::frameChunks.pictureData, f.data() + 12 + 8 + 8);  // 8 bytes after the data start
  EXPECT_EQ(video::frameChunks.pictureLength, 12u);
  EXPECT_EQ(video::soundParameters.channels, 2);
  EXPECT_EQ(video::soundParameters.rate, 44100);
}

TEST_F(HnmStream, LaterFramesKeepTheSoundParameters) {
  auto h = header("HNM6", 640, 100, 1 << 5);
  video::checkHnmHeader(h.data());
  auto first = frame({{"AA", 40}, {"IV", 8}});
  video::scanFrameChunks(first.data(), first.size());
  // 0x80 would mean two channels, so the single channel expected below can only come from the
  // first frame.
  video::hnmHeader.audioFormat = 0x80;  // a "BB" chunk does not read it again
  // A frame header with its top bits set and a 24-bit size of 44.
  auto f = frame({{"BB", 4}, {"IX", 20}}, 0xC3);
  // 4 for the frame header, 8 + 4 for "BB" and 8 + 20 for "IX".
  ASSERT_EQ(f.size(), 44u);
  // The buffer may be longer than the frame: the scan must stop at 44, not take these zeros for a
  // chunk of size 0.
  f.insert(f.end(), {0, 0, 0, 0});
  ASSERT_TRUE(video::scanFrameChunks(f.data(), f.size()));
  EXPECT_EQ(video::frameSize(uint32_t(f[0]) | uint32_t(f[3]) << 24), 44u);
  EXPECT_EQ(video::frameChunks.soundKind, video::SoundBB);
  EXPECT_EQ(video::frameChunks.pictureLength, 20u);
  EXPECT_EQ(video::soundParameters.channels, 1);
  EXPECT_EQ(video::soundParameters.rate, 22050);
  EXPECT_TRUE(capture.boxes.empty());
}

TEST_F(HnmStream, UnknownAndBrokenChunks) {
  auto f = frame({{"ZZ", 3}, {"IV", 8}});
  // An unknown chunk shows a box but does not end the scan; the "IV" chunk after it is still
  // found.
  ASSERT_TRUE(video::scanFrameChunks(f.data(), f.size()));
  ASSERT_EQ(capture.boxes.size(), 1u);
  EXPECT_EQ(capture.boxes[0].caption, "Search Block Error");
  EXPECT_EQ(capture.boxes[0].text, "pas de block dans le Hnm. ");
  EXPECT_EQ(video::frameChunks.pictureLength, 8u);
  // A chunk size of 0 would never move on; one larger than the frame would read past it.
  for (uint32_t size : {0u, 7u, 1000u}) {
    auto g = frame({{"IV", 8}});
    // Byte 4 is the chunk's size field, just after the frame header. 0 and 7 are less than the
    // chunk's own 8-byte header; 1000 exceeds the 20-byte frame.
    std::memcpy(g.data() + 4, &size, 4);
    EXPECT_FALSE(video::scanFrameChunks(g.data(), g.size())) << size;
  }
  auto whole = frame({{"IV", 8}});
  EXPECT_FALSE(video::scanFrameChunks(whole.data(), whole.size() - 4));  // frame cut short
}

}  // namespace
