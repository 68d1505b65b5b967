// The arrow pointer: its shape, its cut at the bottom, and the erase from fromScreen.
#include "graphics/arrow_pointer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/arena.h"
#include "core/globals.h"
#include "core/input.h"

namespace {

struct Screens {
  Screens() {
    core::resetCoreGlobals();
    graphics::resetArrowPointer();
    EXPECT_TRUE(core::allocateArena());
    std::fill(core::workScreen, core::workScreen + 640 * 480, 0x1234);
    std::fill(core::fromScreen, core::fromScreen + 640 * 480, 0x0042);
  }
  ~Screens() {
    core::freeArena();
    core::resetInputState();
  }
  static int count(uint16_t value) {
    return static_cast<int>(std::count(core::workScreen, core::workScreen + 640 * 480, value));
  }
  static uint16_t at(int x, int y) { return core::workScreen[y * 640 + x]; }
};

TEST(ArrowPointer, WholeAtTheLimitsInEitherDepth) {
  for (int depth : {16, 15}) {
    Screens s;
    core::pixelDepth = depth;
    core::pointerX = 632;
    core::pointerY = 469;
    graphics::drawArrowPointer(false);
    uint16_t white = depth == 16 ? 0xFFFF : 0x7FFF;
    EXPECT_EQ(Screens::count(white), 1 + 2 + 3 + 4 + 5 + 6 + 7 + 5 + 3 + 1);
    EXPECT_EQ(Screens::count(0), 3 + 3 + 3 + 1);
    EXPECT_EQ(Screens::at(632, 469), white);  // the tip
    EXPECT_EQ(Screens::at(639, 476), 0);      // row 7's last black pixel
    EXPECT_EQ(Screens::at(633, 479), 0);      // row 10: ".B"
    EXPECT_EQ(Screens::at(632, 479), 0x1234);
  }
}

TEST(ArrowPointer, CutAtTheBottomAndErasedFromFromScreen) {
  Screens s;
  core::pointerX = 100;
  core::pointerY = 475;  // rows 475 to 479: the first five arrow rows
  graphics::drawArrowPointer(false);
  EXPECT_EQ(Screens::count(0xFFFF), 1 + 2 + 3 + 4 + 5);
  EXPECT_EQ(Screens::count(0), 0);
  core::pointerX = 300;
  core::pointerY = 200;
  graphics::drawArrowPointer(true);
  // The old place now holds fromScreen's pixels over the 8 x 5 block that was on screen.
  EXPECT_EQ(Screens::count(0x0042), 8 * 5);
  EXPECT_EQ(Screens::at(100, 475), 0x0042);
  EXPECT_EQ(Screens::at(300, 200), 0xFFFF);
  graphics::eraseArrowPointer();
  EXPECT_EQ(Screens::count(0xFFFF), 0);
  EXPECT_EQ(graphics::arrowDrawn, 0);
}

}  // namespace
