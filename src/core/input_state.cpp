// The key table, the click protocol and the pointer setters.
#include "core/input.h"

#include <cstring>

namespace core {

uint32_t keyDown[256];
uint32_t mouseButtons = 0;
uint32_t clickArmed = 0;
uint32_t clickedButtons = 0;
int32_t virtualPointerX = 0, virtualPointerY = 0;
int32_t pointerX = 0, pointerY = 0;
int32_t pointerHidden = 0;

uint32_t isKeyDown(int code) { return (code >= 0 && code < 256) ? keyDown[code] : 0; }

// The frame's pointer moves too: a step that runs again in the same frame (the scene tick after
// a conversation ends) sees the pointer where it was put, not where the last poll left it.
void setPointer(int32_t y, int32_t x) {
  pointerY = virtualPointerY = y;
  pointerX = virtualPointerX = x;
}

void consumeLeftClick() { clickArmed &= ~1u; }

void consumeRightClick() {
  clickArmed &= ~2u;
  clickedButtons &= ~2u;
}

void resetInputState() {
  std::memset(keyDown, 0, sizeof keyDown);
  mouseButtons = clickArmed = clickedButtons = 0;
  virtualPointerX = virtualPointerY = pointerX = pointerY = 0;
  pointerHidden = 0;
}

}  // namespace core
