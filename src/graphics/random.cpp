// The shared random generator.
#include "graphics/random.h"

namespace graphics {

uint16_t randomState = 4660;

int32_t randomNumber(int32_t n) {
  randomState = static_cast<uint16_t>(randomState * 31415u + 1u);
  // (n + 1) x state in 32-bit arithmetic (wrapping as the game's did), then the signed high half.
  return static_cast<int32_t>((static_cast<uint32_t>(n) + 1u) * randomState) >> 16;
}

void resetRandom() { randomState = 4660; }

}  // namespace graphics
