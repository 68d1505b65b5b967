// The block renderer sixteen pixels at a time with the AVX2 gather: the same integer steps as the
// plain renderer, for grids inside the picture. Built for x86 only; used where the processor has it.
#include "panorama/block_steps.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

namespace panorama {

bool haveAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

__attribute__((target("avx2"))) void projectViewAvx2(const uint16_t* panorama, uint16_t* dest) {
  const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  const __m256i rowMask = _mm256_set1_epi32(0x1FF800);
  const __m256i low16 = _mm256_set1_epi32(0xFFFF);
  // Each gathered 32-bit word holds the pixel in its low half; the high half is the next pixel,
  // which exists because the grid keeps every row below the last.
  const int* base = reinterpret_cast<const int*>(panorama);
  for (int by = 0; by < 30; ++by)
    for (int bx = 0; bx < 40; ++bx) {
      BlockSteps b(viewGrid[by][bx], viewGrid[by][bx + 1], viewGrid[by + 1][bx], viewGrid[by + 1][bx + 1]);
      uint16_t* out = dest + by * 16 * 640 + bx * 16;
      // Lane k holds pixel k's offset from the line's first pixel: k du and k sv, moved on
      // each line by k times the steps' own changes (the same sums, modulo 2^32).
      __m256i du = _mm256_mullo_epi32(_mm256_set1_epi32(static_cast<int>(b.lineDu())), lanes);
      __m256i ddu = _mm256_mullo_epi32(_mm256_set1_epi32(static_cast<int>(b.dsu << 5)), lanes);
      __m256i sv = _mm256_mullo_epi32(_mm256_set1_epi32(static_cast<int>(b.sv)), lanes);
      __m256i dsv = _mm256_mullo_epi32(_mm256_set1_epi32(static_cast<int>(b.dsv)), lanes);
      for (int line = 0; line < 16; ++line, out += 640) {
        __m256i u = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(b.lineU())), du);
        __m256i v = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(b.lineV())), sv);
        __m256i u8 = _mm256_add_epi32(u, _mm256_set1_epi32(static_cast<int>(b.lineDu() << 3)));
        __m256i v8 = _mm256_add_epi32(v, _mm256_set1_epi32(static_cast<int>(b.sv << 3)));
        __m256i i0 = _mm256_or_si256(_mm256_srli_epi32(u, 21), _mm256_and_si256(v, rowMask));
        __m256i i1 = _mm256_or_si256(_mm256_srli_epi32(u8, 21), _mm256_and_si256(v8, rowMask));
        __m256i p0 = _mm256_and_si256(_mm256_i32gather_epi32(base, i0, 2), low16);
        __m256i p1 = _mm256_and_si256(_mm256_i32gather_epi32(base, i1, 2), low16);
        __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi32(p0, p1), 0xD8);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), packed);
        b.nextLine();
        du = _mm256_add_epi32(du, ddu);
        sv = _mm256_add_epi32(sv, dsv);
      }
    }
}

}  // namespace panorama

#endif
