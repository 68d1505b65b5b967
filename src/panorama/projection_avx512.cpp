// The block renderer a whole block line at a time with the AVX-512 gather: the same integer steps
// as the plain renderer, for grids inside the picture. Built for x86 only; used where the
// processor has it.
#include "panorama/block_steps.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

namespace panorama {

bool haveAvx512() {
  static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                          __builtin_cpu_supports("avx512vl");
  return has;
}

// The all-lanes masked forms below stand for the plain intrinsics, whose unused source operand
// the compiler's headers leave undefined (and warn about).
__attribute__((target("avx512f,avx512bw,avx512vl"))) void projectViewAvx512(const uint16_t* panorama,
                                                                             uint16_t* dest) {
  constexpr __mmask16 all = 0xFFFF;
  const __m512i lanes = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  const __m512i rowMask = _mm512_set1_epi32(0x1FF800);
  const __m512i zero = _mm512_setzero_si512();
  // Each gathered 32-bit word holds the pixel in its low half; the high half is the next pixel,
  // which exists because the grid keeps every row below the last.
  const int* base = reinterpret_cast<const int*>(panorama);
  for (int by = 0; by < 30; ++by)
    for (int bx = 0; bx < 40; ++bx) {
      BlockSteps b(viewGrid[by][bx], viewGrid[by][bx + 1], viewGrid[by + 1][bx], viewGrid[by + 1][bx + 1]);
      uint16_t* out = dest + by * 16 * 640 + bx * 16;
      // Lane k holds pixel k's offset from the line's first pixel: k du and k sv, moved on
      // each line by k times the steps' own changes (the same sums, modulo 2^32).
      __m512i du = _mm512_mullo_epi32(_mm512_set1_epi32(static_cast<int>(b.lineDu())), lanes);
      __m512i sv = _mm512_mullo_epi32(_mm512_set1_epi32(static_cast<int>(b.sv)), lanes);
      const __m512i ddu = _mm512_mullo_epi32(_mm512_set1_epi32(static_cast<int>(b.dsu << 5)), lanes);
      const __m512i dsv = _mm512_mullo_epi32(_mm512_set1_epi32(static_cast<int>(b.dsv)), lanes);
      for (int line = 0; line < 16; ++line, out += 640) {
        const __m512i u = _mm512_add_epi32(_mm512_set1_epi32(static_cast<int>(b.lineU())), du);
        const __m512i v = _mm512_add_epi32(_mm512_set1_epi32(static_cast<int>(b.lineV())), sv);
        const __m512i i = _mm512_or_si512(_mm512_maskz_srli_epi32(all, u, 21), _mm512_and_si512(v, rowMask));
        const __m512i p = _mm512_mask_i32gather_epi32(zero, all, i, base, 2);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm512_maskz_cvtepi32_epi16(all, p));
        b.nextLine();
        du = _mm512_add_epi32(du, ddu);
        sv = _mm512_add_epi32(sv, dsv);
      }
    }
}

}  // namespace panorama

#endif
