// A game step by step: the start, the board on screen, the player's clicks and the turns, the
// computer's replies, the remarks, the pointer, Escape and the end of a game.
#include <algorithm>
#include <cstring>

#include "encyclopedia/wrapped_text.h"
#include "platform/clock.h"
#include "senet/autoplay.h"
#include "senet/board.h"
#include "senet_fixture.h"

namespace {

using namespace senet_test;
using senet::board;

// Gives the screen row of a square's top edge. The pixel checks pass it first, since at() takes
// the row before the column.
int top(int s) {
  return senet::kSquarePositions[s].y;
}
int left(int s) {
  return senet::kSquarePositions[s].x;
}

TEST_F(SenetTest, StartShowsTheStartPositionAndTheSticks) {
  startGame();
  EXPECT_EQ(scene::senetActive, 2);
  EXPECT_EQ(senet::turn, 1);
  EXPECT_EQ(senet::thrown, 0);
  // The sheet is the only thing the start leaves in the arena, its size rounded up to a multiple
  // of four: 10 bytes would take 12.
  EXPECT_EQ(core::arenaTop, levelTop + ((senetSheet().size() + 3) & ~size_t(3)));
  EXPECT_EQ(senetLines(), std::vector<std::string>{"senet start"});
  uint16_t boardPixel = core::fromScreen[0];
  EXPECT_NE(boardPixel, 0);
  // The first 14 squares alternate, the computer on even ones and the player on odd ones.
  for (int s = 0; s < 14; ++s) {
    // Pawns centred on the square's column x + 25, their bottoms on y + 27 (player) or y + 29.
    bool player = s % 2 == 1;
    EXPECT_EQ(board[s], player ? 1 : 2) << s;
    int bottom = top(s) + (player ? 27 : 29);
    // This is the pawn's bottom left pixel. The two checks after it look one row below and one
    // column to the left, where the board must show, so a shift of one pixel fails.
    EXPECT_EQ(at(bottom - 1, left(s) + 15), player ? kPlayerPixel : kComputerPixel) << s;
    EXPECT_EQ(at(bottom, left(s) + 15), boardPixel) << s;
    EXPECT_EQ(at(bottom - 1, left(s) + 14), boardPixel) << s;
  }
  for (int s = 14; s < 30; ++s) EXPECT_EQ(at(top(s) + 20, left(s) + 25), boardPixel) << s;
  // No pawn has left the board yet; the last stick drawn shows on top.
  EXPECT_EQ(at(299, 370), boardPixel);
  EXPECT_EQ(at(383, 350), boardPixel);
  const senet::Stick& last = senet::sticks[3];
  EXPECT_EQ(at(last.y, last.x), 0x100 + last.frame);
}

TEST_F(SenetTest, AtFifteenBitsTheSpriteSheetIsConvertedAsItLoads) {
  // The depth must be set before the game starts, because the sheet is converted while it loads.
  useInput("", 15);
  ASSERT_EQ(core::pixelDepth, 15);
  startGame();
  std::vector<uint8_t> sheet = senetSheet();
  graphics::spriteFileTo555(sheet.data(), sheet.size());
  graphics::SpriteFrame pawn;
  ASSERT_TRUE(graphics::decodeFrame(sheet.data(), sheet.size(), senet::kPlayerPawnFrame, false, pawn));
  // If the conversion left this pixel unchanged, the check below would pass even for an
  // unconverted sheet.
  ASSERT_NE(pawn.pixels[0], kPlayerPixel);
  // Row 26 is the last row of a player pawn, whose bottom is at 27.
  EXPECT_EQ(at(top(1) + 26, left(1) + 15), pawn.pixels[0]);
}

TEST_F(SenetTest, PawnsOffTheBoardFillTwoRowsPerSide) {
  startGame();
  // The computer has all 7 off, the player 2 (5 on the board, one of them blinking).
  setBoard({{3, 1}, {5, 1}, {7, 1}, {9, 3}, {11, 1}});
  // The pawns off the board are worked out from those still on it, seven per side. The player has
  // five left here, counting the blinking one on square 9, so two are drawn as off.
  senet::drawSenetBoard();
  uint16_t boardPixel = core::fromScreen[0];
  auto computerAt = [&](int c, int bottom) { return at(bottom - 1, c) == kComputerPixel; };
  auto playerAt = [&](int c, int bottom) { return at(bottom - 1, c) == kPlayerPixel; };
  // The computer's seven split into four in the upper row and three in the lower one, which is
  // shifted by 20 columns. The two columns checked as empty are where each row would go on.
  for (int c : {370, 410, 450, 490}) EXPECT_TRUE(computerAt(c, 300)) << c;
  for (int c : {390, 430, 470}) EXPECT_TRUE(computerAt(c, 328)) << c;
  EXPECT_FALSE(computerAt(510, 328));
  EXPECT_FALSE(computerAt(530, 300));
  for (int c : {350, 390}) EXPECT_TRUE(playerAt(c, 384)) << c;
  EXPECT_EQ(at(383, 430), boardPixel);                   // a third one would be one too many
  EXPECT_EQ(at(top(9) + 26, left(9) + 25), boardPixel);  // the blinking pawn is not drawn
}

// Squares 1 to 13 are still as at the start, so a throw of 1 to 5 always lands the pawn from
// square 1 on a held square, while the one on 13 has free squares ahead.
TEST_F(SenetTest, OnlyAClickOnAPawnThatCanMoveMovesIt) {
  startGame();
  clickSticks();
  ASSERT_EQ(senet::thrown, 1);
  int t = senet::throwValue;
  uint8_t before[senet::kSquares];
  std::copy(std::begin(board), std::end(board), before);
  click(5, 5);     // off the board
  clickSquare(1);  // 1 + t is held by a pawn
  clickSquare(2);  // a computer pawn
  // A refused click must also leave the throw pending, so that the player can still choose another
  // pawn.
  EXPECT_TRUE(std::equal(std::begin(board), std::end(board), before));
  EXPECT_EQ(senet::thrown, 1);
  clickSquare(13);
  EXPECT_EQ(board[13], 0);
  EXPECT_EQ(board[13 + t], 1);
  std::vector<std::string> lines = senetLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "senet move player 13 " + std::to_string(13 + t)),
            lines.end());
  // An extra throw keeps the turn and clears the throw, so the sticks can be thrown again.
  // Otherwise the turn goes to the computer.
  if (senet::extraThrow(t)) {
    EXPECT_EQ(senet::turn, 1);
    EXPECT_EQ(senet::thrown, 0);
  } else {
    EXPECT_EQ(senet::turn, 0);
  }
}

