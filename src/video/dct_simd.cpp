// Eight-lane (AVX2) inverse DCT and sixteen-pixel colour conversion of DCT blocks.
#include "video/dct_simd.h"

#include "video/dct_block.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>

// Turns the coefficients of a DCT block into samples in place, and three such planes of 64 samples
// into 64 16-bit pixels. The target attributes give AVX2 to the marked functions alone, so a
// caller asks avx2Available() before it enters them. The transform keeps one row of eight 32-bit
// values in each register: columns() holds the arithmetic, and rows() reuses it between two
// transposes. The conversion uses sixteen 16-bit lanes and hands the block to the plain form when
// values are too large for them. Other compilers and processors get stubs.
#define AVX2 __attribute__((target("avx2,tune=haswell")))
#define AVX2_INLINE __attribute__((target("avx2,tune=haswell"), always_inline)) inline

namespace video {

namespace {

AVX2_INLINE __m256i add(__m256i a, __m256i b) { return _mm256_add_epi32(a, b); }
AVX2_INLINE __m256i sub(__m256i a, __m256i b) { return _mm256_sub_epi32(a, b); }
AVX2_INLINE __m256i times3(__m256i a) { return add(a, _mm256_slli_epi32(a, 1)); }

// The 1-D transform of all eight columns at once: x[r] holds row r. The constant products as
// shifts and adds, which give the same 32-bit results.
AVX2_INLINE void columns(__m256i* x) {
  // Rows 0, 2, 4 and 6 make the even part e0 to e3, rows 1, 3, 5 and 7 the odd part; the last
  // eight lines add and subtract the two.
  __m256i a = add(x[2], x[6]);
  __m256i b = sub(_mm256_srai_epi32(times3(sub(x[2], x[6])), 1), a);
  __m256i c = add(x[0], x[4]), d = sub(x[0], x[4]);
  __m256i e0 = add(c, a), e3 = sub(c, a), e1 = add(d, b), e2 = sub(d, b);
  __m256i z13 = add(x[5], x[3]), z10 = sub(x[5], x[3]), z11 = add(x[1], x[7]), z12 = sub(x[1], x[7]);
  __m256i o7 = add(z11, z13);
  // The shift follows the multiplication and rounds down: a difference of 3 gives 9 >> 1 = 4, and
  // -3 gives -9 >> 1 = -5. Shifting first would change low bits of the result.
  __m256i o11 = _mm256_srai_epi32(times3(sub(z11, z13)), 1);
  __m256i s = add(z10, z12);
  __m256i f = sub(_mm256_slli_epi32(s, 5), _mm256_slli_epi32(s, 1));                         // 30 s
  __m256i o10 = _mm256_srai_epi32(sub(add(_mm256_slli_epi32(z12, 4), z12), f), 4);          // 17 z12 - f
  __m256i o12 = _mm256_srai_epi32(sub(f, add(_mm256_slli_epi32(z10, 5), _mm256_slli_epi32(z10, 3))), 4);  // f - 40 z10
  // Each of these odd terms needs the one before it, so o6, o5, o4 is a fixed order.
  __m256i o6 = sub(o12, o7), o5 = sub(o11, o6), o4 = add(o10, o5);
  x[0] = add(e0, o7);
  x[7] = sub(e0, o7);
  x[1] = add(e1, o6);
  x[6] = sub(e1, o6);
  x[2] = add(e2, o5);
  x[5] = sub(e2, o5);
  x[3] = sub(e3, o4);
  x[4] = add(e3, o4);
}

AVX2_INLINE void transpose(__m256i* r) {
  // The unpack instructions work inside each 128-bit half, so the first two loops transpose 4 x 4
  // quarters; the last one joins the low halves into r[i] and the high halves into r[i + 4].
  __m256i t[8], u[8];
#pragma GCC unroll 8
  for (int i = 0; i < 8; i += 2) {
    t[i] = _mm256_unpacklo_epi32(r[i], r[i + 1]);
    t[i + 1] = _mm256_unpackhi_epi32(r[i], r[i + 1]);
  }
#pragma GCC unroll 8
  for (int i = 0; i < 8; i += 4) {
    u[i] = _mm256_unpacklo_epi64(t[i], t[i + 2]);
    u[i + 1] = _mm256_unpackhi_epi64(t[i], t[i + 2]);
    u[i + 2] = _mm256_unpacklo_epi64(t[i + 1], t[i + 3]);
    u[i + 3] = _mm256_unpackhi_epi64(t[i + 1], t[i + 3]);
  }
#pragma GCC unroll 8
  for (int i = 0; i < 4; ++i) {
    r[i] = _mm256_permute2x128_si256(u[i], u[i + 4], 0x20);
    r[i + 4] = _mm256_permute2x128_si256(u[i], u[i + 4], 0x31);
  }
}

AVX2_INLINE void rows(__m256i* x) {
  transpose(x);
  columns(x);
  transpose(x);
}

}  // namespace

bool avx2Available() { return __builtin_cpu_supports("avx2"); }

// The steps of the plain transform; lines of zeros transform to zeros, so all eight lines of a
// pass are transformed where the plain form picks some.
AVX2 void inverseDctAvx2(int32_t* b, uint32_t mask) {
  __m256i x[8];
  // With row 0 and column 0 alone marked, b[0] is the one coefficient, and both passes would just
  // copy it to all 64 places.
  if (mask == 0x101) {
    __m256i dc = _mm256_set1_epi32(b[0]);
    for (int r = 0; r < 8; ++r) _mm256_storeu_si256(reinterpret_cast<__m256i*>(b + 8 * r), dc);
    return;
  }
  // Row by row, written out: a loop here becomes a block copy through memory.
  auto row = [b](int r) AVX2 { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + 8 * r)); };
  x[0] = row(0), x[1] = row(1), x[2] = row(2), x[3] = row(3), x[4] = row(4), x[5] = row(5), x[6] = row(6), x[7] = row(7);
  uint32_t rowSet = (mask >> 8) & 255, colSet = mask & 255;
  // The shifts round, so the order of the passes affects the low bits. The comparison is signed: a
  // rowSet of 0x83 counts as -125, below a colSet of 1, and the rows go first.
  if (int8_t(rowSet) >= int8_t(colSet)) {
    columns(x);
    // Just column 0 held coefficients, so after the column pass each row has a single value in
    // lane 0, which its transform would repeat eight times.
    if (colSet == 1) {
#pragma GCC unroll 8
      for (int r = 0; r < 8; ++r) x[r] = _mm256_permutevar8x32_epi32(x[r], _mm256_setzero_si256());
    } else {
      rows(x);
    }
  } else {
    rows(x);
    // After the row pass only row 0 can be nonzero, and the column pass would copy it downwards.
    if (rowSet == 1) {
#pragma GCC unroll 8
      for (int r = 1; r < 8; ++r) x[r] = x[0];
    } else {
      columns(x);
    }
  }
