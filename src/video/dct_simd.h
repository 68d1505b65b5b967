// Eight-lane (AVX2) forms of the inverse DCT and the colour conversion of DCT blocks, for
// processors that have it; the same results as the plain forms, bit for bit.
#pragma once
#include <cstdint>

namespace video {

// True when the processor runs the AVX2 forms.
bool avx2Available();
// Only to be called when avx2Available().
void inverseDctAvx2(int32_t block[64], uint32_t mask);
bool convertColoursAvx2(const int32_t* y, const int32_t* u, const int32_t* v, uint16_t* out, bool rgb555);

}  // namespace video