TEST_F(SenetTest, AHeldButtonActsOnce) {
  startGame();
  // The player cannot move at all: every throw is one with no move.
  setBoard({{26, 1}, {14, 2}, {3, 2}});
  core::setPointer(360, 165);
  core::mouseButtons = 1;
  // The button stays down over six steps, yet only the first may count as a click.
  for (int i = 0; i < 6; ++i) step();
  auto throws = [&] {
    std::vector<std::string> lines = senetLines();
    // Counts the throws of either side, since it looks only at the start of the log line.
    return std::count_if(lines.begin(), lines.end(),
                         [](const std::string& l) { return l.rfind("senet throw", 0) == 0; });
  };
  EXPECT_EQ(throws(), 1);
  EXPECT_EQ(senet::turn, 1);
  int t = senet::throwValue;
  EXPECT_EQ(senetLines().back(), "senet nomove player " + std::to_string(t));
  core::mouseButtons = 0;
  // A step with the button up is needed before the next press counts as a new click.
  step();
  // A second throw is logged in both cases: the player's own, or the computer's once the turn has
  // passed.
  clickSticks();
  // Another throw after 1, 4 or 5; after 2 or 3 the click passes the turn to the computer.
  EXPECT_EQ(throws(), 2);
  EXPECT_EQ(senet::turn, senet::extraThrow(t) ? 1 : 0);
}

