// The script functions: the hourglass, the fades and the object rules of functions 2 to 4.
#include "script/functions.h"

#include <cstring>

#include "core/arena.h"
#include "core/present.h"
#include "graphics/fades.h"
#include "panorama/place.h"
#include "panorama/stopwatch.h"
#include "panorama/view.h"
#include "platform/clock.h"
#include "scene/scene_state.h"
#include "script/definitions.h"
#include "script/interpreter.h"

namespace script {

// Carries out the numbered script functions on the engine's variables, objects and screens. The
// hourglass is a small state machine in FlagSablier: 1 starts stopwatch 3, 2 counts down, 3 means
// time ran out and 4 that it was stopped early. It advances by one step per call, whereas runFade
// blocks until its effect is complete. runRequestedFunction acts on the number left in
// requestedFunction.
void hourglassStep() {
  if (engineVariable("FlagVisite") != 0) return;
  uint32_t& sablier = engineVariable("FlagSablier");
  uint32_t s = sablier;
  if (s == 0 || s == 3) return;
  // s keeps its old value 1, so this call returns at the test for 2 and the countdown begins with
  // the next one.
  if (s == 1) {
    sablier = 2;
    panorama::stopwatchStart(3);
  }
  if (engineVariable("FlagNbButinMontre") == 2) {
    sablier = 4;
    engineVariable("FlagTeleporteK12") = 0;
    return;
  }
  if (s != 2) return;
  uint32_t t = panorama::stopwatchElapsed(3);
  // Gives ten steps of 3276 units, so the frame runs from 11 down to 1: at t = 16384 the step is 5
  // and the frame 6.
  uint32_t step = (t % 32768) / 3276;
  scene::hourglassFrame = static_cast<int32_t>(11 - (step < 10 ? step : 10));
  if (t >= 32767) {
    engineVariable("FlagMouseVisee") = 0;
    sablier = 3;
    engineVariable("FlagTeleporteK12") = 1;
  }
}

// Fade steps each 2 hundredths apart on stopwatch 1 until the effect is complete; without the
// arena's screens there is nothing to fade.
void runFade(bool in) {
  uint16_t* work = core::workScreen;
  if (!work || !core::fromScreen || !core::toScreen) return;
  // A fade out begins from the current picture, so both screens receive a copy of it first.
  if (!in) {
    std::memcpy(core::fromScreen, work, core::kScreenBytes);
    std::memcpy(core::toScreen, work, core::kScreenBytes);
  }
  graphics::Area from{core::fromScreen, 0, 0, core::kScreenWidth}, to{core::toScreen, 0, 0, core::kScreenWidth};
  for (;;) {
    // Restarts the stopwatch that goThroughZone also reads, so a fade sets that waiting time back.
    panorama::stopwatchStart(1);
    uint32_t left = in ? graphics::fadeInStep(from, to, 480, 640) : graphics::fadeOutStep(from, to, 480, 640);
    panorama::renderView(core::workScreen);
    core::presentFrame(core::workScreen);
    while (panorama::stopwatchElapsed(1) < 2) platform::waitMs(1);
    // Tested after the frame is presented, so the last step is shown too.
    if (left == 0) break;
  }
  if (!in) {
    std::memset(core::fromScreen, 0, core::kScreenBytes);
    std::memset(work, 0, core::kScreenBytes);
  }
}

void runRequestedFunction() {
  static const char* const kObjects[] = {"Ouadj", "Colonne", "NoeudTit", "OeilOudj",
                                         "Scarabe", "Vautour", "CollierL", "Serpent"};
  // Runs parallel to kObjects: the same index must name the same object in both lists.
  static const char* const kNumbers[] = {"ObjetOuadj", "ObjetColonne", "ObjetNoeudTit", "ObjetOeilOudj",
                                         "ObjetScarabe", "ObjetVautour", "ObjetCollierL", "ObjetSerpent"};
  switch (requestedFunction) {
    case 1:
      scene::senetActive = 1;
      break;
    case 2:
      for (const char* name : kObjects) engineObject(name) = 0;
      for (const char* name : kNumbers) {
        uint32_t o = engineVariable(name);
        for (uint32_t& slot : inventory)
          if (slot == o) slot = 0;
      }
      break;
    case 3:
      for (int i = 0; i < 8; ++i) engineObject(kObjects[i]) = i < 4 ? 1 : 0;
      // Each of the first four objects goes into the first empty slot among the first ten; with
      // none free it is not added.
      for (int i = 0; i < 4; ++i)
        for (int s = 0; s < 10; ++s)
          if (inventory[s] == 0) {
            inventory[s] = engineVariable(kNumbers[i]);
            break;
          }
      break;
    case 4:
      std::memset(inventory, 0, sizeof inventory);
      for (int i = 0; i < kInventorySlots; ++i) objects[i].value = 0;
      break;
    default:
      break;
  }
}

}  // namespace script
