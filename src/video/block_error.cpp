// The block difference in plain, SSE2 and AVX2 forms, and the areas' channel sums.
#include "video/block_error.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/work_pool.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
// Measures how far two square areas of 5-6-5 pixels differ and finds the first candidate under a
// limit, in plain and vector forms that give the same results; encoderSimdLevel picks the form at
// each call. PictureSums::build sums the channels of the 8 x 8 area at each position of a picture,
// and boundsAlong and closerAlong turn those sums into cheap lower bounds, which can rule an area
// out before a full comparison. build has to run before these two. The vector forms handle size 4
// apart and treat other sizes as 8.
#define VECTOR_FORMS 1
#define AVX2 __attribute__((target("avx2")))
#endif

namespace video {

// A result below limit is exact. Once the top half reaches limit the loop stops, and the part sum
// returned says no more than that the areas are too far apart. The vector forms stop at the same
// row, so their part sums agree.
uint32_t blockErrorPlain(const uint16_t* a, int as, const uint16_t* b, int bs, int size, uint32_t limit) {
  uint32_t e = 0;
  for (int r = 0; r < size; ++r) {
    if (r == size / 2 && e >= limit) break;
    for (int c = 0; c < size; ++c) {
      int p = a[r * as + c], q = b[r * bs + c];
      int dr = ((p >> 11) - (q >> 11)) * 8, dg = (((p >> 5) & 63) - ((q >> 5) & 63)) * 4,
          db = ((p & 31) - (q & 31)) * 8;
      // The steps bring the channels to one scale: a red difference of 1 adds 64, a green one of 1
      // adds 16.
      e += uint32_t(dr * dr + dg * dg + db * db);
    }
  }
  return e;
}

int firstBelowPlain(const uint16_t* a, int as, const uint16_t* const* candidates, int n, int bs, int size,
                    uint32_t limit, uint32_t& error) {
  for (int i = 0; i < n; ++i) {
    uint32_t e = blockErrorPlain(a, as, candidates[i], bs, size, limit);
    // error is written just on success; a result of n means that no candidate was below limit.
    if (e < limit) return error = e, i;
  }
  return n;
}

#ifdef VECTOR_FORMS
namespace {

// Eight or sixteen pixels of each area at once: the channels as 16-bit lanes (red and blue
// doubled), their differences' squares summed in pairs into 32-bit lanes. The red and blue
// squares count 4 times the green ones, and the total 16 times the sum (the steps of 8, 4, 8).
struct Channels {
  __m128i red, green, blue;
};
inline Channels channels(__m128i p) {
  const __m128i six = _mm_set1_epi16(63), five = _mm_set1_epi16(31);
  // Doubling makes a red difference of 1 into 2, which squares to 4; the factor of 16 in total
  // makes that 64, as in blockErrorPlain.
  return {_mm_slli_epi16(_mm_srli_epi16(p, 11), 1), _mm_and_si128(_mm_srli_epi16(p, 5), six),
          _mm_slli_epi16(_mm_and_si128(p, five), 1)};
}
inline __m128i squares(const Channels& a, __m128i q) {
  Channels b = channels(q);
  __m128i dr = _mm_sub_epi16(a.red, b.red), dg = _mm_sub_epi16(a.green, b.green);
  __m128i db = _mm_sub_epi16(a.blue, b.blue);
  return _mm_add_epi32(_mm_add_epi32(_mm_madd_epi16(dr, dr), _mm_madd_epi16(dg, dg)), _mm_madd_epi16(db, db));
}
inline __m128i squares(__m128i p, __m128i q) {
  return squares(channels(p), q);
}

inline uint32_t total(__m128i s) {
  // 0x4E swaps the two halves and 0xB1 the neighbours, so lane 0 ends with the whole sum: 1, 2, 3,
  // 4 become 4, 6, 4, 6 and then 10.
  s = _mm_add_epi32(s, _mm_shuffle_epi32(s, 0x4E));
  s = _mm_add_epi32(s, _mm_shuffle_epi32(s, 0xB1));
  return uint32_t(_mm_cvtsi128_si32(s)) * 16;
}

inline __m128i load(const uint16_t* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
// Two rows of four pixels.
inline __m128i load4(const uint16_t* p, int stride) {
  return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)),
                            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + stride)));
}

