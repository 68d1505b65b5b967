// DCT blocks: quantiser tables, colour tables, the coefficient code and the transform paths.
#include "video/dct_block.h"

#include <gtest/gtest.h>

#include <vector>

#include "video/picture_decoder.h"
#include "video/picture_builder.h"

using video_test::packNibbles;

namespace {

class DctBlock : public ::testing::Test {
 protected:
  void SetUp() override { video::resetVideo(); }

  // Decodes consecutive blocks from the nibbles; gives their pixels and the errors.
  std::vector<std::vector<uint16_t>> decode(const std::vector<uint8_t>& nibbles, int blocks,
                                            video::DecodeError* last = nullptr) {
    packed = packNibbles(nibbles);
    video::startNibbleStream(packed.data(), packed.size());
    std::vector<std::vector<uint16_t>> out;
    for (int b = 0; b < blocks; ++b) {
      std::vector<uint16_t> px(64, 0xDEAD);
      video::DecodeError e = video::decodeDctBlock(px.data(), 16);
      if (last) *last = e;
      out.push_back(px);
    }
    return out;
  }
  std::vector<uint8_t> packed;
};

TEST_F(DctBlock, QuantiserTablesFollowTheQuality) {
  EXPECT_EQ(video::aanScale[0], 16384);
  EXPECT_EQ(video::aanScale[9], 31521);
  EXPECT_EQ(video::aanScale[63], 1247);
  video::setQuality(50);
  EXPECT_EQ(video::lumaQuant[0], 32);
  // Position 1 of the zigzag is natural index 1: luma 11, chroma 18 at scale 100.
  EXPECT_EQ(video::lumaQuant[1], (11 * video::aanScale[1]) >> 13);
  EXPECT_EQ(video::chromaQuant[1], (18 * video::aanScale[1]) >> 13);
  video::setQuality(100);
  int32_t at100[64];
  for (int k = 0; k < 64; ++k) {
    at100[k] = video::lumaQuant[k];
    EXPECT_EQ(video::lumaQuant[k], (8 * video::aanScale[video::zigzag[k]]) >> 13);
    EXPECT_EQ(video::chromaQuant[k], video::lumaQuant[k]);
  }
  EXPECT_EQ(video::lumaQuant[0], 16);
  video::setQuality(150);
  for (int k = 0; k < 64; ++k) EXPECT_EQ(video::lumaQuant[k], at100[k]);
  video::setQuality(1);  // 16 x 5000 / 100 = 800, limited to 255
  EXPECT_EQ(video::lumaQuant[0], (255 * 16384) >> 13);
}

TEST_F(DctBlock, ColourTablesOfBothFormats) {
  struct Case {
    int format, index;
    uint16_t red, green, blue;
  } cases[] = {
      {16, -1, 0, 0, 0},           {16, 0, 0, 0, 0},          {16, 63, 31 << 11, 62 << 5, 31},
      {16, 127, 31 << 11, 62 << 5, 31}, {16, 40, 20 << 11, 40 << 5, 20},
      {15, 127, 31 << 10, 30 << 5, 31}, {15, 40, 20 << 10, 20 << 5, 20}, {15, -64, 0, 0, 0},
  };
  for (const Case& c : cases) {
    video::buildColourTables(c.format);
    EXPECT_EQ(video::redTable[c.index + 64], c.red) << c.format << " " << c.index;
    EXPECT_EQ(video::greenTable[c.index + 64], c.green) << c.format << " " << c.index;
    EXPECT_EQ(video::blueTable[c.index + 64], c.blue) << c.format << " " << c.index;
  }
}

// Y DC 16, U DC 8, V DC -10 at quality 100: y = 144, tu = 2, U >> 3 = 16, tv = -15, so the
// indexes are red 32, green 37, blue 40.
TEST_F(DctBlock, DcOnlyBlockWorkedByHand) {
  video::setQuality(100);
  auto px = decode({1, 0, 0, 0, 8, 0, 15, 6, 0}, 1);
  for (uint16_t p : px[0]) EXPECT_EQ(p, (16 << 11) | (37 << 5) | 20);
  video::initPictureDecoder(15);
  video::setQuality(100);
  px = decode({1, 0, 0, 0, 8, 0, 15, 6, 0}, 1);
  EXPECT_EQ(px[0][63], (16 << 10) | (18 << 5) | 20);
}

// Blocks that must decode like their spelled-out form (the same values by escapes, so the same
// coefficients and masks), followed by a DC-only block that shows the stream stayed in step.
TEST_F(DctBlock, CodesMatchTheirEscapeForm) {
  const std::vector<uint8_t> dcOnly = {0, 0, 0, 0, 0, 0};  // U and V: DC 0, end
  const std::vector<uint8_t> next = {1, 0, 0, 0, 0, 0, 0, 0, 0};
  struct Case {
    const char* what;
    std::vector<uint8_t> coded, spelled;
  } cases[] = {
      // Skip 2, then 5 pair values from 3 nibbles (+2 -1, -2 +1, +1).
      {"code 8, h = 7", {3, 0, 8, 7, 0b0111, 0b1000, 0b0000, 0},
       {3, 0, 14, 14, 15, 0, 2, 15, 15, 15, 15, 15, 14, 15, 0, 1, 15, 0, 1, 0}},
      // Skip 4, then 4 small values 1, 8, -8, -1.
      {"code 9, h = 15", {3, 0, 9, 15, 0, 7, 8, 15, 0},
       {3, 0, 14, 14, 14, 14, 15, 0, 1, 15, 0, 8, 15, 15, 8, 15, 15, 15, 0}},
      {"codes 2..7", {3, 0, 2, 3, 4, 5, 6, 7, 0},
       {3, 0, 14, 15, 0, 1, 14, 15, 15, 15, 14, 14, 15, 0, 1, 14, 14, 15, 15, 15,
        14, 14, 14, 15, 0, 1, 14, 14, 14, 15, 15, 15, 0}},
      {"codes 10..13", {3, 0, 10, 0b0110, 11, 3, 12, 8, 9, 13, 0, 1, 2, 0},
       {3, 0, 15, 0, 2, 15, 15, 14, 15, 0, 4, 15, 15, 8, 15, 15, 9, 15, 0, 1, 15, 0, 2, 15, 0, 3, 0}},
      {"code 1", {3, 0, 1, 11, 2, 0}, {3, 0, 14, 14, 14, 14, 14, 15, 0, 3, 0}},
      // A DC-only block takes the fill; with an escape of 0 at position 1 it takes the transform.
      {"escape of zero", {3, 0, 0}, {3, 0, 15, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    video::setQuality(40);
    std::vector<uint8_t> a = c.coded, b = c.spelled;
    for (auto* s : {&a, &b}) {
      s->insert(s->end(), dcOnly.begin(), dcOnly.end());
      s->insert(s->end(), next.begin(), next.end());
    }
    video::DecodeError ea, eb;
    auto pa = decode(a, 2, &ea);
    auto pb = decode(b, 2, &eb);
    EXPECT_EQ(ea, video::DecodeError::None) << c.what;
    EXPECT_EQ(pa[0], pb[0]) << c.what;
    EXPECT_EQ(pa[1], pb[1]) << c.what;
    EXPECT_EQ(pa[1], std::vector<uint16_t>(64, pa[1][0])) << c.what;
  }
}

// A block whose last value lands on 63 ends without a 0 code; a skip to 64 still needs one.
TEST_F(DctBlock, BlockEndsAtPosition64) {
  video::setQuality(100);
  // Y: DC, skip 60 (k = 61), three values at 61..63; then U and V DC-only, then one more block.
  std::vector<uint8_t> ends = {0, 0};
  for (int i = 0; i < 12; ++i) ends.push_back(1);
  ends.insert(ends.end(), {13, 0, 0, 0});
  std::vector<uint8_t> skips = {0, 0};
  for (int i = 0; i < 12; ++i) skips.push_back(1);
  skips.insert(skips.end(), {14, 14, 14, 0});
  for (auto* s : {&ends, &skips}) s->insert(s->end(), {0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0});
  for (auto* s : {&ends, &skips}) {
    video::DecodeError e;
    auto px = decode(*s, 2, &e);
    EXPECT_EQ(e, video::DecodeError::None);
    // y = 16 + 128 = 144: every index 36.
    EXPECT_EQ(px[1], std::vector<uint16_t>(64, (18 << 11) | (36 << 5) | 18));
  }
}

// A plain model of the written transform steps, one line at a time.
void modelPass(int32_t* x, int step) {
  int32_t x0 = x[0], x1 = x[step], x2 = x[2 * step], x3 = x[3 * step], x4 = x[4 * step],
          x5 = x[5 * step], x6 = x[6 * step], x7 = x[7 * step];
  int32_t a = x2 + x6, b = ((3 * (x2 - x6)) >> 1) - a, c = x0 + x4, d = x0 - x4;
  int32_t e0 = c + a, e3 = c - a, e1 = d + b, e2 = d - b;
  int32_t z13 = x5 + x3, z10 = x5 - x3, z11 = x1 + x7, z12 = x1 - x7;
  int32_t o7 = z11 + z13, o11 = (3 * (z11 - z13)) >> 1, f = 30 * (z10 + z12);
  int32_t o10 = (17 * z12 - f) >> 4, o12 = (f - 40 * z10) >> 4;
  int32_t o6 = o12 - o7, o5 = o11 - o6, o4 = o10 + o5;
  int32_t y[8] = {e0 + o7, e1 + o6, e2 + o5, e3 - o4, e3 + o4, e2 - o5, e1 - o6, e0 - o7};
  for (int i = 0; i < 8; ++i) x[i * step] = y[i];
}

std::vector<int32_t> modelTransform(std::vector<int32_t> b, uint32_t mask, bool forceRowsFirst = false,
                                    bool forceColumnsFirst = false) {
  int rows = (mask >> 8) & 255, cols = mask & 255;
  if (mask == 0x101) return std::vector<int32_t>(64, b[0]);
  bool columnsFirst = forceColumnsFirst || (!forceRowsFirst && int8_t(rows) >= int8_t(cols));
  int first = columnsFirst ? cols : rows;
  int n = 0;
  for (int i = 0; i < 8; ++i)
    if (first & (1 << i)) n = i + 1;
  for (int i = 0; i < n; ++i) columnsFirst ? modelPass(&b[i], 8) : modelPass(&b[8 * i], 1);
  if (first == 1) {
    for (int i = 0; i < 64; ++i) b[i] = columnsFirst ? b[i & ~7] : b[i & 7];
  } else {
    for (int i = 0; i < 8; ++i) columnsFirst ? modelPass(&b[8 * i], 1) : modelPass(&b[i], 8);
  }
  return b;
}

// Rows {0, 7} against columns {0, 1}: 0x81 is negative as a signed byte, so the rows are
// transformed first; the order shows in the low bits.
TEST_F(DctBlock, RowsFirstWhenTheRowSetIsNegative) {
  std::vector<int32_t> block(64, 0);
  block[0] = -363, block[1] = 82, block[56] = 367, block[57] = 321;
  auto expected = modelTransform(block, 0x8103, true);
  EXPECT_NE(expected, modelTransform(block, 0x8103, false, true));
  video::inverseDct(block.data(), 0x8103);
  EXPECT_EQ(block, expected);
}

// Random sparse blocks: every mask shape takes the path of the written steps, in every form.
TEST_F(DctBlock, InverseDctFollowsTheWrittenSteps) {
  uint32_t seed = 99;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  for (int trial = 0; trial < 5000; ++trial) {
    std::vector<int32_t> block(64, 0);
    uint32_t mask = 0x101;
    block[0] = int32_t(next() % 200000) - 100000;
    int count = int(next() % (trial % 3 == 0 ? 3 : 20));
    for (int i = 0; i < count; ++i) {
      int n = int(next() % 64);
      block[size_t(n)] = int32_t(next() % 250000) - 125000;
      mask |= 1u << (8 + n / 8) | 1u << (n % 8);
    }
    auto expected = modelTransform(block, mask);
    for (int level = 0; level <= video::dctSimdSupported(); ++level) {
      video::dctSimdLevel = level;
      std::vector<int32_t> b = block;
      video::inverseDct(b.data(), mask);
      ASSERT_EQ(b, expected) << trial << " mask " << mask << " level " << level;
    }
  }
  video::dctSimdLevel = video::dctSimdSupported();
}

TEST_F(DctBlock, BrokenBlocksAreReported) {
  video::setQuality(50);
  struct Case {
    const char* what;
    std::vector<uint8_t> nibbles;
    video::DecodeError error;
  } cases[] = {
      {"skip past 64", {0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, video::DecodeError::Coefficients},
      {"values past 64", {0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 14, 13, 0, 0, 0}, video::DecodeError::Coefficients},
      {"stream ends", {0, 0, 11}, video::DecodeError::StreamEnd},
      {"colour index", {7, 15, 0, 7, 15, 0, 0, 0, 0}, video::DecodeError::Colour},
  };
  for (const Case& c : cases) {
    video::DecodeError e;
    decode(c.nibbles, 1, &e);
    EXPECT_EQ(e, c.error) << c.what;
  }
}

}  // namespace

namespace {

// The vector colour conversions give the tables' pixels and the same range verdict,
// for values near the range's edges and far beyond them, in both formats.
TEST_F(DctBlock, FastColourConversionMatchesTheTables) {
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed;
  };
  const int32_t spans[] = {1 << 10, 1 << 12, 1 << 13, 1 << 15, 1 << 20, 1 << 30};
  for (int format : {16, 15}) {
    video::buildColourTables(format);
    int inRange = 0;
    for (int trial = 0; trial < 20000; ++trial) {
      int32_t span = spans[trial % 6];
      int32_t y[64], u[64], v[64];
      for (int i = 0; i < 64; ++i) {
        y[i] = int32_t(int64_t(next() % uint32_t(span)) * 2 - span);
        u[i] = int32_t(next() % uint32_t(span)) - span / 2;
        v[i] = int32_t(next() % uint32_t(span)) - span / 2;
      }
      uint16_t plain[64], fast[64];
      bool a = video::convertColoursPlain(y, u, v, plain, 64);
      inRange += a;
      for (int level = 1; level <= video::dctSimdSupported(); ++level) {
        video::dctSimdLevel = level;
        bool b = video::convertColours(y, u, v, fast);
        ASSERT_EQ(a, b) << trial << " level " << level;
        if (a) {
          ASSERT_EQ(std::vector<uint16_t>(plain, plain + 64), std::vector<uint16_t>(fast, fast + 64)) << trial;
        }
      }
    }
    video::dctSimdLevel = video::dctSimdSupported();
    EXPECT_GT(inRange, 1000);  // the comparison of pixels was exercised
  }
}

}  // namespace
