// The projection: grid geometry, the rendered view of labelled panoramas, and the point mapping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "panorama/block_steps.h"
#include "panorama/projection.h"

namespace {

using namespace panorama;

// Panoramas whose pixels hold their own column, and their own buffer row.
std::vector<uint16_t> columnPanorama() {
  std::vector<uint16_t> p(kPanoramaWidth * kPanoramaHeight);
  for (size_t i = 0; i < p.size(); ++i) p[i] = static_cast<uint16_t>(i % kPanoramaWidth);
  return p;
}
std::vector<uint16_t> rowPanorama() {
  std::vector<uint16_t> p(kPanoramaWidth * kPanoramaHeight);
  for (size_t i = 0; i < p.size(); ++i) p[i] = static_cast<uint16_t>(i / kPanoramaWidth);
  return p;
}

struct View {
  std::vector<uint16_t> column, row;  // 640 x 480 each
  uint16_t col(int x, int y) const { return column[y * 640 + x]; }
  uint16_t bufferRow(int x, int y) const { return row[y * 640 + x]; }
};

View render(float yaw, float pitch) {
  static const std::vector<uint16_t> cols = columnPanorama(), rows = rowPanorama();
  View v{std::vector<uint16_t>(640 * 480), std::vector<uint16_t>(640 * 480)};
  computeViewGrid(yaw, pitch);
  projectView(cols.data(), v.column.data());
  projectView(rows.data(), v.row.data());
  return v;
}

class Projection : public ::testing::Test {
 protected:
  void SetUp() override {
    resetProjection();
    setupView(75.135f, 50.0f);
  }
  float limit() const { return 0.9f * viewTables.pitchLimit; }
};

TEST_F(Projection, TablesHoldTheViewConstants) {
  EXPECT_NEAR(viewTables.radius, 393.3233, 1e-4);
  EXPECT_NEAR(limit() * 180 / M_PI, 45.0, 1e-4);
  EXPECT_NEAR(viewTables.scale, 134217728 / (2 * M_PI), 1.0);
  EXPECT_NEAR(viewTables.k, std::tan(75.135 / 2 * M_PI / 180) / 20, 1e-7);
}

// Each grid point against the camera geometry worked out in double precision: the pixel's ray
// (tx, ty, 1) tilted down by the pitch, its azimuth and the sine of its elevation.
TEST_F(Projection, GridFollowsTheCameraGeometry) {
  for (float yaw : {0.0f, 1.57f, 6.0f})
    for (float pitch : {0.0f, 0.426f, -0.6f}) {
      computeViewGrid(yaw, pitch);
      double k = viewTables.k, S = viewTables.scale, R = viewTables.radius;
      for (int j = 0; j < kGridRows; ++j)
        for (int i = 0; i < kGridColumns; ++i) {
          double tx = (i - 20) * k, ty = (j - 15) * k;
          double forward = std::cos(pitch) - ty * std::sin(pitch);
          double down = std::sin(pitch) + ty * std::cos(pitch);
          double u = 134217728.0 - yaw * S + std::atan(tx / forward) * S;
          double v = 65536 * (384 - R * down / std::sqrt(tx * tx + ty * ty + 1));
          SCOPED_TRACE(::testing::Message() << "yaw " << yaw << " pitch " << pitch << " point " << i << "," << j);
          EXPECT_NEAR(viewGrid[j][i].u, u, 64);
          EXPECT_NEAR(viewGrid[j][i].v, v, 64);
        }
    }
}

// The tables and the grid take their trigonometry and square roots from the double functions,
// each result rounded to float where it is stored: the same grid with any C library whose double
// functions are accurate. Swept over cameras, so that a float function's other rounding shows.
TEST_F(Projection, GridTakesTheDoubleFunctions) {
  const ViewTables& t = viewTables;
  for (int j = 0; j < kGridRows; ++j) {
    float ty = t.ty[j];
    ASSERT_EQ(t.rowAngle[j], static_cast<float>(std::atan(double{ty}))) << j;
    ASSERT_EQ(t.rowFactor[j], static_cast<float>(std::sqrt(double{1 + ty * ty}))) << j;
    for (int i = 0; i <= 20; ++i) {
      float tx = t.tx[i];
      ASSERT_EQ(t.distance[j][i], static_cast<float>(65536 * t.radius * std::sqrt(double{1 + ty * ty}) /
                                                     std::sqrt(double{1 + tx * tx + ty * ty})))
          << i << "," << j;
    }
  }
  int differing = 0;
  for (int step = 0; step < 4000; ++step) {
    float yaw = static_cast<float>(step) * 0.00157f, pitch = static_cast<float>(step % 181 - 90) * 0.00872f;
    computeViewGrid(yaw, pitch);
    float p = limitedPitch(pitch), y = wrappedYaw(yaw), centre = 134217728.0f - y * t.scale;
    for (int j = 0; j < kGridRows; ++j) {
      float lambda = t.rowAngle[j] + p;
      float s = static_cast<float>(std::sin(double{lambda}));
      float c = static_cast<float>(std::cos(double{lambda}) * t.rowFactor[j]);
      for (int i = 0; i < 20; ++i) {
        float theta = static_cast<float>(std::atan(double{t.tx[i] / c}));
        differing += viewGrid[j][i].u != static_cast<int32_t>(centre + theta * t.scale);
        differing += viewGrid[j][i].v != static_cast<int32_t>(25165824.0f - t.distance[j][i] * s);
      }
    }
  }
  EXPECT_EQ(differing, 0);
}

TEST_F(Projection, YawZeroCentresColumnZero) {
  View v = render(0, 0);
  EXPECT_EQ(v.col(320, 240), 0);
  EXPECT_EQ(v.col(0, 240), 1834);
  EXPECT_EQ(v.col(639, 240), 213);
  EXPECT_EQ(v.bufferRow(320, 240), 383);  // just below the horizon row, 384
}

TEST_F(Projection, PitchLimitKeepsTheViewInsideThePicture) {
  struct Case {
    float pitch;
    int edgeY;
    int edgeRow;
  };
  for (Case c : {Case{limit(), 479, 4}, Case{1.2f, 479, 4}, Case{-limit(), 0, 763}, Case{-1.2f, 0, 763}}) {
    SCOPED_TRACE(c.pitch);
    View v = render(1.0f, c.pitch);
    EXPECT_EQ(v.bufferRow(320, c.edgeY), c.edgeRow);
    for (uint16_t r : v.row) {
      ASSERT_GE(r, 4);
      ASSERT_LE(r, 763);
    }
  }
}

// Every rendered pixel against the nearest panorama pixel at the interpolation of its block's
// corners, computed here in double precision: line l starts half a line down the left edge, and
// its step across is the top edge's step moved on l times towards the bottom edge's, taken from
// the middle of the first pixel. Near a pixel border the fixed-point steps may land on either
// side: within 1/64 of a column (U keeps 16 fraction bits), and within 0.15 of a row, because the
// row step's change from line to line is kept in 1/2048 rows, truncated, and adds up over the block.
TEST_F(Projection, RenderedPixelsSampleTheInterpolatedGrid) {
  for (auto [yaw, pitch] : {std::pair{0.3f, 0.426f}, std::pair{4.0f, -0.7f}}) {
    View v = render(yaw, pitch);
    int exact = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        const GridPoint &tl = viewGrid[y / 16][x / 16], &tr = viewGrid[y / 16][x / 16 + 1];
        const GridPoint &bl = viewGrid[y / 16 + 1][x / 16], &br = viewGrid[y / 16 + 1][x / 16 + 1];
        int line = y % 16;
        double fx = x % 16 + 0.5;
        auto lerp = [&](double a, double b, double c, double d) {
          double top = (b - a) / 16, bottom = (d - c) / 16;
          return a + (line + 0.5) * (c - a) / 16 + fx * (top + line * (bottom - top) / 16);
        };
        double u = lerp(tl.u, tr.u, bl.u, br.u) / 65536, r = lerp(tl.v, tr.v, bl.v, br.v) / 65536;
        int col = static_cast<int>(std::floor(u)) & 2047, row = static_cast<int>(std::floor(r));
        bool nearU = std::abs(u - std::round(u)) < 1.0 / 64, nearV = std::abs(r - std::round(r)) < 0.15;
        int dc = ((v.col(x, y) - col + 1024 + 2048) % 2048) - 1024, dr = v.bufferRow(x, y) - row;
        ASSERT_LE(std::abs(dc), nearU ? 1 : 0) << x << "," << y;
        ASSERT_LE(std::abs(dr), nearV ? 1 : 0) << x << "," << y;
        exact += dc == 0 && dr == 0;
      }
    EXPECT_GT(exact, 640 * 480 * 9 / 10);
  }
}

