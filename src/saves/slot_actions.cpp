// Saving into and loading from a chosen slot.
#include "saves/slot_actions.h"

#include <string>

#include "audio/sound_control.h"
#include "platform/diagnostics.h"
#include "saves/menu_drawing.h"
#include "saves/saved_game.h"
#include "saves/slot_list.h"
#include "scene/scene_state.h"

namespace saves {

bool saveIntoSlot(int slot) {
  std::string reason;
  std::string trace = "save " + std::to_string(slot);
  if (saveGame(slot, reason) && writeSaveList(slot, reason)) {
    scene::menuScreen = 0;
    platform::trace(trace + " ok");
    return true;
  }
  platform::trace(trace + " failed");
  menuNotice = "Sauvegarde impossible";
  loadMenuBackdrop(false);  // the name entry's screen is no longer the list's backdrop
  return false;
}

bool loadFromSlot(int slot, int32_t mainPage) {
  std::string kept = audio::currentMusicName;
  audio::stopMusic();
  std::string music, reason;
  bool loaded = loadGame(slot, music, reason);
  std::string trace = "load " + std::to_string(slot);
  if (loaded) {
    kept = music;
    scene::menuScreen = 0;
    scene::sceneState = scene::NewGameLoad;
    audio::currentMusicName.clear();
    platform::trace(trace + " ok");
  } else {
    scene::menuScreen = mainPage;
    menuNotice = "Chargement impossible";
    platform::trace(trace + " failed " + reason);
  }
  // kept is a copy: playMusic stops the music first, which overwrites the names it keeps.
  if (!kept.empty()) audio::playMusic(kept.c_str());
  return loaded;
}

}  // namespace saves
