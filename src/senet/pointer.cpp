// The pointer over the board: what a click would do there, and the throw beside it over the sticks.
#include <algorithm>
#include <string>

#include "core/arena.h"
#include "core/globals.h"
#include "core/input.h"
#include "graphics/draw.h"
#include "graphics/fonts.h"
#include "graphics/sprite_file.h"
#include "scene/scene_state.h"
#include "senet/board.h"
#include "senet/game_state.h"
#include "senet/remarks.h"
#include "senet/rules.h"
#include "senet/senet.h"

namespace senet {

namespace {

constexpr int kArrowFrame = 13;  // of the interface sprites
constexpr int kTakeFrame = 9;    // of the interface sprites: a click acts here

struct Sheet {
  const uint8_t* file;
  size_t length;
};

// The interface sprite sheet lies in the arena; it is read no further than the arena's end.
Sheet interfaceSheet() {
  const uint8_t* file = scene::interfaceSprite;
  const uint8_t* end = core::workArena + core::kArenaSize;
  if (!file || file < core::workArena || file >= end) return {nullptr, 0};
  return {file, size_t(end - file)};
}

// A frame centred on the pointer and kept on the screen.
void drawCentred(Sheet sheet, int frame) {
  int h = graphics::frameHeight(sheet.file, sheet.length, frame);
  int w = graphics::frameWidth(sheet.file, sheet.length, frame);
  int y = std::clamp(core::pointerY - h / 2, 0, std::max(core::kScreenHeight - h, 0));
  int x = std::clamp(core::pointerX - w / 2, 0, std::max(639 - w, 0));
  graphics::setSpritePosition(y, x, frame);
  graphics::drawSprite(sheet.file, sheet.length);
}

void drawArrow() {
  Sheet sheet = interfaceSheet();
  graphics::setSpritePosition(core::pointerY, core::pointerX, kArrowFrame);
  graphics::drawSprite(sheet.file, sheet.length);
}

void drawThrowText() {
  std::string text = std::to_string(throwValue);
  core::textColour = core::colourAmber;
  graphics::drawText(core::pointerY + 1, core::pointerX + 12, text.c_str(), kRemarkFont);
  core::textColour = core::colourWhite;
  graphics::drawText(core::pointerY, core::pointerX + 11, text.c_str(), kRemarkFont);
}

}  // namespace

void drawSenetPointer() {
  if (turn != 1) return;
  int s = squareAt();
  bool onPawn = s >= 0 && board[s] == PlayerPawn;
  Sheet own{senetSprites, senetSpritesLength};
  if (!thrown) {
    if (!onPawn && stickAt() >= 0)
      drawCentred(interfaceSheet(), kTakeFrame);
    else if (onPawn && againAfterNoMove)
      drawCentred(own, kNoMoveFrame);
    else
      drawArrow();
  } else if (onPawn) {
    if (moveScore(s, throwValue) < 1)
      drawCentred(own, kNoMoveFrame);
    else
      drawCentred(interfaceSheet(), kTakeFrame);
  } else {
    if (stickAt() >= 0) drawThrowText();
    drawArrow();
  }
}

}  // namespace senet
