// Saved games: the file GAME\GAME<k-1>.SAV of slot k, its layout, and saving and loading the
// running game's places, music, hourglass, object and variable values and inventory.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "script/definitions.h"

namespace saves {

constexpr int kSlotCount = 100;
// Bytes of a saved game without its object and variable values.
constexpr size_t kSavedGameFixedBytes = 472;
// The largest saved game the engine's tables can give.
constexpr size_t kSavedGameMaxBytes =
    kSavedGameFixedBytes + 4 * (script::kObjectCapacity + script::kVariableCapacity);

constexpr size_t savedGameSize(uint64_t objects, uint64_t variables) {
  return size_t(kSavedGameFixedBytes + 4 * objects + 4 * variables);
}

// The fields of a saved game, in file order. Names always end with a zero inside their field.
struct SavedGame {
  char places[3][64] = {};  // targetPlace, currentPlace, previousPlace when saved
  char music[32] = {};      // the music playing when saved
  float yaw = 0, pitch = 0;
  uint32_t hourglass = 0;  // stopwatch 3, hundredths
  std::vector<uint32_t> objects, variables;
  uint32_t inventory[script::kInventorySlots] = {};
};

// "GAME<k-1>.SAV" for slot k.
std::string savedGameName(int slot);

std::vector<uint8_t> savedGameBytes(const SavedGame& game);
// Reads the bytes of a saved game. False, with the reason, unless the size is exactly what the
// counts it holds call for.
bool parseSavedGame(const uint8_t* bytes, size_t size, SavedGame& game, std::string& reason);
// Whether a parsed saved game fits the running definitions file: the same counts, and a hand and
// an inventory that hold object numbers.
bool fitsDefinitions(const SavedGame& game, std::string& reason);

// The running game as a saved game, and a saved game put back into it (targetPlace is the place
// it resumes in; the camera is left to the place's arrival).
SavedGame captureGame();
void applySavedGame(const SavedGame& game);

// Writes slot k's saved game; false (with the reason) when the slot is not 1 to 100 or the
// file could not be written whole, the old file then left as it was.
bool saveGame(int slot, std::string& reason);
// Reads slot k's saved game and, when it is whole and fits the definitions, puts it back and
// gives its music name. Otherwise changes nothing and gives the reason.
bool loadGame(int slot, std::string& music, std::string& reason);

}  // namespace saves