// A row of eight pixels, or two rows of four, at a time.
uint32_t blockErrorSse2(const uint16_t* a, int as, const uint16_t* b, int bs, int size, uint32_t limit) {
  if (size == 4) {
    __m128i s = squares(load4(a, as), load4(b, bs));
    uint32_t top = total(s);
    if (top >= limit) return top;
    return total(_mm_add_epi32(s, squares(load4(a + 2 * as, as), load4(b + 2 * bs, bs))));
  }
  __m128i s = _mm_setzero_si128();
  for (int r = 0; r < 4; ++r) s = _mm_add_epi32(s, squares(load(a + r * as), load(b + r * bs)));
  uint32_t top = total(s);
  if (top >= limit) return top;
  for (int r = 4; r < 8; ++r) s = _mm_add_epi32(s, squares(load(a + r * as), load(b + r * bs)));
  return total(s);
}

struct WideChannels {
  __m256i red, green, blue;
};
AVX2 inline WideChannels channels(__m256i p) {
  const __m256i six = _mm256_set1_epi16(63), five = _mm256_set1_epi16(31);
  return {_mm256_slli_epi16(_mm256_srli_epi16(p, 11), 1), _mm256_and_si256(_mm256_srli_epi16(p, 5), six),
          _mm256_slli_epi16(_mm256_and_si256(p, five), 1)};
}
AVX2 inline __m256i squares(const WideChannels& a, __m256i q) {
  WideChannels b = channels(q);
  __m256i dr = _mm256_sub_epi16(a.red, b.red), dg = _mm256_sub_epi16(a.green, b.green);
  __m256i db = _mm256_sub_epi16(a.blue, b.blue);
  return _mm256_add_epi32(_mm256_add_epi32(_mm256_madd_epi16(dr, dr), _mm256_madd_epi16(dg, dg)),
                          _mm256_madd_epi16(db, db));
}
AVX2 inline __m256i squares(__m256i p, __m256i q) {
  return squares(channels(p), q);
}

AVX2 inline uint32_t total(__m256i s) {
  return total(_mm_add_epi32(_mm256_castsi256_si128(s), _mm256_extracti128_si256(s, 1)));
}

// Two rows of eight pixels.
AVX2 inline __m256i load2(const uint16_t* p, int stride) {
  return _mm256_inserti128_si256(_mm256_castsi128_si256(load(p)), load(p + stride), 1);
}

// Two rows of eight pixels at a time; four pixels make too short a row for sixteen lanes, and
// 4 x 4 areas take the SSE2 form.
AVX2 uint32_t blockErrorAvx2(const uint16_t* a, int as, const uint16_t* b, int bs, int size, uint32_t limit) {
  if (size == 4) return blockErrorSse2(a, as, b, bs, size, limit);
  __m256i s = _mm256_add_epi32(squares(load2(a, as), load2(b, bs)),
                               squares(load2(a + 2 * as, as), load2(b + 2 * bs, bs)));
  uint32_t top = total(s);
  if (top >= limit) return top;
  s = _mm256_add_epi32(s, squares(load2(a + 4 * as, as), load2(b + 4 * bs, bs)));
  return total(_mm256_add_epi32(s, squares(load2(a + 6 * as, as), load2(b + 6 * bs, bs))));
}

