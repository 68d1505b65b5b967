// Shared set-up of the panorama tests: the graphics tests' arena, folders and captured boxes, the
// place memory after the font area, the data disc as "E:", the level and dialogue variables, and
// every state the view and the place loader read, reset.
#pragma once
#include <cstring>
#include <string>
#include <vector>

#include "graphics/graphics_fixture.h"
#include "panorama/camera.h"
#include "panorama/place.h"
#include "panorama/projection.h"
#include "scene/scene_state.h"
#include "script/definitions.h"

namespace panorama_test {

class PanoramaTest : public graphics_test::GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    scene::resetSceneState();
    script::resetDefinitions();
    panorama::resetPlace();
    panorama::setupView(75.135f, 50.0f);
    scene::placeMemory = core::arenaTop + 1024;
    std::strcpy(core::dataDrive, "E:");
    setVariables(2, 0);
  }
  void TearDown() override {
    panorama::resetPlace();
    scene::resetSceneState();
    script::resetDefinitions();
    GraphicsTest::TearDown();
  }
  void setVariables(int level, int flagDialScreen) {
    definitions = "variable Level " + std::to_string(level) + "\nvariable FlagDialScreen " +
                  std::to_string(flagDialScreen) + "\n";
    script::loadDefinitionsText(definitions.data(), static_cast<uint32_t>(definitions.size()));
  }
  uint16_t* panoramaBuffer() const { return reinterpret_cast<uint16_t*>(scene::placeMemory); }
  std::vector<uint16_t> screen(const uint16_t* p) const { return std::vector<uint16_t>(p, p + 640 * 480); }

  std::string definitions;
};

}  // namespace panorama_test
