// Stand-in until the menus land: the title starts a new game on a click or Enter, any other
// menu closes at once.
#include "saves/menus.h"

#include "core/input.h"
#include "scene/scene_state.h"

namespace saves {

void menuStep() {
  if (scene::menuScreen >= 100) {
    scene::menuScreen = 0;
    return;
  }
  if ((core::clickedButtons & 1) || core::isKeyDown(0x0D)) {
    core::consumeLeftClick();
    core::clickedButtons = 0;
    scene::menuScreen = 0;
    scene::sceneState = scene::MapLoad;
  }
}

}  // namespace saves
