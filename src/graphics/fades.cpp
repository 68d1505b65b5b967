// Tint, fade-in, fade-out and cross-fade steps.
#include "graphics/fades.h"

#include <algorithm>

#include "core/globals.h"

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

template <typename F>
void tint(const uint16_t* source, uint16_t* dest, int32_t rows, int32_t columns, int red, int green, int blue) {
  const unsigned R = unsigned(red) >> 3, G = unsigned(green) >> (8 - F::kGreenBits), B = unsigned(blue) >> 3;
  const unsigned greenMax = F::kGreenBits == 6 ? 63 : 31;
  for (int32_t r = 0; r < rows; ++r) {
    const uint16_t* s = source + int64_t(r) * 640;
    uint16_t* d = dest + int64_t(r) * 640;
    for (int32_t c = 0; c < columns; ++c) {
      unsigned p = s[c];
      unsigned pr = std::min((((p >> F::kRedShift) & 31) + R) >> 1, 31u);
      unsigned pg = std::min((((p & F::kGreenMask) >> 5) + G) >> 1, greenMax);
      unsigned pb = std::min(((p & 31) + B) >> 1, 31u);
      d[c] = uint16_t((pr << F::kRedShift) | (pg << 5) | pb);
    }
  }
}

template <typename F>
void scaleArea(Area source, Area dest, int32_t rows, int32_t columns, unsigned level) {
  for (int32_t r = 0; r < rows; ++r) {
    const uint16_t* s = source.row(r);
    uint16_t* d = dest.row(r);
    for (int32_t c = 0; c < columns; ++c) {
      uint16_t p = s[c];
      uint16_t pr = uint16_t((((p >> F::kRedShift) & 31) * level) >> 5);
      uint16_t pg = uint16_t((((p & F::kGreenMask) >> 5) * level) >> 5);
      uint16_t pb = uint16_t(((p & 31) * level) >> 5);
      d[c] = uint16_t((pr << F::kRedShift) | (pg << 5) | pb);
    }
  }
}

template <typename F>
void darkenArea(Area source, Area dest, int32_t rows, int32_t columns, unsigned level) {
  auto down = [level](unsigned c) { return c > level ? c - level : 0u; };
  // RGB 565 green is taken as its top five bits (6..10); its lowest bit becomes 0.
  constexpr int greenShift = F::kGreenBits == 6 ? 6 : 5;
  for (int32_t r = 0; r < rows; ++r) {
    const uint16_t* s = source.row(r);
    uint16_t* d = dest.row(r);
    for (int32_t c = 0; c < columns; ++c) {
      unsigned p = s[c];
      d[c] = uint16_t((down((p >> F::kRedShift) & 31) << F::kRedShift) |
                      (down((p >> greenShift) & 31) << greenShift) | down(p & 31));
    }
  }
}

template <typename F>
inline uint16_t blend(int a, int b, int w) {
  int red = (a - (((a - b) * w) >> 8)) & int(F::kRedMask);
  int ga = a & int(F::kGreenMask), gb = b & int(F::kGreenMask);
  int green = (ga - (((ga - gb) * w) >> 8)) & int(F::kGreenMask);
  int ba = a & 31, bb = b & 31;
  int blue = (ba - (((ba - bb) * w) >> 8)) & 31;
  return uint16_t(red | green | blue);
}

template <typename F>
void crossFade(Area from, Area to, Area dest, int32_t rows, int32_t columns, int pattern, unsigned phase, int w) {
  // Pattern 1: the column parity of the step; pattern 0: one corner of each 2 x 2 cell.
  int32_t firstRow = 0, rowStep = 1, firstColumn = int32_t(phase & 1);
  if (pattern != 1) {
    static constexpr int32_t cellRow[4] = {0, 1, 1, 0}, cellColumn[4] = {0, 1, 0, 1};
    firstRow = cellRow[phase & 3];
    firstColumn = cellColumn[phase & 3];
    rowStep = 2;
  }
  for (int32_t r = firstRow; r < rows; r += rowStep) {
    const uint16_t* a = from.row(r);
    const uint16_t* b = to.row(r);
    uint16_t* d = dest.row(r);
    for (int32_t c = firstColumn; c < columns; c += 2) d[c] = blend<F>(a[c], b[c], w);
  }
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
    tint<Rgb555>(source, dest, rows, columns, red, green, blue);
  else
    tint<Rgb565>(source, dest, rows, columns, red, green, blue);
}

uint32_t fadeInStep(Area source, Area dest, int32_t rows, int32_t columns) {
  unsigned level = nextFadeLevel(fadeInCounter);
  if (core::pixelDepth == 15)
    scaleArea<Rgb555>(source, dest, rows, columns, level);
  else
    scaleArea<Rgb565>(source, dest, rows, columns, level);
  return finishFade(fadeInCounter, 35);
}

uint32_t fadeOutStep(Area source, Area dest, int32_t rows, int32_t columns) {
  unsigned level = nextFadeLevel(fadeOutCounter);
  if (core::pixelDepth == 15)
    darkenArea<Rgb555>(source, dest, rows, columns, level);
  else
    darkenArea<Rgb565>(source, dest, rows, columns, level);
  return finishFade(fadeOutCounter, 35);
}

uint32_t crossFadeStep(Area from, Area to, Area dest, int32_t rows, int32_t columns, int pattern) {
  crossFadeCounter += 16;
  int w = int(std::min<uint32_t>(crossFadeCounter, 256));
  unsigned phase = crossFadeCounter >> 4;
  if (core::pixelDepth == 15)
    crossFade<Rgb555>(from, to, dest, rows, columns, pattern, phase, w);
  else
    crossFade<Rgb565>(from, to, dest, rows, columns, pattern, phase, w);
  return finishFade(crossFadeCounter, 304);
}

void resetFades() { fadeInCounter = fadeOutCounter = crossFadeCounter = 0; }

}  // namespace graphics