// The first candidate below limit: a's channels taken once, each candidate's top half first.
int firstBelowSse2(const uint16_t* a, int as, const uint16_t* const* candidates, int n, int bs, int size,
                   uint32_t limit, uint32_t& error) {
  if (size == 4) {
    Channels top = channels(load4(a, as)), bottom = channels(load4(a + 2 * as, as));
    for (int i = 0; i < n; ++i) {
      const uint16_t* b = candidates[i];
      __m128i s = squares(top, load4(b, bs));
      if (total(s) >= limit) continue;
      uint32_t e = total(_mm_add_epi32(s, squares(bottom, load4(b + 2 * bs, bs))));
      if (e < limit) return error = e, i;
    }
    return n;
  }
  Channels rows[8];
  for (int r = 0; r < 8; ++r) rows[r] = channels(load(a + r * as));
  for (int i = 0; i < n; ++i) {
    const uint16_t* b = candidates[i];
    __m128i s = _mm_setzero_si128();
    for (int r = 0; r < 4; ++r) s = _mm_add_epi32(s, squares(rows[r], load(b + r * bs)));
    // Squares can only add to the sum, so a top half at limit rules the candidate out and its
    // bottom rows need not be loaded.
    if (total(s) >= limit) continue;
    for (int r = 4; r < 8; ++r) s = _mm_add_epi32(s, squares(rows[r], load(b + r * bs)));
    uint32_t e = total(s);
    if (e < limit) return error = e, i;
  }
  return n;
}

AVX2 int firstBelowAvx2(const uint16_t* a, int as, const uint16_t* const* candidates, int n, int bs, int size,
                        uint32_t limit, uint32_t& error) {
  if (size == 4) return firstBelowSse2(a, as, candidates, n, bs, size, limit, error);
  WideChannels rows[4];
  for (int r = 0; r < 4; ++r) rows[r] = channels(load2(a + 2 * r * as, as));
  for (int i = 0; i < n; ++i) {
    const uint16_t* b = candidates[i];
    __m256i s = _mm256_add_epi32(squares(rows[0], load2(b, bs)), squares(rows[1], load2(b + 2 * bs, bs)));
    if (total(s) >= limit) continue;
    s = _mm256_add_epi32(s, squares(rows[2], load2(b + 4 * bs, bs)));
    uint32_t e = total(_mm256_add_epi32(s, squares(rows[3], load2(b + 6 * bs, bs))));
    if (e < limit) return error = e, i;
  }
  return n;
}

// The squares of eight sums' differences from v, in 32-bit lanes.
AVX2 inline __m256i squaredFrom(const int16_t* p, int16_t v) {
  // The sums widen to 32 bits first: a green difference can reach 64 * 63 = 4032, whose square
  // does not fit 16 bits.
  __m256i d = _mm256_sub_epi32(_mm256_cvtepi16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))),
                               _mm256_set1_epi32(v));
  return _mm256_mullo_epi32(d, d);
}

// Eight bounds at a time; bit k of the result set when bound k < best.
AVX2 uint64_t boundsAvx2(const int16_t* red, const int16_t* green, const int16_t* blue, AreaSums own,
                         int count, uint32_t best, uint32_t* bounds) {
  // The comparison below is signed, so a best of UINT32_MAX would read as -1 and let no bound
  // through. The cap at INT32_MAX loses nothing, since a bound stays below 12 million.
  const __m256i limit = _mm256_set1_epi32(int32_t(std::min(best, uint32_t(INT32_MAX))));
  uint64_t mask = 0;
  int k = 0;
  for (; k + 8 <= count; k += 8) {
    // Over 64 pixels, the square of the summed differences is at most 64 times the sum of their
    // squares. The block error weighs the squares by 64, 16 and 64, so it is no less than the red
    // and blue sums' squared differences plus a quarter of the green one. Rounding the quarter
    // down keeps this a lower bound.
    __m256i bound =
        _mm256_add_epi32(_mm256_add_epi32(squaredFrom(red + k, own.red), squaredFrom(blue + k, own.blue)),
                         _mm256_srli_epi32(squaredFrom(green + k, own.green), 2));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(bounds + k), bound);
    // The sign bits of the eight comparisons become bits k to k + 7; the mask has room for 64
    // positions.
    mask |= uint64_t(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpgt_epi32(limit, bound)))) << k;
  }
  for (; k < count; ++k)
    if ((bounds[k] = errorBound(own, {red[k], green[k], blue[k]})) < best) mask |= uint64_t(1) << k;
  return mask;
}

}  // namespace

