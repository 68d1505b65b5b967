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

bool fadesUseAvx2 = [] {
  __builtin_cpu_init();  // this runs among the static initialisers
  return __builtin_cpu_supports("avx2") != 0;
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

// The plain row loops: the baseline path, and the row ends of the wide one.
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

// The wide rows: 16 pixels a register, the same arithmetic as above in 16-bit lanes; each returns
// how many leading pixels it did, the plain loop does the rest.
#define ZORVAT_AVX2 __attribute__((target("avx2")))

ZORVAT_AVX2 inline __m256i load16(const uint16_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
ZORVAT_AVX2 inline void store16(uint16_t* p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
ZORVAT_AVX2 inline __m256i splat(unsigned x) { return _mm256_set1_epi16(int16_t(x)); }

// Half-way toward the colour q, all channels at once: (p AND q) + ((p XOR q) >> 1) per channel,
// the bits shifted across a channel boundary cleared. Exact while each channel of q is within
// its range, as (c + C) >> 1 then never needs the limit.
template <typename F>
ZORVAT_AVX2 int32_t tintRowAvx2(const uint16_t* s, uint16_t* d, int32_t n, uint16_t q) {
  constexpr unsigned carried = (1u << (F::kRedShift - 1)) | (1u << 4) | (1u << (F::kRedShift + 4));
  const __m256i colour = splat(q), keep = splat(~carried & 0xFFFF);
  int32_t c = 0;
  for (; c + 16 <= n; c += 16) {
    __m256i p = load16(s + c);
    __m256i half = _mm256_and_si256(_mm256_srli_epi16(_mm256_xor_si256(p, colour), 1), keep);
    store16(d + c, _mm256_add_epi16(_mm256_and_si256(p, colour), half));
  }
  return c;
}

// (c x level) >> 5 on each channel where it stands: the high half of the product with
// level << 11 is c x level shifted to the channel's place, whose bits below it are dropped.
// Level 32 keeps the channels.
template <typename F>
ZORVAT_AVX2 int32_t scaleRowAvx2(const uint16_t* s, uint16_t* d, int32_t n, unsigned level) {
  int32_t c = 0;
  if (level == 32) {  // the channels as they are
    const __m256i channels = splat(F::kRedMask | F::kGreenMask | 31);
    for (; c + 16 <= n; c += 16) store16(d + c, _mm256_and_si256(load16(s + c), channels));
    return c;
  }
  const __m256i factor = splat(level << 11), red = splat(F::kRedMask), green = splat(F::kGreenMask),
                blue = splat(31);
  for (; c + 16 <= n; c += 16) {
    __m256i p = load16(s + c);
    __m256i r = _mm256_and_si256(_mm256_mulhi_epu16(_mm256_and_si256(p, red), factor), red);
    __m256i g = _mm256_and_si256(_mm256_mulhi_epu16(_mm256_and_si256(p, green), factor), green);
    __m256i b = _mm256_mulhi_epu16(_mm256_and_si256(p, blue), factor);
    store16(d + c, _mm256_or_si256(_mm256_or_si256(r, g), b));
  }
  return c;
}

// c - min(c, level) is the saturating difference, taken on each channel where it stands.
// level <= 31, which gives the same as 32 on 5-bit channels.
template <typename F>
ZORVAT_AVX2 int32_t darkenRowAvx2(const uint16_t* s, uint16_t* d, int32_t n, unsigned level) {
  constexpr unsigned greenMask = 31u << F::kFadeGreenShift;
  const __m256i red = splat(F::kRedMask), green = splat(greenMask), blue = splat(31),
                redLevel = splat(level << F::kRedShift), greenLevel = splat(level << F::kFadeGreenShift),
                blueLevel = splat(level);
  int32_t c = 0;
  for (; c + 16 <= n; c += 16) {
    __m256i p = load16(s + c);
    __m256i r = _mm256_subs_epu16(_mm256_and_si256(p, red), redLevel);
    __m256i g = _mm256_subs_epu16(_mm256_and_si256(p, green), greenLevel);
    __m256i b = _mm256_subs_epu16(_mm256_and_si256(p, blue), blueLevel);
    store16(d + c, _mm256_or_si256(_mm256_or_si256(r, g), b));
  }
  return c;
}

// blend above on 16 pixel pairs.
template <typename F>
ZORVAT_AVX2 __m256i blendAvx2(__m256i a, __m256i b, int16_t k) {
  const __m256i blueMask = splat(31);
  __m256i ba = _mm256_and_si256(a, blueMask);
  __m256i blueTerm = _mm256_srai_epi16(_mm256_mullo_epi16(_mm256_sub_epi16(ba, _mm256_and_si256(b, blueMask)), splat(k)), 4);
  __m256i blue = _mm256_sub_epi16(ba, blueTerm);
  // (ga - gb)(16 - k) / 16 = 2 x high half of (ga - gb) x ((16 - k) << 11), exact as ga - gb is a multiple of 32.
  const __m256i greenMask = splat(F::kGreenMask);
  __m256i gb = _mm256_and_si256(b, greenMask);
  __m256i gTerm = _mm256_mulhi_epi16(_mm256_sub_epi16(_mm256_and_si256(a, greenMask), gb), splat(unsigned(16 - k) << 11));
  __m256i green = _mm256_and_si256(_mm256_add_epi16(gb, _mm256_add_epi16(gTerm, gTerm)), greenMask);
  __m256i high = _mm256_sub_epi16(_mm256_srli_epi16(a, 5), _mm256_srli_epi16(b, 5));
  __m256i upper = _mm256_sub_epi16(_mm256_andnot_si256(blueMask, a), _mm256_mullo_epi16(high, splat(unsigned(2 * k))));
  __m256i red = _mm256_and_si256(_mm256_add_epi16(upper, blue), splat(F::kRedMask));
  return _mm256_or_si256(_mm256_or_si256(red, green), blue);
}

template <int kParity>
ZORVAT_AVX2 __m256i packChosen(const uint16_t* p) {
  __m256i lo = load16(p), hi = load16(p + 16);
  return kParity ? _mm256_blend_epi16(_mm256_srli_epi32(lo, 16), hi, 0xAA)
                 : _mm256_blend_epi16(lo, _mm256_slli_epi32(hi, 16), 0xAA);
}

// The pixels of one column parity, 32 columns at a time: the chosen halves of the 32-bit pairs of
// two registers are packed into one, blended, and put back, so only they are computed.
template <typename F, int kParity>
ZORVAT_AVX2 int32_t crossFadeRowAvx2(const uint16_t* a, const uint16_t* b, uint16_t* d, int32_t n, int16_t k) {
  constexpr int kChosen = kParity ? 0xAA : 0x55;
  int32_t c = 0;
  for (; c + 32 <= n; c += 32) {
    __m256i mixed = blendAvx2<F>(packChosen<kParity>(a + c), packChosen<kParity>(b + c), k);
    __m256i lo = kParity ? _mm256_slli_epi32(mixed, 16) : mixed, hi = kParity ? mixed : _mm256_srli_epi32(mixed, 16);
    store16(d + c, _mm256_blend_epi16(load16(d + c), lo, kChosen));
    store16(d + c + 16, _mm256_blend_epi16(load16(d + c + 16), hi, kChosen));
  }
  return c;
}

// One row: by the wide loop while whole registers remain, the rest plainly.
// wide(first, count) returns how many pixels it did; plain(first, count).
template <typename Wide, typename Plain>
void splitRow(int32_t n, Wide wide, Plain plain) {
  int32_t done = fadesUseAvx2 ? wide(0, n) : 0;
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
        columns, [&](int32_t c, int32_t n) { return inRange ? tintRowAvx2<F>(s + c, d + c, n, colour) : 0; },
        [&](int32_t c, int32_t n) { tintRow<F>(s + c, d + c, n, R, G, B); });
  }
}

template <typename F>
void scaleArea(Area source, Area dest, int32_t rows, int32_t columns, unsigned level) {
  for (int32_t r = 0; r < rows; ++r) {
    const uint16_t* s = source.row(r);
    uint16_t* d = dest.row(r);
    splitRow(
        columns, [&](int32_t c, int32_t n) { return scaleRowAvx2<F>(s + c, d + c, n, level); },
        [&](int32_t c, int32_t n) { scaleRow<F>(s + c, d + c, n, uint16_t(level)); });
  }
}

template <typename F>
void darkenArea(Area source, Area dest, int32_t rows, int32_t columns, unsigned level) {
  for (int32_t r = 0; r < rows; ++r) {
    const uint16_t* s = source.row(r);
    uint16_t* d = dest.row(r);
    splitRow(
        columns, [&](int32_t c, int32_t n) { return darkenRowAvx2<F>(s + c, d + c, n, std::min(level, 31u)); },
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
    // The parity counted from the start of a part of the row.
    auto partParity = [parity](int32_t c) { return (parity ^ c) & 1; };
    splitRow(
        columns,
        [&](int32_t c, int32_t n) {
          return partParity(c) ? crossFadeRowAvx2<F, 1>(a + c, b + c, d + c, n, k)
                               : crossFadeRowAvx2<F, 0>(a + c, b + c, d + c, n, k);
        },
        [&](int32_t c, int32_t n) { crossFadeRow<F>(a + c, b + c, d + c, n, partParity(c), k); });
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
