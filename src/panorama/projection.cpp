// The projection tables, the view grid and the block renderer. Every float step is single
// precision in the written order; trigonometry and square roots are the C library's double
// functions (called on doubles: std::sin of a float is the float function), their results
// rounded to float where they are stored.
#include "panorama/projection.h"

#include "panorama/block_steps.h"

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

// Toward zero; a value outside the 32-bit range (a camera a script set far off, or not a
// number) gives 0x80000000, as the processor's own conversion does, instead of undefined results.
int32_t truncToInt(float f) {
  if (f >= -2147483648.0f && f < 2147483648.0f) return static_cast<int32_t>(f);
  return INT32_MIN;
}

// Rows 1..765 in 16.16: a grid whose points all lie there is sampled only inside the picture
// (with a row to spare below the last), because the interpolation never leaves its corners' range
// by more than a fraction of a row.
constexpr int32_t kSafeLow = 1 << 16;
constexpr int32_t kSafeHigh = 766 << 16;

}  // namespace

bool gridInsidePicture() {
  for (auto& row : viewGrid)
    for (const GridPoint& p : row)
      if (p.v < kSafeLow || p.v >= kSafeHigh) return false;
  return true;
}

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
    t.rowAngle[j] = static_cast<float>(std::atan(double{ty}));
    t.rowFactor[j] = static_cast<float>(std::sqrt(double{1 + ty * ty}));
    for (int i = 0; i <= 20; ++i) {
      float tx = t.tx[i];
      t.distance[j][i] = static_cast<float>(65536 * t.radius * std::sqrt(double{1 + ty * ty}) /
                                            std::sqrt(double{1 + tx * tx + ty * ty}));
    }
  }
}

float limitedPitch(float pitch) {
  const float limit = 0.9f * viewTables.pitchLimit;
  if (pitch > limit) return limit;
  if (pitch < -limit) return -limit;
  return pitch;
}

float wrappedYaw(float yaw) {
  if (yaw >= viewTables.twoPi) return yaw - viewTables.twoPi;
  if (yaw < 0) return yaw + viewTables.twoPi;
  return yaw;
}

void computeViewGrid(float yaw, float pitch) {
  const ViewTables& t = viewTables;
  float p = limitedPitch(pitch);
  float y = wrappedYaw(yaw);
  float centre = 134217728.0f - y * t.scale;
  for (int j = 0; j < kGridRows; ++j) {
    float lambda = t.rowAngle[j] + p;
    float s = static_cast<float>(std::sin(double{lambda}));
    float c = static_cast<float>(std::cos(double{lambda}) * t.rowFactor[j]);
    for (int i = 0; i < 20; ++i) {
      float theta = static_cast<float>(std::atan(double{t.tx[i] / c}));
      int32_t v = truncToInt(25165824.0f - t.distance[j][i] * s);
      viewGrid[j][i] = {truncToInt(centre + theta * t.scale), v};
      viewGrid[j][40 - i] = {truncToInt(centre - theta * t.scale), v};
    }
    viewGrid[j][20] = {truncToInt(134217728.0f - y * t.scale),
                       truncToInt(25165824.0f - t.distance[j][20] * s)};
  }
}

void projectViewPlain(const uint16_t* panorama, uint16_t* dest) {
  for (int by = 0; by < 30; ++by)
    for (int bx = 0; bx < 40; ++bx) {
      BlockSteps b(viewGrid[by][bx], viewGrid[by][bx + 1], viewGrid[by + 1][bx], viewGrid[by + 1][bx + 1]);
      uint16_t* out = dest + by * 16 * 640 + bx * 16;
      for (int line = 0; line < 16; ++line, out += 640) {
        uint32_t u = b.lineU(), du = b.lineDu(), v = b.lineV();
        for (int x = 0; x < 16; ++x) {
          out[x] = panorama[clampedPixelIndex(u, v)];
          u += du;
          v += b.sv;
        }
        b.nextLine();
      }
    }
}

void projectView(const uint16_t* panorama, uint16_t* dest) {
#if defined(__x86_64__) || defined(__i386__)
  if (gridInsidePicture()) {
    if (haveAvx512()) return projectViewAvx512(panorama, dest);
    if (haveAvx2()) return projectViewAvx2(panorama, dest);
  }
#endif
  projectViewPlain(panorama, dest);
}

void screenToPanorama(int x, int y, int32_t& column, int32_t& row) {
  x = x < 0 ? 0 : x > 639 ? 639 : x;  // a pixel off the screen takes the nearest edge
  y = y < 0 ? 0 : y > 479 ? 479 : y;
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
