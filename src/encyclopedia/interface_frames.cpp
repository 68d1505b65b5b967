// Interface sprite frames: the sheet is a raw sprite file in the work arena, read no further than
// the arena's end.
#include "encyclopedia/interface_frames.h"

#include "core/arena.h"
#include "core/input.h"
#include "graphics/draw.h"
#include "scene/scene_state.h"

namespace encyclopedia {

namespace {

// Measures, draws and hit-tests frames of the interface sprite sheet. The size given to the
// graphics calls is the distance from the sheet to the end of the work arena, or 0 when the sheet
// is null or lies outside it. Rectangles from interfaceFrameRect feed pointerOn, which callers
// pair with leftClicked to make buttons.
size_t sheetBytes() {
  const uint8_t* sheet = scene::interfaceSprite;
  if (!sheet || !core::workArena || sheet < core::workArena || sheet >= core::workArena + core::kArenaSize)
    return 0;
  return size_t(core::workArena + core::kArenaSize - sheet);
}

}  // namespace

FrameRect interfaceFrameRect(int32_t y, int32_t x, int32_t frame) {
  FrameRect rect;
  graphics::setSpritePosition(y, x, frame);
  if (graphics::selectFrame(scene::interfaceSprite, sheetBytes(), frame))
    rect = {graphics::spriteY, graphics::spriteX, graphics::frameRows, graphics::frameColumns};
  // Selecting the frame leaves its own offsets in the sprite position, so the plain position is
  // set again once the rectangle is read.
  graphics::setSpritePosition(y, x, frame);
  return rect;
}

void drawInterfaceFrame(int32_t y, int32_t x, int32_t frame) {
  if (!sheetBytes()) return;
  graphics::setSpritePosition(y, x, frame);
  graphics::drawSprite(scene::interfaceSprite, sheetBytes());
}

bool pointerOn(int32_t top, int32_t left, int32_t height, int32_t width) {
  return graphics::pointInRect(core::pointerX, core::pointerY, left, top, width, height);
}

// The size test matters because edges count as inside: an empty frame at (0, 0) would otherwise
// react to a pointer in that corner.
bool pointerOn(const FrameRect& rect) {
  return rect.height > 0 && rect.width > 0 && pointerOn(rect.top, rect.left, rect.height, rect.width);
}

// Testing does not clear the click; the caller that acts on it must do so.
bool leftClicked() { return core::clickedButtons & 1; }

}  // namespace encyclopedia
