// A whole engine on the headless backend for the core's tests: fresh core state, a scripted
// backend installed, boxes and trace lines recorded, the process end caught.
#pragma once
#include <string>

#include "core/arena.h"
#include "core/devices.h"
#include "core/globals.h"
#include "core/input.h"
#include "graphics/arrow_pointer.h"
#include "graphics/graphics_reset.h"
#include "graphics/random.h"
#include "platform/headless/headless_backend.h"
#include "platform/paths.h"
#include "support/capture.h"

namespace core_test {

inline headless::Options scripted(const std::string& script, int depth) {
  headless::Options options;
  options.depth = depth;
  std::string error;
  EXPECT_TRUE(headless::parseInputScript(script, options.script, error)) << error;
  return options;
}

struct Installed {
  explicit Installed(headless::HeadlessBackend& backend) {
    core::resetCoreGlobals();
    core::resetInputState();
    graphics::resetArrowPointer();
    graphics::resetRandom();
    graphics::resetGraphics();
    platform::installBackend(backend.all());
  }
  ~Installed() {
    core::releaseDevices();
    platform::installBackend({});
    platform::setPathRoots({});
  }
};

struct Game {
  explicit Game(const std::string& script = "", int depth = 16)
      : backend(scripted(script, depth)), installed(backend) {}
  headless::HeadlessBackend backend;
  Installed installed;
  testing_support::Capture capture;
};

}  // namespace core_test