// Plays a whole game with automatic clicks and compares the state before and after each step with
// the rules for keeping or passing the turn.
TEST_F(SenetTest, TurnsFollowTheThrows) {
  startGame();
  // Counts of each way a turn went.
  int moveAgain = 0, movePass = 0, noMoveAgain = 0, noMovePass = 0, computerAgain = 0, computerDone = 0;
  // The limit makes a game that never ends fail at the check after the loop instead of hanging.
  for (long i = 0; i < 100'000 && scene::senetActive; ++i) {
    // These are copied first because the step overwrites them.
    int turn = senet::turn, thrown = senet::thrown, t = senet::throwValue;
    // The turn is 0 for the computer, but its pawns are 2 on the board, hence the translation.
    bool could = canMove(turn == 1 ? 1 : 2, t);
    uint32_t before = platform::tickCount();
    senet::autoplayClick();
    senet::senetStep();
    if (!scene::senetActive) {
      EXPECT_GE(platform::tickCount() - before, 2000u) << "a pause before the game ends";
      break;
    }
    if (turn == 1 && !thrown) {
      int now = senet::throwValue;
      // A throw by the player has three outcomes. With a move possible it waits for a pawn. With
      // none, a throw of 1, 4 or 5 is cleared at once for another throw, while a 2 or 3 stays up
      // until the next click passes the turn.
      if (canMove(1, now)) {
        EXPECT_EQ(senet::thrown, 1);
      } else if (senet::extraThrow(now)) {
        EXPECT_EQ(senet::thrown, 0);
        EXPECT_EQ(senet::againAfterNoMove, 1);
        ++noMoveAgain;
      } else {
        EXPECT_EQ(senet::thrown, 1);
        EXPECT_EQ(senet::noMove, 1);
      }
      EXPECT_EQ(senet::turn, 1);
    } else if (turn == 1) {
      // Without a move the click here can only pass the turn, since a throw with no move that
      // earns another one was already cleared when it was made.
      bool again = could && senet::extraThrow(t);
      EXPECT_EQ(senet::turn, again ? 1 : 0);
      if (again) {
        EXPECT_EQ(senet::thrown, 0);
      }
      ++(!could ? noMovePass : again ? moveAgain : movePass);
    } else {
      bool again = senet::extraThrow(t);
      EXPECT_EQ(senet::turn, again ? 0 : 1);
      if (!again) {
        EXPECT_EQ(senet::thrown, 0);
      }
      ++(again ? computerAgain : computerDone);
    }
  }
  EXPECT_EQ(scene::senetActive, 0);
  // Each kind of turn must have come up at least once, or its checks above would have tested
  // nothing.
  for (int count : {moveAgain, movePass, noMoveAgain, noMovePass, computerAgain, computerDone})
    EXPECT_GT(count, 0);
}

TEST_F(SenetTest, RemarksSpeakShowTheirTextAndLastFourSeconds) {
  startGame();
  senet::senetRemark(6);
  EXPECT_STREQ(script::dialogueLine, "Remarque 6");
  senet::senetRemark(3);  // dropped: one remark at a time
  EXPECT_STREQ(script::dialogueLine, "Remarque 6");
  std::vector<std::string> lines = senetLines();
  EXPECT_EQ(lines.back(), "senet remark 6 mpa4510");
  EXPECT_NE(std::find(capture->lines.begin(), capture->lines.end(), "sound mpa4510 channel 2"),
            capture->lines.end());

  uint16_t boardPixel = core::fromScreen[0];
  step();  // subtitles off: the board stays as it is
  EXPECT_EQ(at(5, 630), boardPixel);

  saves::subtitlesOption = 1;
  step();
  // The text starts at row 10 and the darkened band goes on 10 rows below it. A height of 30 would
  // darken rows 0 to 49 and leave row 50 alone. Column 630 lies right of the text, so no letter
  // can disturb the check.
  int h = encyclopedia::measureWrappedText(600, "Remarque 6", senet::kRemarkFont);
  ASSERT_GT(h, 0);
  EXPECT_NE(at(h + 19, 630), boardPixel);
  EXPECT_EQ(at(h + 20, 630), boardPixel);
  int white = 0;
  for (int y = 10; y < 10 + h; ++y)
    for (int x = 20; x < 620; ++x) white += at(y, x) == core::colourWhite;
  EXPECT_GT(white, 0);

  // One millisecond past the limit, the next step must end the remark and bring the board back
  // where the band and the text were.
  senet::senetWait(senet::kRemarkMs + 1);
  step();
  EXPECT_EQ(senet::remarkActive, 0);
  EXPECT_EQ(at(5, 630), boardPixel);
  EXPECT_EQ(at(12, 21), boardPixel);
}

TEST_F(SenetTest, ARemarkTallerThanTheScreenDarkensTheScreenOnly) {
  startGame();
  saves::subtitlesOption = 1;
  senet::senetRemark(0);
  std::string lines;
  for (int i = 0; i < 60; ++i) lines += "ligne$";
  // The long text is put in after the remark has started, because starting it fills dialogueLine
  // with its own words.
  std::strcpy(script::dialogueLine, lines.c_str());
  ASSERT_GT(encyclopedia::measureWrappedText(600, script::dialogueLine, senet::kRemarkFont), 480);
  // A copy of the clean picture, against which both the darkening and any write past the last
  // screen row show up.
  std::vector<uint16_t> board(core::fromScreen, core::fromScreen + 640 * 480);
  step();
  EXPECT_NE(at(479, 630), board[479 * 640 + 630]);
  EXPECT_TRUE(std::equal(board.begin(), board.end(), core::fromScreen)) << "the picture below the screen";
}

