// The saved game's layout, checked whole before anything of it is used.
#include "saves/saved_game.h"

#include <cstring>

#include "audio/sound_control.h"
#include "panorama/camera.h"
#include "panorama/stopwatch.h"
#include "saves/game_files.h"
#include "scene/scene_state.h"

namespace saves {

namespace {

// Converts between the running game, a SavedGame and the file's bytes. Saving captures, serialises
// and writes; loading reads, parses, compares with the script tables and only then applies, so a
// refused file leaves the running game untouched. The offset below is the size of the head before
// the object count: three 64-byte places, 32 bytes of music name and three 4-byte words, 192 + 32
// + 12 = 236.
constexpr size_t kCountsOffset = 236;

void put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

uint32_t get32(const uint8_t* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}

// Forces a zero into the last byte, so a field filled to its end loses one character instead of
// running on into what follows.
template <size_t N>
void copyName(char (&dest)[N], const uint8_t* src) {
  std::memcpy(dest, src, N);
  dest[N - 1] = 0;
}

}  // namespace

// Slots count from 1 and files from 0: slot 1 is GAME0.SAV.
std::string savedGameName(int slot) {
  return "GAME" + std::to_string(slot - 1) + ".SAV";
}

std::vector<uint8_t> savedGameBytes(const SavedGame& game) {
  std::vector<uint8_t> out;
  out.reserve(savedGameSize(game.objects.size(), game.variables.size()));
  // The loop variable is a reference to the whole array, so sizeof gives 64 and the full field is
  // written, padding included.
  for (auto& place : game.places) out.insert(out.end(), place, place + sizeof place);
  out.insert(out.end(), game.music, game.music + sizeof game.music);
  uint32_t bits;
  // Copies the float's bit pattern, so the angle is stored without rounding.
  std::memcpy(&bits, &game.yaw, 4);
  put32(out, bits);
  std::memcpy(&bits, &game.pitch, 4);
  put32(out, bits);
  put32(out, game.hourglass);
  put32(out, uint32_t(game.objects.size()));
  for (uint32_t v : game.objects) put32(out, v);
  put32(out, uint32_t(game.variables.size()));
  for (uint32_t v : game.variables) put32(out, v);
  for (uint32_t v : game.inventory) put32(out, v);
  return out;
}

bool parseSavedGame(const uint8_t* bytes, size_t size, SavedGame& game, std::string& reason) {
  // With no objects both counts end at byte 244, so anything shorter cannot hold them, and the
  // first count can be read.
  if (size < kCountsOffset + 8) {
    reason = "too short: " + std::to_string(size) + " bytes";
    return false;
  }
  // Held in 64 bits because the count comes from the file: 0x40000000 objects times 4 would wrap
  // to 0 in 32 bits and pass for a small table.
  uint64_t objects = get32(bytes + kCountsOffset);
  uint64_t variablesAt = kCountsOffset + 4 + 4 * objects;
  // The second count lies after the objects, so it is read only if the claimed object table leaves
  // room for it.
  uint64_t variables = variablesAt + 4 <= size ? get32(bytes + variablesAt) : 0;
  uint64_t expected = kSavedGameFixedBytes + 4 * objects + 4 * variables;
  // The exact match bounds the resizes and reads below by the real file size. Ten objects and
  // twenty variables, for example, need 472 + 40 + 80 = 592 bytes.
  if (variablesAt + 4 > size || size != expected) {
    reason = "damaged: " + std::to_string(size) + " bytes";
    if (variablesAt + 4 <= size) reason += " instead of " + std::to_string(expected);
    return false;
  }
  for (int i = 0; i < 3; ++i) copyName(game.places[i], bytes + 64 * i);
  copyName(game.music, bytes + 192);
  std::memcpy(&game.yaw, bytes + 224, 4);
  std::memcpy(&game.pitch, bytes + 228, 4);
  game.hourglass = get32(bytes + 232);
  game.objects.resize(objects);
  for (size_t i = 0; i < objects; ++i) game.objects[i] = get32(bytes + kCountsOffset + 4 + 4 * i);
  game.variables.resize(variables);
  for (size_t i = 0; i < variables; ++i) game.variables[i] = get32(bytes + variablesAt + 4 + 4 * i);
  const uint8_t* inventory = bytes + variablesAt + 4 + 4 * variables;
  for (int i = 0; i < script::kInventorySlots; ++i) game.inventory[i] = get32(inventory + 4 * i);
  return true;
}

bool fitsDefinitions(const SavedGame& game, std::string& reason) {
  if (game.objects.size() != size_t(script::objectCount) ||
      game.variables.size() != size_t(script::variableCount)) {
    reason = "made for another definitions file (" + std::to_string(game.objects.size()) + " objects and " +
             std::to_string(game.variables.size()) + " variables, here " +
             std::to_string(script::objectCount) + " and " + std::to_string(script::variableCount) + ")";
    return false;
  }
  // The unsigned comparison also refuses values that would be negative as an int, such as
  // 0xFFFFFFFF.
  auto isObject = [](uint32_t v) { return v < uint32_t(script::objectCount); };
  if (!game.objects.empty() && !isObject(game.objects[0])) {
    reason = "the hand holds " + std::to_string(game.objects[0]) + ", not an object";
    return false;
  }
  for (int i = 0; i < script::kInventorySlots; ++i) {
    // A 0 is accepted without the object test.
    if (game.inventory[i] != 0 && !isObject(game.inventory[i])) {
      reason = "inventory slot " + std::to_string(i) + " holds " + std::to_string(game.inventory[i]) +
               ", not an object";
      return false;
    }
  }
  return true;
}

SavedGame captureGame() {
  SavedGame game;
  std::memcpy(game.places[0], scene::targetPlace, 64);
  std::memcpy(game.places[1], scene::currentPlace, 64);
  std::memcpy(game.places[2], scene::previousPlace, 64);
  // Copies at most 31 characters into a zeroed field, so the name stays terminated and a longer
  // one is cut.
  std::strncpy(game.music, audio::currentMusicName.c_str(), sizeof game.music - 1);
  game.yaw = panorama::yaw;
  game.pitch = panorama::pitch;
  game.hourglass = panorama::stopwatchElapsed(3);
  for (int i = 0; i < script::objectCount; ++i) game.objects.push_back(script::objects[i].value);
  for (int i = 0; i < script::variableCount; ++i) game.variables.push_back(script::variables[i].value);
  std::memcpy(game.inventory, script::inventory, sizeof game.inventory);
  return game;
}

void applySavedGame(const SavedGame& game) {
  // Clears the whole buffer first, as the copy fills only 64 bytes of it.
  std::memset(scene::targetPlace, 0, sizeof scene::targetPlace);
  // The place that was current when saving becomes the target. The saved target, yaw and pitch are
  // not put back here.
  std::memcpy(scene::targetPlace, game.places[1], 64);
  std::memcpy(scene::previousPlace, game.places[2], 64);
  panorama::stopwatchSet(3, game.hourglass);
  // Bounded by both counts, so neither table is overrun even if the caller skipped
  // fitsDefinitions.
  for (size_t i = 0; i < game.objects.size() && i < size_t(script::objectCount); ++i)
    script::objects[i].value = game.objects[i];
  for (size_t i = 0; i < game.variables.size() && i < size_t(script::variableCount); ++i)
    script::variables[i].value = game.variables[i];
  std::memcpy(script::inventory, game.inventory, sizeof game.inventory);
}

bool saveGame(int slot, std::string& reason) {
  if (slot < 1 || slot > kSlotCount) {
    reason = "no slot " + std::to_string(slot);
    return false;
  }
  return writeGameFile(savedGameName(slot), savedGameBytes(captureGame()), reason);
}

bool loadGame(int slot, std::string& music, std::string& reason) {
  if (slot < 1 || slot > kSlotCount) {
    reason = "no slot " + std::to_string(slot);
    return false;
  }
  std::vector<uint8_t> bytes;
  // A file over the limit arrives cut to kSavedGameMaxBytes + 1 bytes. That is not a multiple of
  // four, as each valid size is, so parseSavedGame refuses it.
  if (!readGameFile(savedGameName(slot), kSavedGameMaxBytes, bytes)) {
    reason = "missing";
    return false;
  }
  SavedGame game;
  // The order matters: fitsDefinitions looks at the fields that parseSavedGame has filled, and
  // runs only if parsing succeeded.
  if (!parseSavedGame(bytes.data(), bytes.size(), game, reason) || !fitsDefinitions(game, reason))
    return false;
  applySavedGame(game);
  music = game.music;
  return true;
}

}  // namespace saves
