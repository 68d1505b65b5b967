// Shared set-up of the graphics tests: a game folder and a data disc as path roots, the arena,
// and the subsystem's state reset, with message boxes captured.
#pragma once
#include <string>
#include <vector>

#include "core/arena.h"
#include "core/globals.h"
#include "core/input.h"
#include "graphics/graphics_reset.h"
#include "platform/paths.h"
#include "support/capture.h"

namespace graphics_test {

inline std::string bytesOf(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

class GraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(core::allocateArena());
    core::resetCoreGlobals();
    core::resetInputState();
    graphics::resetGraphics();
    platform::PathRoots roots;
    roots.gameDir = game.path();
    roots.drives['E'] = disc.path();
    platform::setPathRoots(roots);
  }
  void TearDown() override {
    platform::setPathRoots({});
    core::resetCoreGlobals();
  }
  // Runs f, which must end in fatalError; returns the box's caption and text.
  template <typename F>
  testing_support::Box expectFatal(F f) {
    size_t before = capture.boxes.size();
    EXPECT_THROW(f(), testing_support::ProcessExit);
    if (capture.boxes.size() == before) return {};
    return capture.boxes.back();
  }

  testing_support::Capture capture;
  testing_support::TempDir game, disc;
};

}  // namespace graphics_test
