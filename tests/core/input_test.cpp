// The window procedure, the pump, the click protocol and the pointer limits.
#include "core/input.h"

#include "game_fixture.h"

namespace {

using core_test::Game;
using platform::WindowEvent;

void press(int button, bool down) { core::windowProcedure({down ? WindowEvent::ButtonDown : WindowEvent::ButtonUp, button}); }

TEST(ClickProtocol, AHeldButtonIsOneClickForAConsumer) {
  Game game;
  int clicks = 0;
  // Per poll: is the left button held; the consumer takes every click it sees. A button is armed
  // only once a poll has seen it released.
  for (bool held : {true, false, true, true, true, false, true, true}) {
    press(0, held);
    core::pollInput();
    if (core::clickedButtons & 1) {
      ++clicks;
      core::consumeLeftClick();
    }
  }
  EXPECT_EQ(clicks, 2);
}

TEST(ClickProtocol, AConsumedRightClickVanishesAtOnceALeftOneAtTheNextPoll) {
  Game game;
  core::pollInput();
  press(0, true);
  press(1, true);
  core::pollInput();
  EXPECT_EQ(core::clickedButtons, 3u);
  core::consumeRightClick();
  core::consumeLeftClick();
  EXPECT_EQ(core::clickedButtons, 1u);
  core::pollInput();
  EXPECT_EQ(core::clickedButtons, 0u);
  // Without consuming, the click shows on every poll while held.
  press(0, false);
  core::pollInput();
  press(0, true);
  for (int i = 0; i < 3; ++i) {
    core::pollInput();
    EXPECT_EQ(core::clickedButtons, 1u);
  }
}

TEST(Pointer, ClampsAndPullsTheVirtualPointerBack) {
  struct Case {
    int dx, dy, x, y;
  } cases[] = {
      {-5000, 0, 0, 240}, {10, 0, 10, 240}, {4000, 9000, 632, 469}, {-2, -1, 630, 468}, {0, -9000, 630, 0},
  };
  Game game;
  ASSERT_TRUE(core::allocateArena());
  core::setPointer(240, 320);
  for (auto& c : cases) {
    core::virtualPointerX += c.dx;  // what the relative motion adds at the next poll
    core::virtualPointerY += c.dy;
    core::pollInputForFrame();
    EXPECT_EQ(core::pointerX, c.x) << c.dx << "," << c.dy;
    EXPECT_EQ(core::pointerY, c.y) << c.dx << "," << c.dy;
    EXPECT_EQ(core::virtualPointerX, c.x);
    EXPECT_EQ(core::virtualPointerY, c.y);
  }
  core::freeArena();
}

TEST(Pointer, PuttingItSomewhereMovesItAtOnce) {
  Game game;
  core::pointerX = 600, core::pointerY = 460;  // where the last poll left it
  core::setPointer(240, 320);
  EXPECT_EQ(core::pointerX, 320);
  EXPECT_EQ(core::pointerY, 240);
}

TEST(Pointer, RelativeMotionFromTheBackendMovesIt) {
  Game game("0 move 15 -7\n");
  core::setPointer(100, 200);
  core::pollInput();
  EXPECT_EQ(core::pointerX, 215);
  EXPECT_EQ(core::pointerY, 93);
}

TEST(Pump, KeysAndOneMessageAPass) {
  Game game("0 keydown ESCAPE\n0 keydown 0x43\n");
  EXPECT_EQ(core::pumpMessages(), 0x1Bu);
  EXPECT_EQ(core::isKeyDown(0x1B), 0xFFFFFFFFu);
  EXPECT_EQ(core::isKeyDown('C'), 0u);
  core::pumpMessages();
  EXPECT_EQ(core::isKeyDown('C'), 0xFFFFFFFFu);
}

TEST(Pump, MinimisingFreezesUntilActiveAgainThenRestores) {
  Game game("0 minimise\n4 restore\n");
  core::pumpMessages();
  EXPECT_GE(game.backend.frame(), 4);  // time went by inside the pump
  EXPECT_EQ(core::appActive, 0x8001u);
  EXPECT_TRUE(game.capture.boxes.empty());
}

TEST(Pump, WaitKeysReleasedReturnsAfterTheKeyUp) {
  Game game("0 keydown SPACE\n3 keyup SPACE\n");
  core::pumpMessages();
  ASSERT_NE(core::isKeyDown(0x20), 0u);
  core::waitKeysReleased();
  EXPECT_EQ(core::isKeyDown(0x20), 0u);
  EXPECT_EQ(game.backend.frame(), 3);
}

TEST(Pump, ClosingTheWindowEndsAtOnce) {
  Game game("0 close\n");
  try {
    core::pumpMessages();
    FAIL() << "the process goes on";
  } catch (const testing_support::ProcessExit& e) {
    EXPECT_EQ(e.code, 0);
  }
}

}  // namespace
