// Shared set-up of the panorama tests: the arena with the place memory after the font area, a
// game folder and a data disc as path roots, the level and dialogue variables, and every state
// the view and the place loader read, reset.
#pragma once
#include <cstring>
#include <string>
#include <vector>

#include "core/arena.h"
#include "core/globals.h"
#include "core/input.h"
#include "graphics/graphics_reset.h"
#include "panorama/camera.h"
#include "panorama/place.h"
#include "panorama/projection.h"
#include "platform/paths.h"
#include "scene/scene_state.h"
#include "script/definitions.h"
#include "support/capture.h"

namespace panorama_test {

class PanoramaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(core::allocateArena());
    core::resetCoreGlobals();
    core::resetInputState();
    graphics::resetGraphics();
    scene::resetSceneState();
    script::resetDefinitions();
    panorama::resetPlace();
    panorama::setupView(75.135f, 50.0f);
    scene::placeMemory = core::arenaTop + 1024;
    platform::PathRoots roots;
    roots.gameDir = game.path();
    roots.drives['E'] = disc.path();
    platform::setPathRoots(roots);
    std::strcpy(core::dataDrive, "E:");
    setVariables(2, 0);
  }
  void TearDown() override {
    platform::setPathRoots({});
    panorama::resetPlace();
    scene::resetSceneState();
    script::resetDefinitions();
    core::resetCoreGlobals();
  }
  void setVariables(int level, int flagDialScreen) {
    definitions = "variable Level " + std::to_string(level) + "\nvariable FlagDialScreen " +
                  std::to_string(flagDialScreen) + "\n";
    script::loadDefinitionsText(definitions.data(), static_cast<uint32_t>(definitions.size()));
  }
  uint16_t* panoramaBuffer() const { return reinterpret_cast<uint16_t*>(scene::placeMemory); }
  std::vector<uint16_t> screen(const uint16_t* p) const { return std::vector<uint16_t>(p, p + 640 * 480); }

  testing_support::Capture capture;
  testing_support::TempDir game, disc;
  std::string definitions;
};

}  // namespace panorama_test
