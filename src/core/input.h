// Keyboard, pointer and click state, filled from the window's messages.
#pragma once
#include <cstdint>

#include "platform/backend.h"

namespace core {

extern uint32_t keyDown[256];  // by virtual-key code: 0xFFFFFFFF while held
extern uint32_t mouseButtons;  // bit 0 left held, bit 1 right held
extern uint32_t clickArmed;    // bit set: that button was seen released since its last consumed click
extern uint32_t clickedButtons;
extern int32_t virtualPointerX, virtualPointerY;
extern int32_t pointerX, pointerY;
extern int32_t pointerHidden;

uint32_t isKeyDown(int code);
void setPointer(int32_t y, int32_t x);  // row first
void consumeLeftClick();                // the left bit of clickedButtons stays until the next poll
void consumeRightClick();               // clears the right bit at once
// Empties the key table, buttons, clicks and pointer (tests and start-up).
void resetInputState();

// The game's window procedure: keys, buttons, activation, closing.
void windowProcedure(const platform::WindowEvent& event);
// One pass of the message pump (at most one message); while the window is minimised it goes on
// pumping until the game is active again, then restores the display. Gives the message's code.
uint32_t pumpMessages();
// One input poll: pump, relative motion, buttons, clicks.
void pollInput();
// The frame loop's poll: pollInput, clamp to 632 x 469, draw the arrow unless hidden.
void pollInputForFrame();
// Pumps until no key with code 0 to 126 is held.
void waitKeysReleased();

}  // namespace core
