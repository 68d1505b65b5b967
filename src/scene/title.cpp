// The title: its entry (state 0), the first one with the opening videos, and the title menu
// (state 100).
#include <cstring>

#include "audio/sound_control.h"
#include "core/arena.h"
#include "core/globals.h"
#include "core/input.h"
#include "encyclopedia/browsing.h"
#include "encyclopedia/documents.h"
#include "graphics/loaders.h"
#include "panorama/camera.h"
#include "panorama/game_links.h"
#include "panorama/projection.h"
#include "panorama/view.h"
#include "saves/menus.h"
#include "saves/options.h"
#include "scene/navigation.h"
#include "scene/scene_state.h"
#include "scene/scene_tick.h"

namespace scene {

namespace {

// Runs the two title states. titleStart prepares memory, pointer, camera and picture and hands
// over to TitleMenu, whose step then redraws the picture and runs the menu on each tick.
// titleEntries keeps the configuration, encyclopedia files and opening videos to the first entry,
// until resetTitle clears it.
int32_t titleEntries = 0;

void firstTitleEntry() {
  audio::currentMusicName.clear();
  audio::lastMusicName.clear();
  currentPlace[0] = targetPlace[0] = previousPlace[0] = 0;
  saves::readConfiguration();
  audio::allocateMusicBuffer();
  encyclopedia::loadEncyclopediaFiles();
  ++titleEntries;
  // Clearing the whole list leaves the third entry empty, which is what ends playSequenceList
  // after the two videos.
  std::memset(sequenceList, 0, sizeof sequenceList);
  std::strcpy(sequenceList[0], "logo");
  std::strcpy(sequenceList[1], "r1");
  playSequenceList();
}

}  // namespace

void titleStart() {
  // The arena is rewound before anything below uses it, so whatever lay above this point may be
  // overwritten.
  core::arenaTop = core::levelMemoryBase + 1024;
  if (titleEntries == 0) firstTitleEntry();
  audio::stopMusic();
  core::setPointer(240, 320);
  core::pointerHidden = 1;
  loadInterfaceSprite();
  resetLevelData();
  // Takes the arena top as the calls above leave it.
  placeMemory = core::arenaTop;
  graphics::loadTgaPicture("acc_fr", core::fromScreen, core::kScreenBytes, true);
  // titleMenuStep copies workScreen to the back surface, so the picture must be there too.
  std::memcpy(core::workScreen, core::fromScreen, core::kScreenBytes);
  panorama::resetCamera();
  panorama::setupView(75.135f, 50.0f);
  sceneState = TitleMenu;
  menuScreen = 1;
  currentPlace[0] = 0;
}

void titleMenuStep() {
  if (encyclopediaOpen) {
    menuScreen = 0;
    panorama::updateView(0);
    encyclopedia::encyclopediaStep();
    return;
  }
  core::copyOnPresent = 0;
  core::pointerHidden = 1;
  // A null surface skips only the copy; the menu step still runs.
  if (uint16_t* surface = panorama::lockBackSurface())
    std::memcpy(surface, core::workScreen, core::kScreenBytes);
  panorama::unlockBackSurface();
  saves::menuStep();
}

void resetTitle() {
  titleEntries = 0;
}

}  // namespace scene
