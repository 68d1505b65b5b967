// Tint, fade-in, fade-out and cross-fade steps.
#include "graphics/fades.h"

#include <algorithm>

#include <immintrin.h>

#include "core/globals.h"

// The plain row loops are meant to be vectorised too; GCC does that at -O3 only.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("O3")
#endif

namespace graphics {

uint32_t fadeInCounter = 0, fadeOutCounter = 0, crossFadeCounter = 0;

FadeLoops fadeLoops = [] {
  __builtin_cpu_init();  // this runs among the static initialisers
  if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")) return FadeLoops::kAvx512;
  return __builtin_cpu_supports("avx2") ? FadeLoops::kAvx2 : FadeLoops::kSse2;
}();

namespace {

// Channel layout of one pixel format; the fade to black takes green as its top five bits.
struct Rgb565 {
  static constexpr int kRedShift = 11, kGreenBits = 6, kFadeGreenShift = 6;
  static constexpr unsigned kRedMask = 0xF800, kGreenMask = 0x7E0;
};
struct Rgb555 {
  static constexpr int kRedShift = 10, kGreenBits = 5, kFadeGreenShift = 5;
  static constexpr unsigned kRedMask = 0x7C00, kGreenMask = 0x3E0;
};

// The plain row loops: the row ends of the wide ones, and the whole rows when tests ask for them.
template <typename F>
void tintRow(const uint16_t* s, uint16_t* d, int32_t n, uint16_t R, uint16_t G, uint16_t B) {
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
void scaleRow(const uint16_t* s, uint16_t* d, int32_t n, uint16_t level) {
  for (int32_t c = 0; c < n; ++c) {
    uint16_t p = s[c];
    unsigned pr = ((p >> F::kRedShift) & 31) * level, pg = ((p & F::kGreenMask) >> 5) * level, pb = (p & 31) * level;
    d[c] = uint16_t(((pr >> 5) << F::kRedShift) | ((pg >> 5) << 5) | (pb >> 5));
  }
}

template <typename F>
void darkenRow(const uint16_t* s, uint16_t* d, int32_t n, uint16_t level) {
  for (int32_t c = 0; c < n; ++c) {
    uint16_t p = s[c];
    uint16_t r = uint16_t(p >> F::kRedShift) & 31, g = uint16_t(p >> F::kFadeGreenShift) & 31, b = p & 31;
    r = uint16_t(r - std::min(r, level));
    g = uint16_t(g - std::min(g, level));
    b = uint16_t(b - std::min(b, level));
    d[c] = uint16_t((r << F::kRedShift) | (g << F::kFadeGreenShift) | b);
  }
}

// a - (((a - b) x w) >> 8) per channel, for w = 16 k (k = 1..16), so each term is ((a - b) x k) >> 4.
// Blue: its own difference. Green: its parts are multiples of 32, so its term 2 k (ga - gb) / 32 is
// whole and equals gb + (ga - gb)(16 - k) / 16 taken from the other side. Red, on the whole
// values: split above blue, a = 32 ah + ba, the term is 2 k (ah - bh) plus blue's term, so the
// red bits are those of (a AND NOT 31) - 2 k (ah - bh) + the new blue, all modulo 2^16.
template <typename F>
uint16_t blend(uint16_t a, uint16_t b, int16_t k) {
  int16_t ba = int16_t(a & 31), blue = int16_t(ba - (int16_t(ba - (b & 31)) * k >> 4));
  int16_t ga = int16_t(a & F::kGreenMask), gb = int16_t(b & F::kGreenMask);
  uint16_t green = uint16_t(gb + (ga - gb) * (16 - k) / 16) & F::kGreenMask;
  uint16_t upper = uint16_t((a & ~31u) - uint16_t(int16_t((a >> 5) - (b >> 5)) * 2 * k));
  return uint16_t((uint16_t(upper + blue) & F::kRedMask) | green | blue);
}

template <typename F>
void crossFadeRow(const uint16_t* a, const uint16_t* b, uint16_t* d, int32_t n, int32_t parity, int16_t k) {
  for (int32_t c = parity; c < n; c += 2) d[c] = blend<F>(a[c], b[c], k);
}

// The wide row loops, built for SSE2 (8 pixels a register, which every x86-64 processor has),
// AVX2 (16) and AVX-512 (32).
namespace sse2 {
using V = uint16_t __attribute__((vector_size(16)));
using S = int16_t __attribute__((vector_size(16)));
using W = uint32_t __attribute__((vector_size(16)));
constexpr int32_t kLanes = 8;
inline V load(const uint16_t* p) { return (V)_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void store(uint16_t* p, V v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), (__m128i)v); }
inline V mulhiU(V a, V b) { return (V)_mm_mulhi_epu16((__m128i)a, (__m128i)b); }
inline V mulhiS(V a, V b) { return (V)_mm_mulhi_epi16((__m128i)a, (__m128i)b); }
inline V subsU(V a, V b) { return (V)_mm_subs_epu16((__m128i)a, (__m128i)b); }
// The lanes of one parity of v into p, the others kept.
template <int kParity>
void storeLanes(uint16_t* p, V v) {
  const V chosen = (V)(W{} + (kParity ? 0xFFFF0000u : 0xFFFFu));
  store(p, (load(p) & ~chosen) | (v & chosen));
}
#include "graphics/fade_rows.inc"
}  // namespace sse2

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif
namespace avx2 {
using V = uint16_t __attribute__((vector_size(32)));
using S = int16_t __attribute__((vector_size(32)));
using W = uint32_t __attribute__((vector_size(32)));
constexpr int32_t kLanes = 16;
inline V load(const uint16_t* p) { return (V)_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
inline void store(uint16_t* p, V v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), (__m256i)v); }
inline V mulhiU(V a, V b) { return (V)_mm256_mulhi_epu16((__m256i)a, (__m256i)b); }
inline V mulhiS(V a, V b) { return (V)_mm256_mulhi_epi16((__m256i)a, (__m256i)b); }
inline V subsU(V a, V b) { return (V)_mm256_subs_epu16((__m256i)a, (__m256i)b); }
// The lanes of one parity of v into p, the others kept.
template <int kParity>
void storeLanes(uint16_t* p, V v) {
  store(p, (V)_mm256_blend_epi16((__m256i)load(p), (__m256i)v, kParity ? 0xAA : 0x55));
}
#include "graphics/fade_rows.inc"
}  // namespace avx2
#if defined(__clang__)
#pragma clang attribute pop
#pragma clang attribute push(__attribute__((target("avx512f,avx512bw"))), apply_to = function)
#else
#pragma GCC pop_options
#pragma GCC push_options
#pragma GCC target("avx512f,avx512bw")
#endif
namespace avx512 {
using V = uint16_t __attribute__((vector_size(64)));
using S = int16_t __attribute__((vector_size(64)));
using W = uint32_t __attribute__((vector_size(64)));
constexpr int32_t kLanes = 32;
inline V load(const uint16_t* p) { return (V)_mm512_loadu_si512(p); }
inline void store(uint16_t* p, V v) { _mm512_storeu_si512(p, (__m512i)v); }
inline V mulhiU(V a, V b) { return (V)_mm512_mulhi_epu16((__m512i)a, (__m512i)b); }
inline V mulhiS(V a, V b) { return (V)_mm512_mulhi_epi16((__m512i)a, (__m512i)b); }
inline V subsU(V a, V b) { return (V)_mm512_subs_epu16((__m512i)a, (__m512i)b); }
// The lanes of one parity of v into p, by a masked store: the others are not touched.
template <int kParity>
void storeLanes(uint16_t* p, V v) {
  _mm512_mask_storeu_epi16(p, kParity ? 0xAAAAAAAAu : 0x55555555u, (__m512i)v);
}
#include "graphics/fade_rows.inc"
}  // namespace avx512
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

// One row: by the wide loops while whole registers remain, the rest plainly.
// wide(rows, count) runs the loop of rows and returns how many pixels it did; plain(first, count).
template <typename Wide, typename Plain>
void splitRow(int32_t n, Wide wide, Plain plain) {
  int32_t done = 0;
  if (fadeLoops == FadeLoops::kAvx512)
    done = wide(avx512::Rows{}, n);
  else if (fadeLoops == FadeLoops::kAvx2)
    done = wide(avx2::Rows{}, n);
  else if (fadeLoops == FadeLoops::kSse2)
    done = wide(sse2::Rows{}, n);
  plain(done, n - done);
}

template <typename F>
void tintArea(const uint16_t* source, uint16_t* dest, int32_t rows, int32_t columns, int red, int green, int blue) {
  const uint16_t R = uint16_t(unsigned(red) >> 3), G = uint16_t(unsigned(green) >> (8 - F::kGreenBits)),
                 B = uint16_t(unsigned(blue) >> 3);
  const bool inRange = R <= 31 && G < (1u << F::kGreenBits) && B <= 31;
  const uint16_t colour = uint16_t((R << F::kRedShift) | (G << 5) | B);
  for (int32_t r = 0; r < rows; ++r) {
    const uint16_t* s = source + int64_t(r) * 640;
    uint16_t* d = dest + int64_t(r) * 640;
    splitRow(
        columns, [&](auto wide, int32_t n) { return inRange ? wide.template tint<F>(s, d, n, colour) : 0; },
        [&](int32_t c, int32_t n) { tintRow<F>(s + c, d + c, n, R, G, B); });
  }
}

template <typename F>
void scaleArea(Area source, Area dest, int32_t rows, int32_t columns, unsigned level) {
  for (int32_t r = 0; r < rows; ++r) {
    const uint16_t* s = source.row(r);
    uint16_t* d = dest.row(r);
    splitRow(
        columns, [&](auto wide, int32_t n) { return wide.template scale<F>(s, d, n, level); },
        [&](int32_t c, int32_t n) { scaleRow<F>(s + c, d + c, n, uint16_t(level)); });
  }
}

template <typename F>
void darkenArea(Area source, Area dest, int32_t rows, int32_t columns, unsigned level) {
  for (int32_t r = 0; r < rows; ++r) {
    const uint16_t* s = source.row(r);
    uint16_t* d = dest.row(r);
    splitRow(
        columns, [&](auto wide, int32_t n) { return wide.template darken<F>(s, d, n, std::min(level, 31u)); },
        [&](int32_t c, int32_t n) { darkenRow<F>(s + c, d + c, n, uint16_t(level)); });
  }
}

template <typename F>
void crossFadeArea(Area from, Area to, Area dest, int32_t rows, int32_t columns, int pattern, unsigned phase,
                   int16_t k) {
  // Pattern 1: the column parity of the step; pattern 0: one corner of each 2 x 2 cell.
  int32_t firstRow = 0, rowStep = 1, parity = int32_t(phase & 1);
  if (pattern != 1) {
    static constexpr int32_t cellRow[4] = {0, 1, 1, 0}, cellColumn[4] = {0, 1, 0, 1};
    firstRow = cellRow[phase & 3];
    parity = cellColumn[phase & 3];
    rowStep = 2;
  }
  for (int32_t r = firstRow; r < rows; r += rowStep) {
    const uint16_t *a = from.row(r), *b = to.row(r);
    uint16_t* d = dest.row(r);
    // The wide loops do an even number of columns, so the parity holds for the rest.
    splitRow(
        columns,
        [&](auto wide, int32_t n) {
          return parity ? wide.template crossFade<F, 1>(a, b, d, n, k) : wide.template crossFade<F, 0>(a, b, d, n, k);
        },
        [&](int32_t c, int32_t n) { crossFadeRow<F>(a + c, b + c, d + c, n, parity, k); });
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
    tintArea<Rgb555>(source, dest, rows, columns, red, green, blue);
  else
    tintArea<Rgb565>(source, dest, rows, columns, red, green, blue);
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
  int32_t w = int32_t(std::min<uint32_t>(crossFadeCounter, 256));
  unsigned phase = crossFadeCounter >> 4;
  if (core::pixelDepth == 15)
    crossFadeArea<Rgb555>(from, to, dest, rows, columns, pattern, phase, int16_t(w >> 4));
  else
    crossFadeArea<Rgb565>(from, to, dest, rows, columns, pattern, phase, int16_t(w >> 4));
  return finishFade(crossFadeCounter, 304);
}

void resetFades() { fadeInCounter = fadeOutCounter = crossFadeCounter = 0; }

}  // namespace graphics
