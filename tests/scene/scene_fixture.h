// Shared set-up of the scene engine's tests: the scripting tests' clock, boxes and tables, the
// work arena, a flat place (zones in screen pixels) and no display, so that every back-surface
// drawing is skipped as while the window is minimised.
#pragma once
#include <string>

#include "core/arena.h"
#include "core/input.h"
#include "panorama/place.h"
#include "scene/scene_tick.h"
#include "script/fixture.h"
#include "support/game_tree.h"

namespace scene_test {

class SceneTest : public script_test::ScriptTest {
 protected:
  SceneTest() {
    core::allocateArena();
    scene::placeMemory = core::arenaTop + 1024;
    panorama::flatPicture = 1;
  }
  ~SceneTest() override {
    scene::resetSceneEngine();
    panorama::resetPlace();
    core::freeArena();
  }
  // The engine's names and these lines (objects numbered from 9, messages from 0).
  void game(const std::string& extra) {
    loadDefinitions(testing_support::GameTree::engineDefinitions(extra));
  }
  // Arrives at a place with these zone lines and this main section, in play.
  void place(const std::string& zones, const std::string& main) {
    enterPlace(zones + "warpinit\nendinit\n" + main + "\nendwarp\n");
    scene::sceneState = scene::InPlace;
  }
  void pointAt(int32_t x, int32_t y) {
    core::pointerX = x;
    core::pointerY = y;
  }
  void click() {
    core::clickedButtons |= 1;
    core::clickArmed |= 1;
  }
  uint32_t& hand() { return script::objects[0].value; }
};

}  // namespace scene_test