int encoderSimdSupported() {
  // SSE2 belongs to every x86-64 processor, so 1 is the least here.
  return __builtin_cpu_supports("avx2") ? 2 : 1;
}

uint32_t blockError(const uint16_t* a, int as, const uint16_t* b, int bs, int size, uint32_t limit) {
  if (encoderSimdLevel >= 2) return blockErrorAvx2(a, as, b, bs, size, limit);
  if (encoderSimdLevel == 1) return blockErrorSse2(a, as, b, bs, size, limit);
  return blockErrorPlain(a, as, b, bs, size, limit);
}

int firstBelow(const uint16_t* a, int as, const uint16_t* const* candidates, int n, int bs, int size,
               uint32_t limit, uint32_t& error) {
  if (encoderSimdLevel >= 2) return firstBelowAvx2(a, as, candidates, n, bs, size, limit, error);
  if (encoderSimdLevel == 1) return firstBelowSse2(a, as, candidates, n, bs, size, limit, error);
  return firstBelowPlain(a, as, candidates, n, bs, size, limit, error);
}
#else
int encoderSimdSupported() {
  return 0;
}
uint32_t blockError(const uint16_t* a, int as, const uint16_t* b, int bs, int size, uint32_t limit) {
  return blockErrorPlain(a, as, b, bs, size, limit);
}
int firstBelow(const uint16_t* a, int as, const uint16_t* const* candidates, int n, int bs, int size,
               uint32_t limit, uint32_t& error) {
  return firstBelowPlain(a, as, candidates, n, bs, size, limit, error);
}
#endif

// Set during start-up; before that it is 0, which selects the plain forms. A value above what
// encoderSimdSupported gives would run instructions the processor lacks.
int encoderSimdLevel = encoderSimdSupported();

// Each sum fits 16 bits: 64 pixels of at most 63 make 4032.
AreaSums areaSums(const uint16_t* area, int stride) {
  int r = 0, g = 0, b = 0;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      uint16_t p = area[y * stride + x];
      r += p >> 11;
      g += (p >> 5) & 63;
      b += p & 31;
    }
  return {int16_t(r), int16_t(g), int16_t(b)};
}

namespace {
uint64_t bounds(const int16_t* red, const int16_t* green, const int16_t* blue, AreaSums own, int count,
                uint32_t best, uint32_t* out) {
#ifdef VECTOR_FORMS
  if (encoderSimdLevel >= 2) return boundsAvx2(red, green, blue, own, count, best, out);
#endif
  // Level 1 also comes here, since the bounds have no SSE2 form.
  uint64_t mask = 0;
  for (int k = 0; k < count; ++k)
    if ((out[k] = errorBound(own, {red[k], green[k], blue[k]})) < best) mask |= uint64_t(1) << k;
  return mask;
}
}  // namespace

void PictureSums::boundsAlong(AreaSums own, int x, int y, int count, uint32_t* out) const {
  size_t at = size_t(y) * size_t(width_) + size_t(x);
  // With best 0 no unsigned bound is lower, so the mask stays empty and the bounds in out are the
  // result.
  bounds(&all_.red[at], &all_.green[at], &all_.blue[at], own, count, 0, out);
}

uint64_t PictureSums::closerAlong(AreaSums own, int x, int y, int count, uint32_t best, uint32_t* out) const {
  // x and y are picture positions in steps of 4, and count counts such steps: in a picture 640
  // wide, x 12 and y 8 give entry 2 * 160 + 3 = 323.
  size_t at = size_t(y / 4) * size_t(width_ / 4) + size_t(x / 4);
  return bounds(&fourth_.red[at], &fourth_.green[at], &fourth_.blue[at], own, count, best, out);
}