// screenToPanorama has no half-pixel offset, so it may differ from the rendered pixel by one.
TEST_F(Projection, PointMappingAgreesWithTheRenderer) {
  View v = render(2.5f, 0.2f);
  for (int y = 1; y < 480; y += 7)
    for (int x = 1; x < 640; x += 5) {
      if (x % 16 == 0 || x % 16 == 15 || y % 16 == 0 || y % 16 == 15) continue;
      int32_t col, rowFromTop;
      screenToPanorama(x, y, col, rowFromTop);
      int dc = ((v.col(x, y) - col + 1024 + 2048) % 2048) - 1024;
      ASSERT_LE(std::abs(dc), 1) << x << "," << y;
      ASSERT_LE(std::abs(767 - v.bufferRow(x, y) - rowFromTop), 1) << x << "," << y;
    }
  computeViewGrid(0, 0);
  int32_t col, rowFromTop;
  screenToPanorama(320, 240, col, rowFromTop);
  EXPECT_EQ(col, 0);
  EXPECT_EQ(rowFromTop, 767 - 384);
}

}  // namespace

namespace {

std::vector<uint16_t> noisyPanorama() {
  std::vector<uint16_t> p(kPanoramaWidth * kPanoramaHeight);
  uint32_t x = 7;
  for (auto& px : p) px = static_cast<uint16_t>((x = x * 1103515245 + 12345) >> 16);
  return p;
}

// The renderers that projectView may choose on this processor, with projectView itself.
std::vector<std::pair<const char*, void (*)(const uint16_t*, uint16_t*)>> fastRenderers() {
  std::vector<std::pair<const char*, void (*)(const uint16_t*, uint16_t*)>> r{{"projectView", projectView}};
#if defined(__x86_64__) || defined(__i386__)
  if (haveAvx2()) r.emplace_back("avx2", projectViewAvx2);
  if (haveAvx512()) r.emplace_back("avx512", projectViewAvx512);
#endif
  return r;
}

// Every fast renderer against the plain one, bit for bit, over yaws around the circle (views
// across column 0 included) and pitches from the upper to the lower limit.
TEST_F(Projection, FastRenderersMatchThePlainOne) {
  const std::vector<uint16_t> pano = noisyPanorama();
  std::vector<uint16_t> fast(640 * 480), plain(640 * 480);
  for (float yaw : {0.0f, 0.001f, 1.57f, 3.2f, 4.71f, 6.28f})
    for (float pitch : {0.0f, 0.426f, 0.7f, -0.7f, limit(), -limit()}) {
      computeViewGrid(yaw, pitch);
      ASSERT_TRUE(gridInsidePicture());
      projectViewPlain(pano.data(), plain.data());
      for (auto [name, project] : fastRenderers()) {
        std::fill(fast.begin(), fast.end(), 0);
        project(pano.data(), fast.data());
        ASSERT_EQ(fast, plain) << name << " yaw " << yaw << " pitch " << pitch;
      }
    }
}

// A pitch limit wider than the picture: looking almost straight down or up, the view is sampled
// from the nearest row, not from outside the buffer (which here is exactly one panorama).
TEST_F(Projection, ViewsBeyondThePictureStayInsideTheBuffer) {
  setupView(75.135f, 100.0f);
  const std::vector<uint16_t> rows = rowPanorama();
  std::vector<uint16_t> view(640 * 480);
  for (float pitch : {1.5f, -1.5f}) {
    computeViewGrid(0.5f, pitch);
    projectView(rows.data(), view.data());
    EXPECT_EQ(view[240 * 640 + 320], pitch > 0 ? 0 : 767);
  }
  // A camera far off (a place script may set any yaw, and read "nan"): still inside the buffer.
  computeViewGrid(1e30f, 0.0f);
  projectView(rows.data(), view.data());
  EXPECT_EQ(viewGrid[15][20].u, INT32_MIN);
  computeViewGrid(0.5f, std::nanf(""));
  projectView(rows.data(), view.data());
  EXPECT_EQ(viewGrid[15][20].v, INT32_MIN);
}

}  // namespace
