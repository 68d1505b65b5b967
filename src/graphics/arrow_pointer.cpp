// The arrow pointer.
#include "graphics/arrow_pointer.h"

#include "core/arena.h"
#include "core/globals.h"
#include "core/input.h"

namespace graphics {

// Draws a small arrow over the work screen and later restores what it covered from a second
// buffer. Drawing stores the position, and erasing uses that stored position rather than the
// pointer's current one, so an old arrow has to be erased before the next is drawn.
int32_t arrowDrawn = 0;
int32_t arrowX = 0, arrowY = 0;

namespace {
constexpr int kArrowWidth = 8, kArrowRows = 11;
// W white, B black, . untouched; rows from the tip.
constexpr const char* kArrow[kArrowRows] = {"W",        "WW",     "WWW",  "WWWW", "WWWWW",   "WWWWWW",
                                            "WWWWWWW",  "WWWWWBBB", "WWWBBB", "WBBB", ".B"};
}  // namespace

void eraseArrowPointer() {
  if (!arrowDrawn) return;
  for (int r = 0; r < kArrowRows && arrowY + r < core::kScreenHeight; ++r) {
    if (arrowY + r < 0) continue;
    for (int c = 0; c < kArrowWidth; ++c) {
      int x = arrowX + c;
      if (x < 0 || x >= core::kScreenWidth) continue;
      size_t at = static_cast<size_t>(arrowY + r) * core::kScreenWidth + x;
      // The whole 8-wide block is copied back, including pixels the arrow left untouched.
      core::workScreen[at] = core::fromScreen[at];
    }
  }
  arrowDrawn = 0;
}

void drawArrowPointer(bool erase) {
  if (erase) eraseArrowPointer();
  arrowX = core::pointerX;
  arrowY = core::pointerY;
  // At depth 15 the top bit stays clear.
  uint16_t white = core::pixelDepth == 16 ? 0xFFFF : 0x7FFF;
  for (int r = 0; r < kArrowRows; ++r) {
    int y = arrowY + r;
    if (y >= core::kScreenHeight) break;
    if (y < 0) continue;
    for (int c = 0; kArrow[r][c]; ++c) {
      int x = arrowX + c;
      if (kArrow[r][c] == '.' || x < 0 || x >= core::kScreenWidth) continue;
      core::workScreen[static_cast<size_t>(y) * core::kScreenWidth + x] = kArrow[r][c] == 'W' ? white : 0;
    }
  }
  arrowDrawn = 1;
}

// Forgets the arrow without restoring its pixels; an erase before the next draw does nothing.
void resetArrowPointer() { arrowDrawn = arrowX = arrowY = 0; }

}  // namespace graphics
