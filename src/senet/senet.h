// The Senet board game against the computer, started by the script function 1 (senetActive 1).
#pragma once

namespace senet {

// One frame of the game while senetActive is non-zero.
void senetStep();
// The game's own pointer, drawn by the interface step while senetActive is 2 or more.
void drawSenetPointer();

}  // namespace senet
