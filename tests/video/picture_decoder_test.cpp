// The picture decoder: displacement tables, hand-made pictures of the three kinds, and the
// pictures that break the rules.
#include "video/picture_decoder.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "video/picture_builder.h"

using video_test::PictureBuilder;

namespace {

constexpr int W = video::videoWidth, H = video::videoHeight;

// Distinct-looking pixel values that tests can name by position.
uint16_t pattern(long i, uint32_t seed) { return uint16_t((uint32_t(i) * 2654435761u + seed) >> 13); }

struct Buffers {
  std::vector<uint16_t> previous, current, initial;
  Buffers(int w, int h) : previous(size_t(w) * h), current(size_t(w) * h) {
    for (size_t i = 0; i < previous.size(); ++i) {
      previous[i] = pattern(long(i), 1);
      current[i] = pattern(long(i), 77);
    }
    initial = current;
  }
  uint16_t prev(int x, int y) const { return previous[size_t(y) * W + x]; }
  uint16_t cur(int x, int y) const { return current[size_t(y) * W + x]; }
};

class PictureDecoder : public ::testing::Test {
 protected:
  void SetUp() override { video::resetVideo(); }
};

TEST_F(PictureDecoder, DisplacementTables) {
  auto same = [](video::Displacement d, int dx, int dy) { return d.dx == dx && d.dy == dy; };
  EXPECT_TRUE(same(video::spiralTable[0], 1, 0));
  EXPECT_TRUE(same(video::spiralTable[1], 0, 0));
  EXPECT_TRUE(same(video::spiralTable[4095], 32, 32));
  std::set<int> seen;
  for (auto d : video::spiralTable) {
    ASSERT_TRUE(d.dx >= -31 && d.dx <= 32 && d.dy >= -31 && d.dy <= 32);
    seen.insert(d.dy * 100 + d.dx);
  }
  EXPECT_EQ(seen.size(), 4096u);
  EXPECT_TRUE(same(video::nearTable[0], 31, 31));
  EXPECT_TRUE(same(video::nearTable[4095], -32, -32));
  EXPECT_TRUE(same(video::localTable[0], 63, 6));
  EXPECT_TRUE(same(video::localTable[4095], -64, -25));
  EXPECT_TRUE(same(video::pairTable[0], -2, 6));
  EXPECT_TRUE(same(video::pairTable[95], -13, -1));
  EXPECT_TRUE(same(video::pairTable[96], 19, -2));
  EXPECT_TRUE(same(video::pairTable[287], -12, -7));
  EXPECT_TRUE(same(video::pairTable[288], 19, -9));
  EXPECT_TRUE(same(video::pairTable[511], -12, -15));
  for (auto d : video::pairTable) EXPECT_NE(d.dy, -8);
}

// A predicted picture in which every block is kept except block (bx, by), coded by `special`.
std::vector<uint8_t> predictedWith(int bx, int by, const PictureBuilder& special, int quality = 50) {
  PictureBuilder p;
  p.repeat("110", by * 80 + bx).bits(special.modeBits).repeat("110", 4800 - 1 - by * 80 - bx);
  p.words = special.words;
  p.values = special.values;
  p.nibbles = special.nibbles;
  return p.build(quality);
}

TEST_F(PictureDecoder, PredictedCopies) {
  int motionUp = 0;  // a spiral index with dy = -4, dx = 2
  for (int v = 0; v < 4096; ++v)
    if (video::spiralTable[v].dx == 2 && video::spiralTable[v].dy == -4) motionUp = v;
  struct Case {
    const char* what;
    PictureBuilder code;
    // The expected pixel at (c, r) of block (2, 1) (x = 16, y = 8); others stay the previous's.
    uint16_t (*expected)(const Buffers& b, int c, int r);
  } cases[] = {
      {"keep", PictureBuilder().bits("110"), [](const Buffers& b, int c, int r) { return b.prev(16 + c, 8 + r); }},
      {"spiral index 1", PictureBuilder().bits("00").value(1),
       [](const Buffers& b, int c, int r) { return b.prev(16 + c, 8 + r); }},
      {"spiral index 0", PictureBuilder().bits("00").value(0),
       [](const Buffers& b, int c, int r) { return b.prev(17 + c, 8 + r); }},
      {"spiral dx 2 dy -4", PictureBuilder().bits("00").value(uint16_t(motionUp)),
       [](const Buffers& b, int c, int r) { return b.prev(18 + c, 4 + r); }},
      {"displaced dx 128", PictureBuilder().bits("010 000").word(128 << 7 | 5),
       [](const Buffers& b, int c, int r) { return b.prev(16 + c, 67 + r); }},
      {"displaced dx 0", PictureBuilder().bits("010 000").word(5),
       [](const Buffers& b, int c, int r) { return b.prev(144 + c, 67 + r); }},
      {"displaced transform 3", PictureBuilder().bits("010 011").word(130 << 7 | 60),
       [](const Buffers& b, int c, int r) { return b.prev(14 + 7 - c, 12 + 7 - r); }},
      // Left half by transform 5 from a source 8 wide and 4 high; right half kept.
      {"vertical half, transform 5", PictureBuilder().bits("101 01 101 11").word(120 << 7 | 60),
       [](const Buffers& b, int c, int r) { return c < 4 ? b.prev(24 + r, 12 + 3 - c) : b.prev(16 + c, 8 + r); }},
      // Quadrant 2 split into tall sub-blocks 4 (kept) and 5, whose tiny sub-blocks 9 and 11
      // are motion copies from one pixel to the right.
      {"tall sub-block 5", PictureBuilder().bits("1110 100 100 110 110 111 0 0 100").value(0).value(0),
       [](const Buffers& b, int c, int r) {
         return c >= 2 && c < 4 && r >= 4 ? b.prev(17 + c, 8 + r) : b.prev(16 + c, 8 + r);
       }},
  };
  for (Case& c : cases) {
    Buffers b(W, H);
    auto picture = predictedWith(2, 1, c.code);
    ASSERT_EQ(video::decodeVideoPicture(picture.data(), picture.size(), b.previous.data(), b.current.data()),
              video::DecodeError::None)
        << c.what;
    for (int r = 0; r < 8; ++r)
      for (int col = 0; col < 8; ++col) EXPECT_EQ(b.cur(16 + col, 8 + r), c.expected(b, col, r)) << c.what;
    EXPECT_EQ(b.cur(0, 0), b.prev(0, 0));
    EXPECT_EQ(b.cur(639, 479), b.prev(639, 479));
  }
}

// Every block copied onto itself except block (1, 1), whose quadrant 0 is four tiny small
// copies from (x - 8, y - 8) of the picture being decoded.
std::vector<uint8_t> selfContainedTinies(uint16_t flag) {
  PictureBuilder p;
  for (int i = 0; i < 4800; ++i) {
    if (i == 81) {
      p.bits("10 11 0000 0000 0000");  // quadrants 1..3: displaced copy, transform bits 00
      for (int k = 0; k < 4; ++k) p.word(uint16_t(flag | uint16_t(k << 12) | 1863));  // (-8, -8)
      p.word(124 << 7 | 4).word(128 << 7 | 0).word(124 << 7 | 0);  // quadrants onto themselves
    } else {
      p.bits("111 00").word(128 << 7);
    }
  }
  return p.build(-40);
}

TEST_F(PictureDecoder, SelfContainedSmallCopyIgnoresBit15) {
  Buffers a(W, H), b(W, H);
  auto plain = selfContainedTinies(0), flagged = selfContainedTinies(0x8000);
  ASSERT_EQ(video::decodeVideoPicture(plain.data(), plain.size(), nullptr, a.current.data()), video::DecodeError::None);
  ASSERT_EQ(video::decodeVideoPicture(flagged.data(), flagged.size(), nullptr, b.current.data()), video::DecodeError::None);
  EXPECT_EQ(a.current, b.current);
  // Tiny k at (2 (k & 1), 2 (k >> 1)) takes transform k of the 2 x 2 source at (0, 0).
  auto src = [&a](int c, int r) { return a.initial[size_t(r) * W + c]; };
  EXPECT_EQ(a.cur(8, 8), src(0, 0));       // t 0
  EXPECT_EQ(a.cur(10, 8), src(1, 0));      // t 1: mirrored
  EXPECT_EQ(a.cur(8, 10), src(0, 1));      // t 2: flipped
  EXPECT_EQ(a.cur(11, 11), src(0, 0));     // t 3: rotated half a turn
  EXPECT_EQ(a.cur(12, 12), a.initial[size_t(12) * W + 12]);
}

TEST_F(PictureDecoder, PanoramaWrapAndPairCopies) {
  const int PW = video::panoramaWidth;
  std::vector<uint16_t> pano(size_t(PW) * video::panoramaHeight);
  for (size_t i = 0; i < pano.size(); ++i) pano[i] = pattern(long(i), 5);
  const std::vector<uint16_t> initial = pano;
  PictureBuilder p;
  for (int by = 0; by < 96; ++by)
    for (int bx = 0; bx < 256; ++bx) {
      if (by == 0 && bx == 255) {
        p.bits("10 00").word(0);  // dx = 0: column (2040 + 128) mod 2048 = 120
      } else if (by == 1 && bx == 1) {
        // Quadrant 0: pair copies with e = 0 (dx -2, dy 6): transform 5, then 0, 0, 0.
        p.bits("0 1 0 00 0 00 0 00").value(5 << 1).value(0).value(0).value(0);
        p.word(124 << 7 | 4).word(128 << 7 | 0).word(124 << 7 | 0);
      } else {
        p.bits("10 00").word(128 << 7);
      }
    }
  auto picture = p.build(60);
  ASSERT_EQ(video::decodePanorama(picture.data(), picture.size(), pano.data()), video::DecodeError::None);
  auto at = [PW](const std::vector<uint16_t>& v, int x, int y) { return v[size_t(y) * PW + x]; };
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c) EXPECT_EQ(at(pano, 2040 + c, r), at(initial, 120 + c, r));
  // Source corner (8 - 2, 8 + 6) for every tiny; tiny 0 rotated a quarter turn: d(r, c) = s(1 - c, r).
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 2; ++c) {
      EXPECT_EQ(at(pano, 8 + c, 8 + r), at(initial, 6 + r, 14 + 1 - c));
      EXPECT_EQ(at(pano, 10 + c, 8 + r), at(initial, 6 + c, 14 + r));
    }
}

