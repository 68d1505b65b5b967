// The projection tables, the view grid and the block renderer. Every float step is single
// precision in the written order; trigonometry and square roots are the C library's double
// functions, their results rounded to float where they are stored.
#include "panorama/projection.h"

#include <cfloat>
#include <cmath>
#include <cstring>

// The grid must come out the same on every build: float expressions evaluated in float (SSE, not
// the x87's wider registers) and no fused multiply-adds (the build passes -ffp-contract=off).
static_assert(FLT_EVAL_METHOD == 0, "float arithmetic must be evaluated in single precision");

namespace panorama {

ViewTables viewTables;
GridPoint viewGrid[kGridRows][kGridColumns];

namespace {

int32_t truncToInt(float f) { return static_cast<int32_t>(f); }

// Arithmetic shift right of a 32-bit value held unsigned (so that sums wrap without overflow).
uint32_t sar(uint32_t x, int n) { return static_cast<uint32_t>(static_cast<int32_t>(x) >> n); }

// Rows 1..766 in 16.16: a block whose corners all lie there is sampled only inside the picture,
// because the interpolation never leaves its corners' range by more than a rounding step.
constexpr int32_t kSafeLow = 1 << 16;
constexpr int32_t kSafeHigh = 767 << 16;

bool gridInsidePicture() {
  for (auto& row : viewGrid)
    for (const GridPoint& p : row)
      if (p.v < kSafeLow || p.v >= kSafeHigh) return false;
  return true;
}

// The pixel index for u, v; a view reaching past the top or bottom row (only possible with a
// pitch limit beyond the picture) samples the nearest row instead of reading outside the buffer.
inline uint32_t pixelIndex(uint32_t u, uint32_t v) { return (u >> 21) | (v & 0x1FF800); }
inline uint32_t clampedPixelIndex(uint32_t u, uint32_t v) {
  int32_t row = static_cast<int32_t>(v) >> 11;
  if (row < 0) row = 0;
  if (row > kPanoramaHeight - 1) row = kPanoramaHeight - 1;
  return (u >> 21) | (static_cast<uint32_t>(row) << 11);
}

// The interpolation state of one block, set up from its four corners.
struct Block {
  uint32_t su, sv, dsu, dsv, lu, lv, ru, rv;
  Block(const GridPoint& tl, const GridPoint& tr, const GridPoint& bl, const GridPoint& br) {
    uint32_t utl = tl.u, vtl = tl.v;
    su = sar(uint32_t(tr.u) - utl, 4);
    sv = sar(uint32_t(tr.v) - vtl, 4);
    dsu = sar(sar(uint32_t(br.u) - uint32_t(bl.u), 4) - su, 4);
    dsv = sar(sar(uint32_t(br.v) - uint32_t(bl.v), 4) - sv, 9);
    sv = sar(sv, 5);
    lu = sar(uint32_t(bl.u) - utl, 4);
    lv = sar(uint32_t(bl.v) - vtl, 9);
    ru = sar(2 * utl + lu, 1);
    rv = sar(2 * sar(vtl, 5) + lv, 1);
  }
  void nextLine() {
    ru += lu;
    rv += lv;
    su += dsu;
    sv += dsv;
  }
};

template <uint32_t (*Index)(uint32_t, uint32_t)>
void fillBlock(const uint16_t* panorama, uint16_t* out, Block b) {
  for (int line = 0; line < 16; ++line, out += 640) {
    uint32_t u = (2 * b.ru + b.su) << 4;
    uint32_t du = b.su << 5;
    uint32_t v = sar(2 * b.rv + b.sv, 1);
    uint32_t sv = b.sv;
    for (int x = 0; x < 16; ++x) {
      out[x] = panorama[Index(u, v)];
      u += du;
      v += sv;
    }
    b.nextLine();
  }
}

template <uint32_t (*Index)(uint32_t, uint32_t)>
void projectBlocks(const uint16_t* panorama, uint16_t* dest) {
  for (int by = 0; by < 30; ++by)
    for (int bx = 0; bx < 40; ++bx) {
      Block b(viewGrid[by][bx], viewGrid[by][bx + 1], viewGrid[by + 1][bx], viewGrid[by + 1][bx + 1]);
      fillBlock<Index>(panorama, dest + by * 16 * 640 + bx * 16, b);
    }
}

}  // namespace

void setupView(float hfov, float limit) {
  ViewTables& t = viewTables;
  double pi = 4 * std::acos(std::sqrt(2.0) * 0.5);
  t.twoPi = static_cast<float>(2 * pi);
  t.pitchLimit = static_cast<float>(limit * pi / 180);
  double a = hfov * pi / 180;
  t.k = static_cast<float>(std::tan(a / 2) * 16 / 320);
  t.radius = static_cast<float>(384 / std::sin(0.5 * 155 * pi / 180));
  t.scale = static_cast<float>(134217728 / (2 * pi));
  for (int i = 0; i <= 20; ++i) t.tx[i] = static_cast<float>(i - 20) * t.k;
  for (int j = 0; j < kGridRows; ++j) {
    float ty = static_cast<float>(j - 15) * t.k;
    t.ty[j] = ty;
    t.rowAngle[j] = static_cast<float>(std::atan(ty));
    t.rowFactor[j] = static_cast<float>(std::sqrt(1 + ty * ty));
    for (int i = 0; i <= 20; ++i) {
      float tx = t.tx[i];
      t.distance[j][i] =
          static_cast<float>(65536 * t.radius * std::sqrt(1 + ty * ty) / std::sqrt(1 + tx * tx + ty * ty));
    }
  }
}

void computeViewGrid(float yaw, float pitch) {
  const ViewTables& t = viewTables;
  float p = pitch;
  if (p > 0.9f * t.pitchLimit)
    p = 0.9f * t.pitchLimit;
  else if (p < -0.9f * t.pitchLimit)
    p = -0.9f * t.pitchLimit;
  float y = yaw;
  if (yaw >= t.twoPi)
    y = yaw - t.twoPi;
  else if (yaw < 0)
    y = yaw + t.twoPi;
  float centre = 134217728.0f - y * t.scale;
  for (int j = 0; j < kGridRows; ++j) {
    float lambda = t.rowAngle[j] + p;
    float s = static_cast<float>(std::sin(lambda));
    float c = static_cast<float>(std::cos(lambda) * t.rowFactor[j]);
    for (int i = 0; i < 20; ++i) {
      float theta = static_cast<float>(std::atan(t.tx[i] / c));
      int32_t v = truncToInt(25165824.0f - t.distance[j][i] * s);
      viewGrid[j][i] = {truncToInt(centre + theta * t.scale), v};
      viewGrid[j][40 - i] = {truncToInt(centre - theta * t.scale), v};
    }
    viewGrid[j][20] = {truncToInt(134217728.0f - y * t.scale),
                       truncToInt(25165824.0f - t.distance[j][20] * s)};
  }
}

void projectViewPlain(const uint16_t* panorama, uint16_t* dest) {
  projectBlocks<clampedPixelIndex>(panorama, dest);
}

void projectView(const uint16_t* panorama, uint16_t* dest) {
  if (gridInsidePicture())
    projectBlocks<pixelIndex>(panorama, dest);
  else
    projectBlocks<clampedPixelIndex>(panorama, dest);
}

void screenToPanorama(int x, int y, int32_t& column, int32_t& row) {
  int bx = x >> 4, by = y >> 4;
  uint32_t fx = x & 15, fy = y & 15;
  const GridPoint &tl = viewGrid[by][bx], &tr = viewGrid[by][bx + 1];
  const GridPoint &bl = viewGrid[by + 1][bx], &br = viewGrid[by + 1][bx + 1];
  auto blend = [&](uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    return a + sar(c - a, 4) * fy + sar(b - a, 8) * fx * (16 - fy) + sar(d - c, 8) * fx * fy;
  };
  uint32_t u = blend(tl.u, tr.u, bl.u, br.u);
  uint32_t v = blend(tl.v, tr.v, bl.v, br.v);
  column = static_cast<int32_t>((u & 0x7FF0000) >> 16);
  row = 767 - (static_cast<int32_t>(v) >> 16);
}

void resetProjection() {
  std::memset(&viewTables, 0, sizeof viewTables);
  std::memset(viewGrid, 0, sizeof viewGrid);
}

}  // namespace panorama
