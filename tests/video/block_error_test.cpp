// The encoder's block difference in every vector form against the plain one, and the bounds
// that the areas' channel sums give.
#include "video/block_error.h"

#include <gtest/gtest.h>

#include <vector>

#include "video/picture_decoder.h"

namespace {

class BlockError : public ::testing::Test {
 protected:
  void SetUp() override { video::resetVideo(); }
  void TearDown() override { video::resetVideo(); }

  uint32_t seed = 2024;
  uint32_t next() {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  }
  // A picture of random pixels, runs of equal ones, and the extremes of each channel.
  std::vector<uint16_t> picture(int width, int height) {
    std::vector<uint16_t> p(size_t(width) * height);
    for (size_t i = 0; i < p.size(); ++i) {
      uint32_t kind = next() % 8;
      p[i] = kind == 0 ? 0 : kind == 1 ? 0xFFFF : kind == 2 && i > 0 ? p[i - 1] : uint16_t(next());
    }
    return p;
  }
};

// Exact below the limit, at least the limit otherwise; the same in every form, for both sizes,
// areas of different strides and limits from 0 to none.
TEST_F(BlockError, EveryFormMatchesThePlainOne) {
  auto a = picture(64, 40), b = picture(24, 40);
  const uint32_t limits[] = {0, 1, 5000, 60000, 400000, UINT32_MAX};
  for (int trial = 0; trial < 4000; ++trial) {
    int size = trial % 3 == 0 ? 4 : 8;
    const uint16_t* pa = &a[size_t(next() % 30) * 64 + next() % 56];
    const uint16_t* pb = &b[size_t(next() % 30) * 24 + next() % 16];
    if (trial % 7 == 0) pb = pa;  // the same pixels: no difference
    uint32_t whole = video::blockErrorPlain(pa, 64, pb, 24, size);
    for (uint32_t limit : limits) {
      uint32_t plain = video::blockErrorPlain(pa, 64, pb, 24, size, limit);
      if (whole < limit)
        ASSERT_EQ(plain, whole);
      else
        ASSERT_GE(plain, limit);
      for (int level = 1; level <= video::encoderSimdSupported(); ++level) {
        video::encoderSimdLevel = level;
        ASSERT_EQ(video::blockError(pa, 64, pb, 24, size, limit), plain)
            << "trial " << trial << " size " << size << " limit " << limit << " level " << level;
      }
    }
  }
}

// The first candidate below the limit, and its error, in every form: lists of candidates from
// the same picture at random, some of them the area itself.
TEST_F(BlockError, FirstBelowMatchesThePlainOne) {
  auto a = picture(64, 40), b = picture(64, 40);
  for (int trial = 0; trial < 2000; ++trial) {
    int size = trial % 3 == 0 ? 4 : 8, n = int(next() % 20);
    const uint16_t* own = &a[size_t(next() % 30) * 64 + next() % 56];
    const uint16_t* candidates[20];
    for (int i = 0; i < n; ++i)
      candidates[i] = next() % 9 == 0 ? own : &b[size_t(next() % 30) * 64 + next() % 56];
    uint32_t limit = next() % 4 == 0 ? UINT32_MAX : next() % (size == 8 ? 2000000 : 500000), plain = 0;
    int first = video::firstBelowPlain(own, 64, candidates, n, 64, size, limit, plain);
    for (int level = 1; level <= video::encoderSimdSupported(); ++level) {
      video::encoderSimdLevel = level;
      uint32_t error = 0;
      ASSERT_EQ(video::firstBelow(own, 64, candidates, n, 64, size, limit, error), first)
          << trial << " level " << level;
      if (first < n) {
        ASSERT_EQ(error, plain) << trial << " level " << level;
      }
    }
  }
}

// Two blocks of opposite extremes: the largest error there is, (248^2 + 252^2 + 248^2) x 64.
TEST_F(BlockError, LargestDifferenceFitsItsType) {
  std::vector<uint16_t> black(64, 0), white(64, 0xFFFF);
  for (int level = 0; level <= video::encoderSimdSupported(); ++level) {
    video::encoderSimdLevel = level;
    EXPECT_EQ(video::blockError(black.data(), 8, white.data(), 8, 8),
              64u * (248 * 248 + 252 * 252 + 248 * 248));
    EXPECT_EQ(video::blockError(white.data(), 8, black.data(), 8, 4),
              16u * (248 * 248 + 252 * 252 + 248 * 248));
  }
}

// The picture's sums are those of its areas; their bounds never exceed the error, and the
// bounds along a row, every pixel or every fourth, are the same in every form.
TEST_F(BlockError, SumsBoundTheError) {
  const int width = 93, height = 40;  // not a whole number of eight-pixel groups
  auto p = picture(width, height), q = picture(width, height);
  video::PictureSums sums;
  sums.build(p.data(), width, height, 3);
  for (int trial = 0; trial < 3000; ++trial) {
    int x = int(next() % (width - 7)), y = int(next() % (height - 7));
    int qx = int(next() % (width - 7)), qy = int(next() % (height - 7));
    video::AreaSums s = sums.at(x, y), own = video::areaSums(&q[size_t(qy) * width + qx], width);
    video::AreaSums direct = video::areaSums(&p[size_t(y) * width + x], width);
    ASSERT_EQ(s.red, direct.red);
    ASSERT_EQ(s.green, direct.green);
    ASSERT_EQ(s.blue, direct.blue);
    ASSERT_LE(video::errorBound(own, s), video::blockErrorPlain(&q[size_t(qy) * width + qx], width,
                                                                &p[size_t(y) * width + x], width, 8));
  }
  video::AreaSums own = video::areaSums(&q[0], width);
  for (int level = 0; level <= video::encoderSimdSupported(); ++level) {
    video::encoderSimdLevel = level;
    for (int y = 0; y + 8 <= height; y += 4) {
      uint32_t along[64], fourth[64];
      sums.boundsAlong(own, 3, y, 21, along);
      for (int k = 0; k < 21; ++k) ASSERT_EQ(along[k], video::errorBound(own, sums.at(3 + k, y))) << level;
      for (uint32_t best : {0u, 3000u, 40000u, UINT32_MAX}) {
        uint64_t closer = sums.closerAlong(own, 4, y, 21, best, fourth);
        for (int k = 0; k < 21; ++k) {
          uint32_t bound = video::errorBound(own, sums.at(4 + 4 * k, y));
          ASSERT_EQ(fourth[k], bound) << level;
          ASSERT_EQ((closer >> k) & 1, uint64_t(bound < best)) << level << " best " << best;
        }
        ASSERT_EQ(closer >> 21, 0u);
      }
    }
  }
}

}  // namespace