TEST_F(PictureDecoder, BrokenPicturesStopAndReport) {
  int upward = 0;  // a spiral index that reaches 31 rows up
  for (int v = 0; v < 4096; ++v)
    if (video::spiralTable[v].dy == -31) upward = v;
  struct Case {
    const char* what;
    std::vector<uint8_t> picture;
    video::DecodeError error;
  } cases[] = {
      {"code 1111", predictedWith(3, 0, PictureBuilder().bits("1111")), video::DecodeError::Code},
      {"quality 0", predictedWith(0, 0, PictureBuilder().bits("110"), 0), video::DecodeError::Quality},
      {"quality 101", predictedWith(0, 0, PictureBuilder().bits("110"), 101), video::DecodeError::Quality},
      {"quality -101", predictedWith(0, 0, PictureBuilder().bits("110"), -101), video::DecodeError::Quality},
      {"source above the picture", predictedWith(1, 0, PictureBuilder().bits("00").value(uint16_t(upward))),
       video::DecodeError::CopySource},
      {"source past the end", predictedWith(79, 59, PictureBuilder().bits("010 000").word(128 << 7)),
       video::DecodeError::CopySource},
      {"mode bits run out", PictureBuilder().repeat("110", 100).build(50), video::DecodeError::StreamEnd},
      {"values run out", predictedWith(5, 5, PictureBuilder().bits("1110 00 00 00 00").value(1)),
       video::DecodeError::StreamEnd},
      {"DCT nibbles run out", predictedWith(5, 5, PictureBuilder().bits("011").nib({0, 1, 0})),
       video::DecodeError::StreamEnd},
      {"too short", std::vector<uint8_t>(20, 0), video::DecodeError::Header},
  };
  for (Case& c : cases) {
    Buffers b(W, H);
    EXPECT_EQ(video::decodeVideoPicture(c.picture.data(), c.picture.size(), b.previous.data(), b.current.data()),
              c.error)
        << c.what;
    EXPECT_EQ(b.current.back(), b.initial.back()) << c.what;  // decoding stopped
  }
  auto offsets = predictedWith(0, 0, PictureBuilder().bits("110"));
  offsets[13] = 0x7F;  // the 12-bit stream far beyond the end
  Buffers b(W, H);
  EXPECT_EQ(video::decodeVideoPicture(offsets.data(), offsets.size(), b.previous.data(), b.current.data()),
            video::DecodeError::Header);
  auto predicted = predictedWith(0, 0, PictureBuilder().bits("110"));
  EXPECT_EQ(video::decodeVideoPicture(predicted.data(), predicted.size(), nullptr, b.current.data()),
            video::DecodeError::Buffers);
  std::vector<uint16_t> pano(size_t(video::panoramaWidth) * video::panoramaHeight);
  auto negative = PictureBuilder().bits("11").build(-5);
  EXPECT_EQ(video::decodePanorama(negative.data(), negative.size(), pano.data()), video::DecodeError::Quality);
}

}  // namespace