TEST_F(SenetTest, AnIdlePlayerHearsTheIdleRemarksInTurn) {
  startGame();
  // The position in the list is read rather than assumed. After the remark it moves on by one and
  // goes back to 0 after 3.
  int first = senet::idleRemarkIndex;
  senet::senetWait(300'000);
  step();
  int n = senet::kIdleRemarks[first];
  EXPECT_EQ(senetLines().back(), "senet remark " + std::to_string(n) + " " + senet::kRemarkNames[n]);
  EXPECT_EQ(senet::idleRemarkIndex, (first + 1) % 4);
  EXPECT_LT(platform::tickCount() - senet::lastAction, 100u);  // the slow-player rule ran as well
}

TEST_F(SenetTest, ThePointerShowsWhatAClickWouldDo) {
  startGame();
  auto pointerAt = [&](int x, int y) {
    // Drawing the board again wipes the pointer left by the call before. The new position goes in
    // row first and is polled before the pointer is drawn.
    senet::drawSenetBoard();
    core::setPointer(y, x);
    core::pollInput();
    senet::drawSenetPointer();
    return at(y, x);
  };
  int sx = 165, sy = 360;
  EXPECT_EQ(pointerAt(sx, sy), kTakePixel);  // throw here
  int px = left(13) + 25, py = top(13) + 17;
  EXPECT_EQ(pointerAt(px, py), kArrowPixel);
  // The flag is set by hand, as a throw that leaves no move cannot be forced here, and it is
  // cleared again before the real throw.
  senet::againAfterNoMove = 1;
  EXPECT_EQ(pointerAt(px, py), kNoMovePixel);
  senet::againAfterNoMove = 0;

  clickSticks();
  ASSERT_EQ(senet::thrown, 1);
  EXPECT_EQ(pointerAt(px, py), kTakePixel);                       // 13 can move
  EXPECT_EQ(pointerAt(left(1) + 25, top(1) + 17), kNoMovePixel);  // 1 cannot
  // Once the sticks are thrown, clicking them does nothing until a pawn has moved, so the plain
  // arrow is back.
  EXPECT_EQ(pointerAt(sx, sy), kArrowPixel);
  int white = 0;
  for (int y = sy; y < sy + 20; ++y)
    for (int x = sx + 11; x < sx + 30; ++x) white += at(y, x) == core::colourWhite;
  EXPECT_GT(white, 0) << "the throw beside the pointer";
  // During the computer's turn no pointer is drawn at all, so the work screen must stay the same
  // to the last pixel.
  senet::turn = 0;
  senet::drawSenetBoard();
  std::vector<uint16_t> before(core::workScreen, core::workScreen + 640 * 480);
  senet::drawSenetPointer();
  EXPECT_TRUE(std::equal(before.begin(), before.end(), core::workScreen));
}

TEST_F(SenetTest, EscapeEndsTheGameOnceTheKeyIsUp) {
  // The key goes down at frame 10 and comes up at frame 14. The game may not end before the
  // release, so that Escape is no longer held for whatever runs next.
  useInput("10 keydown ESC\n14 keyup ESC\n");
  startGame();
  for (int i = 0; i < 100 && scene::senetActive; ++i) step();
  EXPECT_EQ(scene::senetActive, 0);
  EXPECT_EQ(senetLines().back(), "senet end escape");
  EXPECT_EQ(core::keyDown[0x1B], 0u);
  EXPECT_GE(headless->frame(), 14);
  // Ending the game gives back the arena space of the sprite sheet.
  EXPECT_EQ(core::arenaTop, levelTop);
}

TEST_F(SenetTest, AWholeGameIsTheSameEveryTime) {
  auto play = [&](uint32_t seed) {
    useInput("");
    senet::resetSenet();
    // The same seed must give the same log line for line, and another seed a different one.
    senet::randomSeed = seed;
    scene::senetActive = 1;
    EXPECT_TRUE(senet::playOutGame(1'000'000));
    EXPECT_EQ(core::arenaTop, levelTop);  // game after game in the same arena space
    return senetLines();
  };
  std::vector<std::string> a = play(11), b = play(11), c = play(12);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a.front(), "senet start");
  std::string winner = a.back().substr(std::string("senet end ").size());
  ASSERT_TRUE(winner == "player" || winner == "computer") << a.back();
  auto offs = [&](const std::string& side) {
    return std::count_if(a.begin(), a.end(), [&](const std::string& l) {
      // A pawn leaves the board in a move line that ends in " off". The length is tested first so
      // that the subtraction below cannot wrap.
      return l.rfind("senet move " + side + " ", 0) == 0 && l.size() > 4 &&
             l.compare(l.size() - 4, 4, " off") == 0;
    });
  };
  std::string loser = winner == "player" ? "computer" : "player";
  // The game stops with the winner's seventh pawn, so the loser always has at least one left.
  EXPECT_EQ(offs(winner), 7);
  EXPECT_LT(offs(loser), 7);
}

}  // namespace