#pragma GCC unroll 8
  for (int r = 0; r < 8; ++r) _mm256_storeu_si256(reinterpret_cast<__m256i*>(b + 8 * r), x[r]);
}

// Sixteen pixels at a time, as the SSE2 form does eight.
AVX2 bool convertColoursAvx2(const int32_t* y, const int32_t* u, const int32_t* v, uint16_t* out, bool rgb555) {
  // Within these limits the 16-bit sums below cannot overflow; the largest, 2000 * 16 + 8, is
  // 32008. Larger inputs saturate when packed and so still exceed the limit.
  const __m256i limit = _mm256_set1_epi16(2000), negLimit = _mm256_set1_epi16(-2000), zero = _mm256_setzero_si256();
  __m256i big = zero, lo = zero, hi = zero;
  for (int i = 0; i < 64; i += 16) {
    auto load16 = [i](const int32_t* p, int shift) AVX2 {
      __m256i a = _mm256_srai_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i)), shift);
      __m256i b = _mm256_srai_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i + 8)), shift);
      return _mm256_permute4x64_epi64(_mm256_packs_epi32(a, b), 0xD8);  // back into order
    };
    __m256i ys = load16(y, 4), u3 = load16(u, 3), vs = load16(v, 4);
    auto outside = [&](__m256i t) AVX2 {
      return _mm256_or_si256(_mm256_cmpgt_epi16(t, limit), _mm256_cmpgt_epi16(negLimit, t));
    };
    big = _mm256_or_si256(big, _mm256_or_si256(outside(ys), _mm256_or_si256(outside(u3), outside(vs))));
    __m256i luma = _mm256_add_epi16(ys, _mm256_set1_epi16(128));
    __m256i xv = _mm256_add_epi16(_mm256_slli_epi16(vs, 4), _mm256_set1_epi16(8));
    // This is xv / 10 rounded towards zero: the sign term adds 1 for negatives. For vs = 10, xv is
    // 168 and tv 16; for vs = -10, xv is -152 and tv -15.
    __m256i tv = _mm256_sub_epi16(_mm256_srai_epi16(_mm256_mulhi_epi16(xv, _mm256_set1_epi16(26215)), 2),
                                  _mm256_srai_epi16(xv, 15));
    __m256i u4 = _mm256_srai_epi16(u3, 1);
    // In the same way, u4 / 3 rounded towards zero.
    __m256i tu = _mm256_sub_epi16(_mm256_mulhi_epi16(u4, _mm256_set1_epi16(21846)), _mm256_srai_epi16(u4, 15));
    __m256i ri = _mm256_srai_epi16(_mm256_add_epi16(luma, tv), 2);
    __m256i gi = _mm256_srai_epi16(_mm256_sub_epi16(_mm256_sub_epi16(luma, _mm256_srai_epi16(tv, 1)), tu), 2);
    __m256i bi = _mm256_srai_epi16(_mm256_add_epi16(luma, u3), 2);
    // The extremes are taken before clamping, since the clamped pixels no longer show how far a
    // value strayed.
    lo = _mm256_min_epi16(lo, _mm256_min_epi16(ri, _mm256_min_epi16(gi, bi)));
    hi = _mm256_max_epi16(hi, _mm256_max_epi16(ri, _mm256_max_epi16(gi, bi)));
    auto clamp = [zero](__m256i a, int top) AVX2 {
      return _mm256_max_epi16(_mm256_min_epi16(a, _mm256_set1_epi16(int16_t(top))), zero);
    };
    __m256i r5 = clamp(_mm256_srai_epi16(ri, 1), 31), b5 = clamp(_mm256_srai_epi16(bi, 1), 31);
    __m256i px = rgb555 ? _mm256_or_si256(_mm256_slli_epi16(r5, 10), _mm256_slli_epi16(clamp(_mm256_srai_epi16(gi, 1), 30), 5))
                        : _mm256_or_si256(_mm256_slli_epi16(r5, 11), _mm256_slli_epi16(clamp(gi, 62), 5));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_or_si256(px, b5));
  }
  // One lane over the limit sends all 64 pixels to the plain form, which overwrites those stored
  // above.
  if (_mm256_movemask_epi8(big)) return convertColoursPlain(y, u, v, out, 64);
  // False means that some component lay outside -64..127; the clamped pixels are in out all the
  // same.
  __m256i bad = _mm256_or_si256(_mm256_cmpgt_epi16(_mm256_set1_epi16(-64), lo), _mm256_cmpgt_epi16(hi, _mm256_set1_epi16(127)));
  return _mm256_movemask_epi8(bad) == 0;
}

}  // namespace video

#else

namespace video {
// With false here, callers have no reason to enter the two stubs below, which leave their buffers
// untouched.
bool avx2Available() { return false; }
void inverseDctAvx2(int32_t*, uint32_t) {}
bool convertColoursAvx2(const int32_t*, const int32_t*, const int32_t*, uint16_t*, bool) { return false; }
}  // namespace video

#endif
