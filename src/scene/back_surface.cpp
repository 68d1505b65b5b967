// The back-surface scope and the small drawing helpers of the scene's screens.
#include "scene/back_surface.h"

#include <algorithm>

#include "core/arena.h"
#include "graphics/draw.h"
#include "graphics/fades.h"
#include "panorama/game_links.h"
#include "scene/scene_state.h"

namespace scene {

// Redirects drawing to the locked back surface by swapping the global screen pointers for the
// lifetime of a BackSurface, and offers helpers that set the draw state, draw interface frames and
// darken rectangles. The old pointers are saved before the swap; when the lock gives null they
// stay in place, so callers test the object before drawing.
BackSurface::BackSurface(bool alsoFromScreen)
    : pixels_(panorama::lockBackSurface()),
      savedWork_(core::workScreen),
      savedFrom_(core::fromScreen),
      alsoFrom_(alsoFromScreen) {
  if (!pixels_) return;
  core::workScreen = pixels_;
  if (alsoFrom_) core::fromScreen = pixels_;
}

BackSurface::~BackSurface() {
  // Both pointers go back whatever alsoFrom_ was, so a change made to either inside the scope is
  // undone.
  core::workScreen = savedWork_;
  core::fromScreen = savedFrom_;
  panorama::unlockBackSurface();
}

void screenDrawState() {
  graphics::rowWidth = core::kScreenWidth;
  graphics::setClip(0, 0, core::kScreenHeight, core::kScreenWidth - 1);
  graphics::setDrawMode(0);
}

void drawInterfaceFrame(int32_t y, int32_t x, int32_t frame) {
  if (!interfaceSprite) return;
  graphics::setSpritePosition(y, x, frame);
  graphics::drawSprite(interfaceSprite, interfaceSpriteSize);
}

void darkenRect(const uint16_t* source, uint16_t* dest, int32_t top, int32_t left, int32_t rows,
                int32_t columns) {
  // The far edges are worked out before top and left are raised to 0; left -10 with 30 columns
  // gives right 20, so 20 columns are tinted, not 30.
  int32_t bottom = std::min(top + rows, core::kScreenHeight),
          right = std::min(left + columns, core::kScreenWidth);
  top = std::max(top, 0);
  left = std::max(left, 0);
  if (bottom <= top || right <= left) return;
  size_t at = size_t(top) * core::kScreenWidth + size_t(left);
  graphics::tintRect(source + at, dest + at, bottom - top, right - left, 30, 25, 18);
}

}  // namespace scene
