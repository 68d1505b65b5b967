// The shared random generator's sequence.
#include "graphics/random.h"

#include <gtest/gtest.h>

namespace {

// Checks draws and generator state from a reset. The bound itself can be drawn, as bound 1 shows,
// and the state advances the same way for each bound, even 0.
TEST(RandomNumber, SequenceFromTheStartState) {
  struct Case {
    int32_t bound;
    int32_t draws[5];
  } cases[] = {{99, {79, 68, 18, 39, 81}}, {1, {1, 1, 0, 0, 1}}, {0, {0, 0, 0, 0, 0}}};
  const uint16_t states[5] = {52013, 44844, 12405, 26020, 53309};
  for (auto& c : cases) {
    graphics::resetRandom();
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(graphics::randomNumber(c.bound), c.draws[i]) << c.bound << " draw " << i;
      EXPECT_EQ(graphics::randomState, states[i]);
    }
  }
  graphics::resetRandom();
}

}  // namespace
