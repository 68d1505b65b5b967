// The DCT block encoder: RGB 565 pixels to Y, U, V samples, the forward DCT, the quantiser that
// inverts the decoder's tables, and the coefficient nibble code.
#pragma once
#include <cstdint>
#include <vector>

namespace video {

// The quantiser of one quality: the step that the decoder multiplies each coefficient by,
// expressed in the scale of the plain forward DCT (natural order).
struct DctQuantiser {
  explicit DctQuantiser(int quality);
  double luma[64];
  double chroma[64];
};

// Codes the coefficients of one channel (zigzag order, values -128..127) as nibbles.
void codeCoefficients(const int coef[64], std::vector<uint8_t>& nibbles);
// Codes the 8 x 8 RGB 565 pixels at pixels (rows stride pixels apart) as one DCT block, keeping
// the first `kept` coefficients of each channel in zigzag order (64: all of them).
void encodeDctBlock(const uint16_t* pixels, int stride, const DctQuantiser& quantiser,
                    std::vector<uint8_t>& nibbles, int kept = 64);

}  // namespace video
