// The 8 x 11 arrow pointer drawn into workScreen at the pointer, and put back from fromScreen.
#pragma once
#include <cstdint>

namespace graphics {

extern int32_t arrowDrawn;  // non-zero while an arrow drawn into workScreen is not erased
extern int32_t arrowX, arrowY;

// Draws the arrow with its tip at (pointerX, pointerY), first erasing the last one when erase is set.
void drawArrowPointer(bool erase);
// Copies the 8 x 11 block at the last arrow from fromScreen back into workScreen.
void eraseArrowPointer();
void resetArrowPointer();

}  // namespace graphics
