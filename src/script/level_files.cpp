// Reading the level's files: the definitions file, the dialogue file and a place's script.
#include <string>

#include "core/arena.h"
#include "core/globals.h"
#include "graphics/loaders.h"
#include "panorama/view.h"
#include "script/definitions.h"
#include "script/dialogue.h"
#include "script/level_folder.h"
#include "script/location_script.h"

namespace script {

namespace {

// A text file read whole at arenaTop, followed by a zero; arenaTop moves past both.
char* loadTextIntoArena(const char* path, uint32_t& size, const char* what) {
  char* text = reinterpret_cast<char*>(core::arenaTop);
  size_t room = core::arenaFree();
  // One byte of the room is kept back for the closing zero. When nothing is loaded, size is 0,
  // text is an empty string and the arena still moves on by one byte.
  size = room > 1 ? graphics::loadLocalFile(path, core::arenaTop, room - 1) : 0;
  text[size] = 0;
  core::arenaAdvance(size + 1, what);
  return text;
}

std::string levelFolder() { return std::to_string(engineVariable("Level")); }

}  // namespace

// The tables are emptied before the load, so without a readable file they stay in their reset
// state.
void loadDefinitions() {
  resetDefinitions();
  uint32_t size = 0;
  char* text = loadTextIntoArena("ref\\FR\\Zorvat.def", size, "Zorvat.def");
  if (size) loadDefinitionsText(text, size);
}

void loadDialogueFile() {
  uint32_t size = 0;
  const char* text = loadTextIntoArena("ref\\FR\\Level.txt", size, "Level.txt");
  setDialogueText(text);
}

void loadLocationScript(const char* name) {
  std::string place = name;
  uint8_t* scratch = core::arenaTop;
  size_t room = core::arenaFree();
  uint32_t size = graphics::loadLocalFile("ref\\FR\\" + place + ".def", scratch, room);
  // The level's own folder is tried only when the first path gives no bytes: with Level 3 and
  // place X this is sprite\Level3\X.def.
  if (size == 0) size = graphics::loadDataFile("sprite\\Level" + levelFolder() + "\\" + place + ".def", scratch, room);
  // The text is copied into scriptBuffer and arenaTop has not moved, so the sprites loaded below
  // may overwrite the raw file.
  setScriptText(reinterpret_cast<const char*>(scratch), size);
  scanScriptMarkers();
  placeSpriteBank = core::arenaTop;
  uint32_t sprites = loadLevelSprites(place, core::arenaTop, core::arenaFree(), ".SPR");
  placeSpriteBankSize = sprites;
  if (sprites == 0) placeSpriteBank = nullptr;
  core::arenaAdvance(sprites, "sprites of the place");
  registerSpriteSets();
  // The arrival needs the section starts found by the marker scan, and the first view comes after
  // the camera lines and the initialisation section have run.
  arriveInPlace();
  panorama::renderView(core::workScreen);
}

}  // namespace script
