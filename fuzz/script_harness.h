// Shared set-up of the scripting fuzz targets: a fatal error ends the input through an exception,
// boxes are silent, the clock jumps over every wait, and a definitions text with the engine's names.
#pragma once
#include <cstdint>
#include <string>

#include "fuzz_seeds.h"
#include "platform/backend.h"
#include "platform/diagnostics.h"
#include "core/input.h"
#include "scene/scene_state.h"
#include "scene/zones.h"
#include "script/definitions.h"
#include "script/reset.h"

namespace fuzz_harness {

struct Stopped {};

class Silent : public platform::DialogBackend {
 public:
  bool messageBox(const std::string&, const std::string&, bool) override { return true; }
  void trace(const std::string&) override {}
};

class JumpingClock : public platform::ClockBackend {
 public:
  uint64_t now = 1'000'000;
  uint64_t counter() override { return now += 7; }
  uint64_t frequency() override { return 1'000'000; }
  uint32_t tickCount() override { return static_cast<uint32_t>(now / 1000); }
  void waitUntil(uint64_t target) override {
    if (target > now) now = target;
  }
};

inline void install() {
  static Silent dialogs;
  static JumpingClock clock;
  platform::Backend b;
  b.dialogs = &dialogs;
  b.clock = &clock;
  platform::installBackend(b);
  platform::setExitHandler([](int) { throw Stopped{}; });
}

// Runs f; a fatal error ends it cleanly.
template <class F>
void guarded(F f) {
  try {
    f();
  } catch (const Stopped&) {
  }
}

inline const char kDefinitions[] =
    "objet Main 0 \"\"\nobjet Clef 3 \"\"\nobjet CollierL 0 \"\"\nobjet Colonne 0 \"\"\nobjet NoeudTit 0 \"\"\n"
    "objet OeilOudj 0 \"\"\nobjet Ouadj 0 \"\"\nobjet Scarabe 0 \"\"\nobjet Serpent 0 \"\"\nobjet Vautour 0 \"\"\n"
    "variable Level 1\nvariable TIMER 0\nvariable FlagVisite 0\nvariable passwarp 0\nvariable FlagMouseVisee 0\n"
    "variable FlagSablier 1\nvariable FlagNbButinMontre 0\nvariable FlagTeleporteK12 0\nvariable ObjetOuadj 6\n"
    "variable ObjetColonne 3\nvariable ObjetNoeudTit 4\nvariable ObjetOeilOudj 5\nvariable ObjetScarabe 7\n"
    "variable ObjetVautour 9\nvariable ObjetCollierL 2\nvariable ObjetSerpent 8\nvariable x 0\n"
    "personnage Pentaour 1 \"\"\nmessage MSGDOC Voir//12\n";

// The definitions text above, loaded into the tables (the text stays alive here).
inline void loadDefinitions() {
  static std::string text;
  text = kDefinitions;
  guarded([] { script::loadDefinitionsText(text.data(), static_cast<uint32_t>(text.size())); });
}

// The start of every input: the harness, clean state, the definitions above.
inline void startInput() {
  install();
  script::resetScripting();
  scene::resetSceneState();
  scene::resetZones();
  core::resetInputState();
  loadDefinitions();
}

}  // namespace fuzz_harness
