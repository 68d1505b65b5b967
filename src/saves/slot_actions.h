// What the save and load pages do with the slot the player chose.
#pragma once
#include <cstdint>

namespace saves {

// Writes slot k's saved game, then (only when that succeeded) its name in the list; the menu
// closes. On failure both files stay as they were, the save page stays open with the failure
// in its title's place. Traces "save K ok|failed"; gives whether it saved.
bool saveIntoSlot(int slot);
// Loads slot k keeping the music: the music playing is stopped, and the saved one (or, when the
// load fails, the one that was playing) starts. Success closes the menu and resumes the game at
// the saved place (sceneState 108); failure changes nothing and goes to mainPage with a notice.
// Traces "load K ok|failed REASON"; gives whether it loaded.
bool loadFromSlot(int slot, int32_t mainPage);

}  // namespace saves
