// Drawing helpers of the menu pages.
#include "saves/menu_drawing.h"

#include <algorithm>

#include "core/arena.h"
#include "core/globals.h"
#include "core/input.h"
#include "graphics/draw.h"
#include "graphics/fonts.h"
#include "graphics/loaders.h"
#include "scene/scene_state.h"
#include "script/definitions.h"

namespace saves {

// Gives the menu pages one font, one pointer position and one set of screen copies to draw with. A
// backdrop is loaded into fromScreen and copied to workScreen, so a page can later restore its
// background from fromScreen without loading the picture again.
std::string menuNotice;

const char* message(int n) {
  return script::messageByIndex(n);
}

// The text colour is a global, so it is changed for this one call and then put back for other
// text.
void drawLabel(int y, int x, const char* text, uint16_t colour) {
  uint16_t kept = core::textColour;
  core::textColour = colour;
  graphics::drawText(y, x, text, kMenuFont);
  core::textColour = kept;
}

bool pointerIn(int x, int y, int width, int height) {
  return graphics::pointInRect(core::pointerX, core::pointerY, x, y, width, height) != 0;
}

bool clickIn(int x, int y, int width, int height) {
  return graphics::clickInRect(core::pointerX, core::pointerY, x, y, width, height) != 0;
}

void drawInterfaceFrame(int y, int x, int frame) {
  // The sheet lies in the work arena; its frame table keeps every read within the bytes up to
  // the arena's end.
  const uint8_t* sheet = scene::interfaceSprite;
  const uint8_t* end = core::workArena + core::kArenaSize;
  // Without a sheet inside the arena, end - sheet would not be a usable byte count, so nothing is
  // drawn.
  if (!sheet || !core::workArena || sheet < core::workArena || sheet >= end) return;
  graphics::setSpritePosition(y, x, frame);
  graphics::drawRleSprite(sheet, size_t(end - sheet));
}

void copyScreen(uint16_t* dest, const uint16_t* src) {
  // Pixels are 16 bits wide, so the number of elements is half the number of bytes.
  std::copy(src, src + core::kScreenBytes / 2, dest);
}

void loadMenuBackdrop(bool dataDiscFirst) {
  if (dataDiscFirst)
    graphics::loadTgaPicture("acc_fr", core::fromScreen, core::kScreenBytes, true);
  else
    graphics::loadLocalTgaPicture("acc_fr", core::fromScreen, core::kScreenBytes, true);
  copyScreen(core::workScreen, core::fromScreen);
}

void drawMenuNotice() {
  if (!menuNotice.empty()) drawLabel(236, 248, menuNotice.c_str(), core::colourAmber);
}

}  // namespace saves
