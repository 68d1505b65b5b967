// The menus: the title menu, the in-game and visit menus, the save and load pages, the options.
#pragma once

namespace saves {

// One step of the page menuScreen names (called while menuScreen is non-zero).
void menuStep();

}  // namespace saves
