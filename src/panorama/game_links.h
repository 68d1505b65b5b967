// What the view and the place loader take from other subsystems: two game variables and the
// display's back surface.
#pragma once
#include <cstdint>

namespace panorama {

// The game variable "Level" (the level folder's number).
uint32_t levelNumber();
// The game variable "FlagDialScreen": a dialogue keeps the place view instead of its picture.
bool dialogueKeepsPlaceView();
// The display's back surface locked for writing (null while minimised or without a display),
// and its unlock.
uint16_t* lockBackSurface();
void unlockBackSurface();

}  // namespace panorama
