// Board drawing and the hit tests.
#include "senet/board.h"

#include <cstring>

#include "core/arena.h"
#include "core/input.h"
#include "core/present.h"
#include "graphics/draw.h"
#include "graphics/sprite_file.h"
#include "senet/game_state.h"
#include "senet/remarks.h"
#include "senet/rules.h"

namespace senet {

namespace {

int frameW(int frame) {
  return graphics::frameWidth(senetSprites, senetSpritesLength, frame);
}
int frameH(int frame) {
  return graphics::frameHeight(senetSprites, senetSpritesLength, frame);
}

void drawFrame(int y, int x, int frame) {
  graphics::setSpritePosition(y, x, frame);
  graphics::drawSprite(senetSprites, senetSpritesLength);
}

// A pawn centred on column c with its bottom on the row.
void drawPawn(int frame, int c, int bottom) {
  // A frame 20 wide and 30 high with column 100 and bottom 200 is drawn at x 90, y 170.
  drawFrame(bottom - frameH(frame), c - frameW(frame) / 2, frame);
}

// The pawns a side has taken off, in a row that goes on one row lower from column limit on.
void drawPawnsOff(int side, int frame, int firstColumn, int limit, int bottom) {
  int off = kPawnsPerSide - piecesLeft(side);
  for (int k = 0; k < off; ++k) {
    int c = firstColumn + 40 * k;
    // For the computer's row (first column 370, limit 530) pawns stand at 370, 410, 450 and 490.
    // The fifth would be at 530, so it goes to 390, 28 lower, half a step off the row above.
    if (c >= limit)
      drawPawn(frame, c - 140, bottom + 28);
    else
      drawPawn(frame, c, bottom);
  }
}

}  // namespace

void drawSenetBoard() {
  // The saved background replaces the whole work screen, so nothing of the previous drawing
  // remains; the remark, pawns and sticks are then drawn over it in that order.
  std::memcpy(core::workScreen, core::fromScreen, core::kScreenBytes);
  drawSenetRemark();
  for (int s = 0; s < kSquares; ++s) {
    int x = kSquarePositions[s].x, y = kSquarePositions[s].y;
    if (board[s] == PlayerPawn) drawPawn(kPlayerPawnFrame, x + 25, y + 27);
    if (board[s] == ComputerPawn) drawPawn(kComputerPawnFrame, x + 25, y + 29);
  }
  drawPawnsOff(kComputer, kComputerPawnFrame, 370, 530, 300);
  drawPawnsOff(kPlayer, kPlayerPawnFrame, 350, 510, 384);
  for (const Stick& stick : sticks) drawFrame(stick.y, stick.x, stick.frame);
  core::presentFrame(core::workScreen);
  core::presentFrame(core::workScreen);
}

void blinkPiece(int square) {
  uint8_t pawn = board[square];
  for (int i = 0; i < 3; ++i) {
    // The blink relies on pawn + 2 matching neither pawn value, so drawSenetBoard leaves the
    // square empty. The real value is put back in each round, so the board ends unchanged.
    board[square] = uint8_t(pawn + 2);
    drawSenetBoard();
    senetWait(100);
    board[square] = pawn;
    drawSenetBoard();
    senetWait(100);
  }
}

// The 50 by 35 area starts at the square's own position; autoplayClick aims at its middle, 25 and
// 17 in. Returns -1 when the pointer is on no square.
int squareAt() {
  for (int s = 0; s < kSquares; ++s)
    if (graphics::pointInRect(core::pointerX, core::pointerY, kSquarePositions[s].x, kSquarePositions[s].y,
                              50, 35))
      return s;
  return -1;
}

// Returns 0 to 3 for the stick under the pointer, the lowest index winning where frames overlap, 4
// elsewhere in the sticks' area and -1 outside.
int stickAt() {
  for (int i = 0; i < 4; ++i) {
    const Stick& stick = sticks[i];
    if (graphics::pointInRect(core::pointerX, core::pointerY, stick.x, stick.y, frameW(stick.frame),
                              frameH(stick.frame)))
      return i;
  }
  // Tested last, since it would otherwise hide the single sticks. The area spans x from 90 and y
  // from 307, so autoplayClick's point 165, 360 lies near its middle.
  return graphics::pointInRect(core::pointerX, core::pointerY, 90, 307, 150, 105) ? 4 : -1;
}

}  // namespace senet
