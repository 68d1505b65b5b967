// The game's shared random generator: a 16-bit linear congruential generator, never reseeded.
#pragma once
#include <cstdint>

namespace graphics {

extern uint16_t randomState;  // 4660 at start-up

// A number from 0 to n, both included (n >= 0).
int32_t randomNumber(int32_t n);
void resetRandom();

}  // namespace graphics
