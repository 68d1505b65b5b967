// Fuzz target for the saved-game reader: whatever the bytes, a parse that succeeds gives a game
// of exactly the input's size with names ended inside their fields, and putting a game that fits
// the definitions back into the engine stays within its tables.
#include "saves/saved_game.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_seeds.h"
#include "scene/scene_state.h"
#include "script/definitions.h"

namespace {
std::string definitions = "objet MAIN 0 \"main\"\nobjet CLE 0 \"cle\"\nvariable FlagVisite 0\nvariable A 0\n";

std::vector<uint8_t> seed(int objects, int variables, uint32_t value) {
  saves::SavedGame g;
  std::strcpy(g.places[1], "LIEU2");
  std::strcpy(g.music, "m1");
  g.hourglass = value;
  g.objects.assign(objects, value % 2);
  g.variables.assign(variables, value);
  g.inventory[0] = 1;
  return saves::savedGameBytes(g);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  script::loadDefinitionsText(definitions.data(), uint32_t(definitions.size()));
  fuzz_support::writeSeeds(*argc, *argv,
                           std::vector<std::vector<uint8_t>>{seed(2, 2, 1), seed(0, 0, 0), seed(5, 1, 7)});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  saves::SavedGame game;
  std::string reason;
  if (!saves::parseSavedGame(data, size, game, reason)) return 0;
  if (saves::savedGameBytes(game).size() != size) __builtin_trap();
  for (auto& place : game.places)
    if (place[sizeof place - 1] != 0) __builtin_trap();
  if (saves::fitsDefinitions(game, reason)) {
    saves::applySavedGame(game);
    if (std::strlen(scene::targetPlace) >= 64 || script::inventory[0] >= uint32_t(script::objectCount))
      __builtin_trap();
  }
  return 0;
}
