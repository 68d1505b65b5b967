// Senet end to end: a game started by TEMPLE's script (`fonction 1`), played by zorvat-headless to
// its end against the computer by scripted clicks, or left with Escape; the remarks shown; the
// place and its script going on after the game.
#include "graphics/fades.h"
#include "saves/config_file.h"
#include "senet/game_state.h"
#include "support/play_game.h"

namespace {

using namespace testing_support;

constexpr int kSticksX = 165, kSticksY = 360;

class SenetWalk : public PlayWalk {
 protected:
  // Subtitles on, so that the remarks' texts show.
  static void SetUpTestSuite() {
    PlayWalk::SetUpTestSuite();
    saves::OptionValues options;
    options.subtitles = 1;
    game->write(std::string("GAME/") + saves::kConfigurationName, saves::configurationBytes(options));
  }
};

// From the title to TEMPLE (NUIT's zone 3), and its zone 1 in the middle: the game starts.
Walk& startGame(Walk& w) {
  newGame(pastOpening(w));
  w.to(kNuitZone3X, kNuitZone3Y).click().wait(8).centred();
  return w.click().wait(10);
}

// Clicks that play whatever the throw: the sticks, then every square from the last one down, so
// that the player's pawn farthest on that can move does (or, without a move, the turn passes).
Walk& playBlind(Walk& w, int untilFrame) {
  while (w.frame() < untilFrame) {
    w.to(kSticksX, kSticksY).click();
    for (int s = senet::kSquares - 1; s >= 0; --s)
      w.to(senet::kSquarePositions[s].x + 25, senet::kSquarePositions[s].y + 17).click();
  }
  return w;
}

// The pawns that SIDE took off the board.
int pawnsOff(const std::string& trace, const std::string& side) {
  int n = 0;
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);)
    n += line.find(" senet move " + side + " ") != std::string::npos && line.ends_with(" 30 off");
  return n;
}

// The first picture captured from frame `from` to frame `to`.
std::vector<uint16_t> firstCaptured(const WalkRun& run, int from, int to) {
  for (int f = from; f <= to; ++f)
    if (std::vector<uint16_t> p = capturedPicture(run, f); !p.empty()) return p;
  return {};
}

uint16_t tinted(uint16_t colour) {
  uint16_t out = 0;
  graphics::tintRect(&colour, &out, 1, 1, 30, 25, 18);
  return out;
}
const uint16_t kBoard = graphics::rgb555To565(senet_test::kBoardPixel);

TEST_F(SenetWalk, AWholeGameAgainstTheComputerWithRemarksAndThenTheScriptGoesOn) {
  Walk w;
  playBlind(startGame(w), 45000);  // the game takes some 40,000 frames (11 minutes)
  WalkRun run = walk(w, "", 2, false);
  expectTrace("senet", "game", run.trace);
  EXPECT_NE(frameOf(run, "config read 0 1 0 0"), -1);
  int end = frameOf(run, "senet end ");
  ASSERT_GT(end, 0) << "the game did not end";
  // The winner took its seven pawns off; the other did not.
  std::string winner = run.trace.find("senet end player") != std::string::npos ? "player" : "computer";
  std::string loser = winner == "player" ? "computer" : "player";
  EXPECT_EQ(pawnsOff(run.trace, winner), 7);
  EXPECT_LT(pawnsOff(run.trace, loser), 7);
  // The script went on after its `fonction 1`, and only then: the key is in the hand.
  EXPECT_EQ(frameOf(run, "hand "), frameOf(run, "hand X09CLEF"));
  EXPECT_GT(frameOf(run, "hand X09CLEF"), end);

  // Again, the same game, looking at a remark's panel and at the place after the game.
  int remark = frameOf(run, "senet remark ");
  ASSERT_GT(remark, 0);
  std::string shots = std::to_string(remark + 1) + "-" + std::to_string(remark + 30) + "," +
                      std::to_string(end + 4) + "-" + std::to_string(end + 12);
  WalkRun again = walk(w, shots, 2, false);
  EXPECT_EQ(again.trace, run.trace);
  std::vector<uint16_t> panel = firstCaptured(again, remark + 1, remark + 30);
  ASSERT_FALSE(panel.empty());
  EXPECT_EQ(panel[5 * 640 + 630], tinted(kBoard));  // the text's band, rows 0 to 31
  EXPECT_EQ(panel[31 * 640 + 630], tinted(kBoard));
  EXPECT_EQ(panel[32 * 640 + 630], kBoard);
  EXPECT_EQ(panel[12 * 640 + 21], 0xFFFF);  // "Remarque N" from (20, 10)
  std::vector<uint16_t> place = firstCaptured(again, end + 4, end + 12);
  ASSERT_FALSE(place.empty());
  for (int x : {10, 300, 630}) EXPECT_EQ(place[470 * 640 + x], shownFlat(templePicture(x, 470))) << x;
}

TEST_F(SenetWalk, EscapeLeavesTheGameAndTheScriptGoesOnWithoutTheMenu) {
  Walk w;
  startGame(w);
  w.to(kSticksX, kSticksY).click().wait(4);
  w.key("ESCAPE").wait(10);
  int after = w.frame();
  WalkRun run = walk(w, std::to_string(after), 2, false);
  expectTrace("senet", "escape", run.trace);
  int end = frameOf(run, "senet end escape");
  ASSERT_GT(end, frameOf(run, "senet throw player"));
  EXPECT_GT(frameOf(run, "hand X09CLEF"), end);
  EXPECT_EQ(frameOf(run, "menu 100"), -1);
  EXPECT_EQ(run.pixel(after, 630, 470), shownFlat(templePicture(630, 470)));
}

}  // namespace
