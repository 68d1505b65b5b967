// Tint, fade-in, fade-out and cross-fade steps.
#include "graphics/fades.h"

#include <algorithm>
#include <array>

#include "core/globals.h"

// The row loops below are meant to be vectorised; GCC does that at -O3 only.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("O3")
#endif

namespace graphics {

uint32_t fadeInCounter = 0, fadeOutCounter = 0, crossFadeCounter = 0;

namespace {

// Channel layout of one pixel format.
struct Rgb565 {
  static constexpr int kRedShift = 11, kGreenBits = 6;
  static constexpr unsigned kRedMask = 0xF800, kGreenMask = 0x7E0;
};
struct Rgb555 {
  static constexpr int kRedShift = 10, kGreenBits = 5;
  static constexpr unsigned kRedMask = 0x7C00, kGreenMask = 0x3E0;
};

// The row loops are written in 16-bit lane arithmetic so that the compiler vectorises them
// (source and destination may be the same buffer). They are inlined into one entry per pixel
// format, each built for AVX2 and for the baseline, chosen at run time.
#define ZORVAT_INLINE __attribute__((always_inline)) inline
#define ZORVAT_ROW_KERNEL __attribute__((target_clones("avx2", "default")))

template <typename F>
ZORVAT_INLINE void tintRow(const uint16_t* s, uint16_t* d, int32_t n, uint16_t R, uint16_t G,
                    uint16_t B) {
  constexpr uint16_t greenMax = F::kGreenBits == 6 ? 63 : 31;
  for (int32_t c = 0; c < n; ++c) {
    uint16_t p = s[c];
    uint16_t pr = uint16_t(uint16_t(((p >> F::kRedShift) & 31) + R) >> 1);
    uint16_t pg = uint16_t(uint16_t(((p & F::kGreenMask) >> 5) + G) >> 1);
    uint16_t pb = uint16_t(uint16_t((p & 31) + B) >> 1);
    pr = pr < 31 ? pr : 31;
    pg = pg < greenMax ? pg : greenMax;
    pb = pb < 31 ? pb : 31;
    d[c] = uint16_t((pr << F::kRedShift) | (pg << 5) | pb);
  }
}

template <typename F>
ZORVAT_INLINE void scaleRow(const uint16_t* s, uint16_t* d, int32_t n, uint16_t level) {
  for (int32_t c = 0; c < n; ++c) {
    // The products fit 16 bits (63 x 32 at most); truncating first keeps the lanes 16 bits wide.
    uint16_t p = s[c];
    uint16_t pr = uint16_t(((p >> F::kRedShift) & 31) * level);
    uint16_t pg = uint16_t(((p & F::kGreenMask) >> 5) * level);
    uint16_t pb = uint16_t((p & 31) * level);
    d[c] = uint16_t(((pr >> 5) << F::kRedShift) | ((pg >> 5) << 5) | (pb >> 5));
  }
}

template <typename F>
ZORVAT_INLINE void darkenRow(const uint16_t* s, uint16_t* d, int32_t n, uint16_t level) {
  // RGB 565 green is taken as its top five bits (6..10); its lowest bit becomes 0.
  constexpr int greenShift = F::kGreenBits == 6 ? 6 : 5;
  for (int32_t c = 0; c < n; ++c) {
    uint16_t p = s[c];
    uint16_t r = uint16_t(p >> F::kRedShift) & 31, g = uint16_t(p >> greenShift) & 31, b = p & 31;
    r = uint16_t(r - std::min(r, level));
    g = uint16_t(g - std::min(g, level));
    b = uint16_t(b - std::min(b, level));
    d[c] = uint16_t((r << F::kRedShift) | (g << greenShift) | b);
  }
}

// a - (((a - b) x w) >> 8) per channel, in 16-bit lanes. The weight is a multiple of 16,
// w = 16 k, so the term is exactly ((a - b) x k) >> 4, and for the green and blue parts that
// product fits 16 bits. Red works on the whole pixels: their difference is split at the red
// field into a high part, whose share (high x w x 2^(shift - 8)) is whole, and a low part that
// fits as the others do; the bits that the mask keeps come out exact in 16-bit wrap-around.
template <typename F>
ZORVAT_INLINE uint16_t blend(uint16_t a, uint16_t b, int16_t k) {
  constexpr int kShift = F::kRedShift;
  constexpr uint16_t kLow = (1u << kShift) - 1;
  auto share = [k](int16_t difference) { return int16_t(int16_t(difference * k) >> 4); };
  uint16_t high = uint16_t((a >> kShift) - (b >> kShift));
  int16_t low = int16_t((a & kLow) - (b & kLow));
  uint16_t red = uint16_t(a - uint16_t(high * uint16_t(k << (kShift - 4))) - uint16_t(share(low))) & F::kRedMask;
  int16_t ga = int16_t(a & F::kGreenMask), gb = int16_t(b & F::kGreenMask);
  uint16_t green = uint16_t(ga - share(int16_t(ga - gb))) & F::kGreenMask;
  int16_t ba = int16_t(a & 31), bb = int16_t(b & 31);
  uint16_t blue = uint16_t(ba - share(int16_t(ba - bb))) & 31;
  return uint16_t(red | green | blue);
}

// Blends the pixels of one column parity, leaving the others: every pixel is computed and the
// chosen ones kept, which vectorises where a stride of 2 would not.
template <typename F>
ZORVAT_INLINE void crossFadeRow(const uint16_t* a, const uint16_t* b, uint16_t* d,
                         int32_t n, int32_t parity, int32_t w) {
  // All ones on the chosen columns: a 16-bit mask keeps the select in 16-bit lanes.
  static const auto masks = [] {
    std::array<std::array<uint16_t, 640>, 2> m{};
    for (int c = 0; c < 640; ++c) m[c & 1][c] = 0xFFFF;
    return m;
  }();
  const uint16_t* mask = masks[parity].data();
  const int16_t k = int16_t(w >> 4);
  for (int32_t start = 0; start < n; start += 640) {
    int32_t count = n - start < 640 ? n - start : 640;
    for (int32_t c = 0; c < count; ++c) {
      uint16_t mixed = blend<F>(a[start + c], b[start + c], k);
      d[start + c] = uint16_t((mixed & mask[c]) | (d[start + c] & ~mask[c]));
    }
  }
}

template <typename F>
ZORVAT_INLINE void tintArea(const uint16_t* source, uint16_t* dest, int32_t rows, int32_t columns, int red,
                            int green, int blue) {
  const uint16_t R = uint16_t(unsigned(red) >> 3), G = uint16_t(unsigned(green) >> (8 - F::kGreenBits)),
                 B = uint16_t(unsigned(blue) >> 3);
  for (int32_t r = 0; r < rows; ++r) {
    const uint16_t* s = source + int64_t(r) * 640;
    uint16_t* d = dest + int64_t(r) * 640;
    tintRow<F>(s, d, columns, R, G, B);
  }
}

template <typename F>
ZORVAT_INLINE void scaleArea(Area source, Area dest, int32_t rows, int32_t columns, unsigned level) {
  for (int32_t r = 0; r < rows; ++r) scaleRow<F>(source.row(r), dest.row(r), columns, uint16_t(level));
}

template <typename F>
ZORVAT_INLINE void darkenArea(Area source, Area dest, int32_t rows, int32_t columns, unsigned level) {
  for (int32_t r = 0; r < rows; ++r) darkenRow<F>(source.row(r), dest.row(r), columns, uint16_t(level));
}

template <typename F>
ZORVAT_INLINE void crossFadeArea(Area from, Area to, Area dest, int32_t rows, int32_t columns, int pattern,
                                 unsigned phase, int32_t w) {
  // Pattern 1: the column parity of the step; pattern 0: one corner of each 2 x 2 cell.
  int32_t firstRow = 0, rowStep = 1, parity = int32_t(phase & 1);
  if (pattern != 1) {
    static constexpr int32_t cellRow[4] = {0, 1, 1, 0}, cellColumn[4] = {0, 1, 0, 1};
    firstRow = cellRow[phase & 3];
    parity = cellColumn[phase & 3];
    rowStep = 2;
  }
  for (int32_t r = firstRow; r < rows; r += rowStep)
    crossFadeRow<F>(from.row(r), to.row(r), dest.row(r), columns, parity, w);
}

ZORVAT_ROW_KERNEL void tint565(const uint16_t* s, uint16_t* d, int32_t rows, int32_t columns, int r, int g, int b) {
  tintArea<Rgb565>(s, d, rows, columns, r, g, b);
}
ZORVAT_ROW_KERNEL void tint555(const uint16_t* s, uint16_t* d, int32_t rows, int32_t columns, int r, int g, int b) {
  tintArea<Rgb555>(s, d, rows, columns, r, g, b);
}
ZORVAT_ROW_KERNEL void scale565(Area s, Area d, int32_t rows, int32_t columns, unsigned level) {
  scaleArea<Rgb565>(s, d, rows, columns, level);
}
ZORVAT_ROW_KERNEL void scale555(Area s, Area d, int32_t rows, int32_t columns, unsigned level) {
  scaleArea<Rgb555>(s, d, rows, columns, level);
}
ZORVAT_ROW_KERNEL void darken565(Area s, Area d, int32_t rows, int32_t columns, unsigned level) {
  darkenArea<Rgb565>(s, d, rows, columns, level);
}
ZORVAT_ROW_KERNEL void darken555(Area s, Area d, int32_t rows, int32_t columns, unsigned level) {
  darkenArea<Rgb555>(s, d, rows, columns, level);
}
ZORVAT_ROW_KERNEL void crossFade565(Area a, Area b, Area d, int32_t rows, int32_t columns, int pattern, unsigned phase,
                                    int32_t w) {
  crossFadeArea<Rgb565>(a, b, d, rows, columns, pattern, phase, w);
}
ZORVAT_ROW_KERNEL void crossFade555(Area a, Area b, Area d, int32_t rows, int32_t columns, int pattern, unsigned phase,
                                    int32_t w) {
  crossFadeArea<Rgb555>(a, b, d, rows, columns, pattern, phase, w);
}

unsigned nextFadeLevel(uint32_t& counter) {
  counter += 2;
  return counter > 31 ? 32 : counter;
}

uint32_t finishFade(uint32_t& counter, uint32_t end) {
  if (counter < end) return counter;
  counter = 0;
  return 0;
}

}  // namespace

void tintRect(const uint16_t* source, uint16_t* dest, int32_t rows, int32_t columns, int red, int green,
              int blue) {
  if (core::pixelDepth == 15)
    tint555(source, dest, rows, columns, red, green, blue);
  else
    tint565(source, dest, rows, columns, red, green, blue);
}

uint32_t fadeInStep(Area source, Area dest, int32_t rows, int32_t columns) {
  unsigned level = nextFadeLevel(fadeInCounter);
  if (core::pixelDepth == 15)
    scale555(source, dest, rows, columns, level);
  else
    scale565(source, dest, rows, columns, level);
  return finishFade(fadeInCounter, 35);
}

uint32_t fadeOutStep(Area source, Area dest, int32_t rows, int32_t columns) {
  unsigned level = nextFadeLevel(fadeOutCounter);
  if (core::pixelDepth == 15)
    darken555(source, dest, rows, columns, level);
  else
    darken565(source, dest, rows, columns, level);
  return finishFade(fadeOutCounter, 35);
}

uint32_t crossFadeStep(Area from, Area to, Area dest, int32_t rows, int32_t columns, int pattern) {
  crossFadeCounter += 16;
  int32_t w = int32_t(std::min<uint32_t>(crossFadeCounter, 256));
  unsigned phase = crossFadeCounter >> 4;
  if (core::pixelDepth == 15)
    crossFade555(from, to, dest, rows, columns, pattern, phase, w);
  else
    crossFade565(from, to, dest, rows, columns, pattern, phase, w);
  return finishFade(crossFadeCounter, 304);
}

void resetFades() { fadeInCounter = fadeOutCounter = crossFadeCounter = 0; }

}  // namespace graphics
