// The board on screen: drawing it with its pawns and sticks, the blinking of a pawn about to
// move, and what lies under the pointer.
#pragma once

namespace senet {

// The board picture (in fromScreen), the remark, the pawns on and off the board and the sticks,
// into workScreen, presented twice so that both display surfaces show it.
void drawSenetBoard();
// Three blinks of the pawn on the square, 100 ms each way.
void blinkPiece(int square);
// The square whose hit box holds the pointer, or -1.
int squareAt();
// The stick whose frame holds the pointer, 4 elsewhere in the sticks' area, or -1.
int stickAt();

}  // namespace senet