namespace {

// Eight 16-bit lanes, for the sums' rows.
using Lanes = int16_t __attribute__((vector_size(16)));
using Pixels = uint16_t __attribute__((vector_size(16)));
// Going through memcpy allows unaligned addresses, which the column loads at x + k need.
Lanes loadLanes(const void* p) {
  Lanes v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
void storeLanes(void* p, Lanes v) {
  std::memcpy(p, &v, sizeof v);
}

}  // namespace

void PictureSums::build(const uint16_t* picture, int width, int height, int threads) {
  width_ = width;
  // An area of 8 rows fits at height - 7 places, 473 for a height of 480; the height must be at
  // least 8.
  int rows = height - 7;
  for (auto* plane : {&all_.red, &all_.green, &all_.blue}) plane->resize(size_t(width) * size_t(rows));
  // Bands of rows of positions: the columns' sums over eight picture rows, moved down a row at a
  // time (eight columns at once, the picture's width rounded up), and along each row the sums of
  // eight neighbouring columns.
  constexpr int band = 16;
  int padded = (width + 7) / 8 * 8;
  // Each band keeps its own column sums and writes its own rows of positions, so the bands can run
  // in any order or at once.
  platform::parallelFor((rows + band - 1) / band, threads, [&](int b) {
    std::vector<int16_t> column[3];
    for (auto& c : column) c.assign(size_t(padded + 8), 0);
    std::vector<uint16_t> line(static_cast<size_t>(padded), 0);
    auto add = [&](int y, bool remove) {
      // The row goes through a zero-padded buffer so that the last load of eight stays inside it:
      // a width of 644 is padded to 648.
      std::memcpy(line.data(), picture + size_t(y) * size_t(width), size_t(width) * 2);
      for (int x = 0; x < padded; x += 8) {
        // Unsigned lanes make the shift bring in zeros; in signed ones a red of 16 or more would
        // turn negative.
        Pixels p = Pixels(loadLanes(&line[size_t(x)]));
        Lanes channel[3] = {Lanes(p >> 11), Lanes((p >> 5) & 63), Lanes(p & 31)};
        for (int c = 0; c < 3; ++c) {
          Lanes sum = loadLanes(&column[c][size_t(x)]);
          storeLanes(&column[c][size_t(x)], remove ? sum - channel[c] : sum + channel[c]);
        }
      }
    };
    int first = b * band, last = std::min(rows, first + band);
    // Seven rows go in beforehand. Each turn of the loop below adds the eighth, y + 7, and takes
    // row y out at its end, so the columns cover rows y to y + 7 while they are read.
    for (int k = 0; k < 7; ++k) add(first + k, false);
    int16_t* out[3] = {all_.red.data(), all_.green.data(), all_.blue.data()};
    for (int y = first; y < last; ++y) {
      add(y + 7, false);
      size_t at = size_t(y) * size_t(width);
      for (int c = 0; c < 3; ++c) {
        const int16_t* col = column[c].data();
        int x = 0;
        // Eight positions need columns x to x + 14, so this limit keeps the loads within the
        // picture's width; the positions left over are summed singly below.
        for (; x + 8 <= width - 7; x += 8) {
          Lanes sum = loadLanes(col + x);
          // Lane j gathers columns x + j to x + j + 7, the eight of position x + j.
          for (int k = 1; k < 8; ++k) sum += loadLanes(col + x + k);
          storeLanes(out[c] + at + size_t(x), sum);
        }
        for (; x <= width - 8; ++x) {
          int sum = 0;
          for (int k = 0; k < 8; ++k) sum += col[x + k];
          out[c][at + size_t(x)] = int16_t(sum);
        }
      }
      add(y, true);
    }
  });
  // A row keeps width / 4 entries to match the index in closerAlong, though the last area may not
  // fit: a width of 640 has 160 entries but 159 positions, and the spare entry stays 0.
  size_t across = size_t(width / 4), down = size_t((height - 8) / 4 + 1);
  for (auto* plane : {&fourth_.red, &fourth_.green, &fourth_.blue}) plane->assign(across * down, 0);
  for (size_t j = 0; j < down; ++j)
    for (size_t i = 0; 4 * i + 8 <= size_t(width); ++i) {
      AreaSums a = at(int(4 * i), int(4 * j));
      fourth_.red[j * across + i] = a.red;
      fourth_.green[j * across + i] = a.green;
      fourth_.blue[j * across + i] = a.blue;
    }
}

}  // namespace video
