// The interface panel without a surface to draw into (the window minimised): the slide, the
// clicks and the inventory go on all the same.
#include "scene/interface.h"

#include "scene/scene_state.h"
#include "scene_fixture.h"
#include "script/definitions.h"

namespace {

using scene_test::SceneTest;

class Panel : public SceneTest {
 protected:
  Panel() {
    game("");
    place("", "");
    script::engineVariable("passwarp") = 10;
  }
};

TEST_F(Panel, SlidesAndTakesClicksWithNothingToDrawInto) {
  hand() = 3;
  core::clickedButtons = 2;  // a right click opens it
  scene::interfaceTick();
  EXPECT_EQ(scene::interfaceMode, 8);
  for (int i = 0; i < 20; ++i) scene::interfaceTick();
  EXPECT_EQ(scene::interfaceMode, 48);
  pointAt(170, 450);  // slot 0
  click();
  scene::interfaceTick();
  EXPECT_EQ(script::inventory[0], 3u);
  EXPECT_EQ(hand(), 0u);
  core::clickedButtons = 2;  // and closes it in 12 frames
  for (int i = 0; i < 12; ++i) scene::interfaceTick();
  EXPECT_EQ(scene::interfaceMode, 0);
}

}  // namespace
