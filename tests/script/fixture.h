// Shared set-up of the scripting tests: clean state, a captured process end, a virtual clock,
// definitions and scripts loaded from strings.
#pragma once
#include <string>

#include "core/input.h"
#include "panorama/stopwatch.h"
#include "platform/backend.h"
#include "scene/scene_state.h"
#include "scene/zones.h"
#include "script/definitions.h"
#include "script/location_script.h"
#include "script/reset.h"
#include "support/capture.h"

namespace script_test {

// A clock that only moves when waited on or advanced by the test (1 tick = 1 microsecond).
class VirtualClock : public platform::ClockBackend {
 public:
  uint64_t now = 1'000'000;
  uint64_t counter() override { return now; }
  uint64_t frequency() override { return 1'000'000; }
  uint32_t tickCount() override { return static_cast<uint32_t>(now / 1000); }
  void waitUntil(uint64_t target) override {
    if (target > now) now = target;
  }
};

class ScriptTest : public ::testing::Test {
 protected:
  ScriptTest() {
    platform::Backend b = platform::backend();
    b.clock = &clock;
    platform::installBackend(b);
    resetAll();
  }
  ~ScriptTest() override {
    platform::Backend b = platform::backend();
    b.clock = nullptr;
    platform::installBackend(b);
    resetAll();
  }
  static void resetAll() {
    script::resetScripting();
    scene::resetZones();
    scene::resetSceneState();
    core::resetInputState();
    panorama::resetStopwatches();
  }

  // Parses a definitions text kept alive by the fixture.
  void loadDefinitions(const std::string& text) {
    definitions = text;
    script::loadDefinitionsText(definitions.data(), static_cast<uint32_t>(definitions.size()));
  }
  // Arrives at a place whose script is text: checks, sprite sets, the arrival pass.
  void enterPlace(const std::string& text) {
    script::setScriptText(text.data(), text.size());
    script::scanScriptMarkers();
    script::registerSpriteSets();
    script::arriveInPlace();
  }
  // Runs f and returns the box of the fatal error it must end with.
  template <class F>
  testing_support::Box fatal(F f) {
    size_t before = capture.boxes.size();
    try {
      f();
    } catch (const testing_support::ProcessExit&) {
      if (capture.boxes.size() > before) return capture.boxes.back();
    }
    ADD_FAILURE() << "expected a fatal error";
    return {};
  }
  uint32_t var(const char* name) { return script::variableValue(name); }

  testing_support::Capture capture;
  VirtualClock clock;
  std::string definitions;
};

}  // namespace script_test
