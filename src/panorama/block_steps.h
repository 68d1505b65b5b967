// The fixed-point steps that fill one 16 x 16 block of the view from its four corner points;
// shared by the plain renderer and its vector form.
#pragma once
#include <cstdint>

#include "panorama/projection.h"

namespace panorama {

// Arithmetic shift right of a 32-bit value held unsigned (so that sums wrap without overflow).
inline uint32_t sar(uint32_t x, int n) { return static_cast<uint32_t>(static_cast<int32_t>(x) >> n); }

// The pixel index for u (U x 32) and v (V / 32): column from the top 11 bits of u, buffer row
// times 2048 from v. A view reaching past the top or bottom row (only possible with a pitch limit
// beyond the picture) samples the nearest row instead of reading outside the buffer.
inline uint32_t clampedPixelIndex(uint32_t u, uint32_t v) {
  int32_t row = static_cast<int32_t>(v) >> 11;
  if (row < 0) row = 0;
  if (row > kPanoramaHeight - 1) row = kPanoramaHeight - 1;
  return (u >> 21) | (static_cast<uint32_t>(row) << 11);
}

struct BlockSteps {
  uint32_t su, sv, dsu, dsv, lu, lv, ru, rv;
  BlockSteps(const GridPoint& tl, const GridPoint& tr, const GridPoint& bl, const GridPoint& br) {
    su = sar(uint32_t(tr.u) - uint32_t(tl.u), 4);
    sv = sar(uint32_t(tr.v) - uint32_t(tl.v), 4);
    dsu = sar(sar(uint32_t(br.u) - uint32_t(bl.u), 4) - su, 4);
    dsv = sar(sar(uint32_t(br.v) - uint32_t(bl.v), 4) - sv, 9);
    sv = sar(sv, 5);
    lu = sar(uint32_t(bl.u) - uint32_t(tl.u), 4);
    lv = sar(uint32_t(bl.v) - uint32_t(tl.v), 9);
    ru = sar(2 * uint32_t(tl.u) + lu, 1);
    rv = sar(2 * sar(uint32_t(tl.v), 5) + lv, 1);
  }
  // The first pixel of the current line, and the step of u from pixel to pixel (v steps by sv).
  uint32_t lineU() const { return (2 * ru + su) << 4; }
  uint32_t lineDu() const { return su << 5; }
  uint32_t lineV() const { return sar(2 * rv + sv, 1); }
  void nextLine() {
    ru += lu;
    rv += lv;
    su += dsu;
    sv += dsv;
  }
};

// True when every point of viewGrid lies far enough inside the picture that no sample needs the
// row clamp and a 32-bit read at any sampled pixel stays inside the buffer.
bool gridInsidePicture();

#if defined(__x86_64__) || defined(__i386__)
// True when the processor has the vector unit that the renderer after it needs.
bool haveAvx2();
bool haveAvx512();
// projectView for a grid inside the picture, eight and sixteen pixels per gather.
void projectViewAvx2(const uint16_t* panorama, uint16_t* dest);
void projectViewAvx512(const uint16_t* panorama, uint16_t* dest);
#endif

}  // namespace panorama
