// The player's side played automatically.
#include "senet/autoplay.h"

#include "core/arena.h"
#include "core/input.h"
#include "core/present.h"
#include "scene/scene_state.h"
#include "senet/game_state.h"
#include "senet/rules.h"
#include "senet/senet.h"

namespace senet {

namespace {

void clickAt(int x, int y) {
  core::pointerX = core::virtualPointerX = x;
  core::pointerY = core::virtualPointerY = y;
  core::clickedButtons |= 1;
}

}  // namespace

void autoplayClick() {
  core::clickedButtons &= ~1u;
  if (scene::senetActive != 2 || turn != 1) return;
  int m = -1;
  if (thrown) {
    uint32_t seed = randomSeed;  // the choice may draw a random number: the game's draws stay as they were
    m = bestMove(kPlayer, throwValue);
    randomSeed = seed;
  }
  // The middle of the sticks' area throws when no throw is made yet, and passes when nothing can move.
  if (m < 0)
    clickAt(165, 360);
  else
    clickAt(kSquarePositions[m].x + 25, kSquarePositions[m].y + 17);
}

bool playOutGame(long stepLimit) {
  for (long step = 0; scene::senetActive != 0; ++step) {
    if (step == stepLimit) return false;
    autoplayClick();
    senetStep();
    core::presentFrame(core::workScreen);
  }
  return true;
}

}  // namespace senet
