// The rules: move scores over the board's special squares (for either side), the computer's
// choice, moves through the trap and back, pawns leaving the board, and the throws.
#include "senet/rules.h"

#include <set>

#include "platform/clock.h"
#include "senet_fixture.h"

namespace {

using senet::board;
using senet_test::SenetTest;

struct ScoreCase {
  const char* what;
  std::vector<std::pair<int, int>> pawns;  // (square, 1 the moving side or 2 the other side)
  int from, t, score;
};

// Scores for the side on square `from`; side 1 in the table is the side that moves.
const ScoreCase kScores[] = {
    {"a plain move", {{3, 1}}, 3, 2, 3},
    {"24 + 1 reaches the gate", {{24, 1}}, 24, 1, 6},
    {"24 + 2 would pass the gate", {{24, 1}}, 24, 2, 0},
    {"23 + 2 reaches the gate", {{23, 1}}, 23, 2, 6},
    {"20 + 5 reaches the gate", {{20, 1}}, 20, 5, 6},
    {"21 + 5 would pass the gate", {{21, 1}}, 21, 5, 0},
    {"25 + 5 leaves the board", {{25, 1}}, 25, 5, 7},
    {"25 + 1 into the trap", {{25, 1}}, 25, 1, 1},
    {"25 + 1 with the trap held", {{25, 1}, {26, 2}}, 25, 1, 0},
    {"25 + 2 with 27 held", {{25, 1}, {27, 1}}, 25, 2, 0},
    {"25 + 3 when ahead behind the gate", {{25, 1}, {21, 1}}, 25, 3, 4},
    {"25 + 2 when behind, not 5 pawns there", {{25, 1}, {21, 2}}, 25, 2, 2},
    {"25 + 4 when behind: another throw", {{25, 1}, {21, 2}}, 25, 4, 4},
    {"26 never moves by a throw", {{26, 1}}, 26, 4, 0},
    {"26 + 1", {{26, 1}}, 26, 1, 0},
    {"28 + 2 leaves the board", {{28, 1}}, 28, 2, 7},
    {"28 + 1 into the trap", {{28, 1}, {29, 1}}, 28, 1, 1},
    {"28 + 3 into the trap", {{28, 1}}, 28, 3, 1},
    {"28 + 1 with the trap held", {{28, 1}, {26, 2}}, 28, 1, 0},
    {"29 + 1 leaves the board", {{29, 1}}, 29, 1, 7},
    {"27 + 5 into the trap", {{27, 1}}, 27, 5, 1},
    {"27 + 5 with the trap held", {{27, 1}, {26, 1}}, 27, 5, 0},
    {"14 frees the return for the other's trapped pawn", {{14, 1}, {26, 2}}, 14, 2, 5},
    {"14 frees the return for its own trapped pawn", {{14, 1}, {26, 1}}, 14, 2, 1},
    {"14 with own pawns past the gate only", {{14, 1}, {27, 1}}, 14, 2, 1},
    {"14 with both sides past the gate", {{14, 1}, {27, 1}, {28, 2}}, 14, 2, 3},
    {"14 with the other's pawns past the gate", {{14, 1}, {25, 2}}, 14, 2, 5},
    {"14 with nobody past the gate", {{14, 1}}, 14, 2, 3},
    {"own pawn on the square reached", {{3, 1}, {5, 1}}, 3, 2, 0},
    {"other's pawn on the square reached", {{3, 1}, {5, 2}}, 3, 2, 0},
    {"an empty square", {{4, 1}}, 3, 2, 0},
    {"a throw of 0", {{3, 1}}, 3, 0, 0},
    {"a throw of 6", {{3, 1}}, 3, 6, 0},
};

TEST_F(SenetTest, MoveScoresForEitherSide) {
  for (int mover : {senet::kPlayer, senet::kComputer}) {
    for (const ScoreCase& c : kScores) {
      std::fill(std::begin(board), std::end(board), 0);
      for (auto [square, who] : c.pawns) board[square] = uint8_t(who == 1 ? mover : 3 - mover);
      EXPECT_EQ(senet::moveScore(c.from, c.t), c.score) << c.what << " (side " << mover << ")";
    }
  }
}

TEST_F(SenetTest, FromTheGateWithFivePawnsBehindItTheScoreIsDrawnAtRandom) {
  // Behind by 2 to 3 among five pawns on 20 to 24: 4 or 2, from the generator.
  setBoard({{25, 1}, {20, 1}, {21, 1}, {22, 2}, {23, 2}, {24, 2}});
  std::set<int> scores;
  for (int i = 0; i < 200; ++i) {
    senet::senetWait(7);
    scores.insert(senet::moveScore(25, 3));
  }
  EXPECT_EQ(scores, (std::set<int>{2, 4}));
}

TEST_F(SenetTest, BestMoveTakesTheHighestScoreAndThenTheFarthestPawn) {
  setBoard({{2, 2}, {5, 2}, {9, 2}, {10, 1}});
  EXPECT_EQ(senet::bestMove(2, 3), 9);  // three moves of score 3: the farthest
  setBoard({{2, 2}, {22, 2}, {9, 2}});
  EXPECT_EQ(senet::bestMove(2, 3), 22);  // 22 + 3 reaches the gate
  setBoard({{24, 2}, {27, 2}});
  EXPECT_EQ(senet::bestMove(2, 1), 24);  // the gate (6) before a later move into the trap (1)
  setBoard({{3, 1}, {4, 1}, {5, 1}});
  EXPECT_EQ(senet::bestMove(1, 1), 5);
  EXPECT_EQ(senet::bestMove(2, 1), -1);  // no pawn of the side
  setBoard({{24, 2}, {26, 1}});
  EXPECT_EQ(senet::bestMove(2, 3), -1);  // nothing may move
  setBoard({{3, 1}});
  EXPECT_EQ(senet::bestMove(1, 0), -1);
  EXPECT_EQ(senet::bestMove(1, 6), -1);
}

TEST_F(SenetTest, TheTrapSendsAPawnBackTo14OrHoldsItThereUntil14IsFree) {
  startGame();
  capture->lines.clear();

  // 14 free: a computer pawn from 28 falls into the trap and comes back to 14 at once.
  setBoard({{28, 2}, {3, 1}});
  senet::trapEvent = 0;
  senet::applyMove(28, 1);
  EXPECT_EQ(board[14], 2);
  EXPECT_EQ(board[26], 0);
  EXPECT_EQ(board[28], 0);
  EXPECT_EQ(senet::trapEvent, 1);
  EXPECT_EQ(senetLines(),
            (std::vector<std::string>{"senet move computer 28 26 trap return 14", "senet remark 7 mpa4511"}));

  // 14 held: a player pawn from 23 into 26 waits there.
  senet::remarkActive = 0;
  capture->lines.clear();
  setBoard({{23, 1}, {14, 2}, {5, 2}});
  senet::trapEvent = 0;
  senet::applyMove(23, 3);
  EXPECT_EQ(board[26], 1);
  EXPECT_EQ(board[14], 2);
  EXPECT_EQ(senet::trapEvent, 1);
  // Nothing comes out of 26 by a throw, and no pawn may fall into it while it is held.
  setBoard({{26, 1}, {14, 2}, {27, 2}});
  senet::applyMove(26, 1);
  senet::applyMove(27, 1);
  EXPECT_EQ(board[26], 1);
  EXPECT_EQ(board[27], 2);
  // The pawn on 14 moves on: the waiting pawn takes its place.
  senet::trapEvent = 0;
  senet::applyMove(14, 2);
  EXPECT_EQ(board[16], 2);
  EXPECT_EQ(board[14], 1);
  EXPECT_EQ(board[26], 0);
  EXPECT_EQ(senet::trapEvent, 1);
  EXPECT_EQ(senetLines(),
            (std::vector<std::string>{"senet move player 23 26 trap", "senet move computer 14 16",
                                      "senet move player 26 14 return 14", "senet remark 4 mpa4508"}));
}

TEST_F(SenetTest, MovesTheBoardDoesNotAllowChangeNothing) {
  startGame();
  capture->lines.clear();
  setBoard({{3, 1}, {5, 2}, {10, 1}});
  uint8_t before[senet::kSquares];
  std::copy(std::begin(board), std::end(board), before);
  senet::applyMove(3, 2);   // onto a pawn
  senet::applyMove(4, 1);   // an empty square
  senet::applyMove(10, 0);  // no throw
  senet::applyMove(10, 6);
  EXPECT_TRUE(std::equal(std::begin(board), std::end(board), before));
  EXPECT_TRUE(senetLines().empty());
}

TEST_F(SenetTest, APawnLeavingTheBoardBringsARemarkFromItsSidesGroup) {
  startGame();
  struct Case {
    int side, others;  // the other side's pawns on the board (the mover keeps 2 after the move)
    std::vector<int> group;
  };
  const Case cases[] = {{senet::kPlayer, 1, {0, 2, 3, 7}},
                        {senet::kComputer, 1, {5}},      // not behind
                        {senet::kComputer, 3, {4, 5}}};  // behind
  for (const Case& c : cases) {
    setBoard({{28, c.side}, {5, c.side}, {6, c.side}});
    for (int k = 0; k < c.others; ++k) board[10 + k] = uint8_t(3 - c.side);
    senet::remarkActive = 0;
    capture->lines.clear();
    senet::applyMove(28, 2);
    EXPECT_EQ(board[28], 0);
    std::vector<std::string> lines = senetLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::string("senet move ") + senet::sideName(c.side) + " 28 30 off");
    int remark = std::stoi(lines[1].substr(13));
    EXPECT_NE(std::find(c.group.begin(), c.group.end(), remark), c.group.end()) << lines[1];
  }
  for (int side : {senet::kPlayer, senet::kComputer}) {
    setBoard({{29, side}, {5, 3 - side}});
    senet::remarkActive = 0;
    capture->lines.clear();
    senet::applyMove(29, 1);
    EXPECT_EQ(senetLines().size(), 1u) << "the last pawn off: no remark";
  }
}

TEST_F(SenetTest, TheGeneratorMixesTwoTickReadingsIntoTheSeed) {
  // At counter 5,000,000 the next two readings (10 us apart) both give tick 5000.
  platform::waitUntilCounter(5'000'000);
  senet::randomSeed = 0x12345679;
  EXPECT_EQ(senet::senetRandom(), 0x891A22F8u);
  EXPECT_EQ(senet::randomSeed, 0x891A22F8u);
}

TEST_F(SenetTest, ThrowsCountTheMarkedSticksAndLaySticksInTheirArea) {
  startGame();
  int seen[6] = {};
  for (int i = 0; i < 400; ++i) {
    int t = senet::throwSticks();
    int marked = 0;
    for (const senet::Stick& s : senet::sticks) {
      ASSERT_GE(s.frame, 0);
      ASSERT_LE(s.frame, 7);
      marked += s.frame & 1;
      ASSERT_GE(s.x, 15);
      ASSERT_LE(s.x + senet_test::kStickWidth, 315);
      ASSERT_GE(s.y, 255);
      ASSERT_LE(s.y + senet_test::kStickHeight, 465);
    }
    ASSERT_EQ(t, marked == 0 ? 5 : marked);
    ++seen[t];
  }
  for (int t = 1; t <= 5; ++t) EXPECT_GT(seen[t], 0) << t;
  for (int t : {1, 4, 5}) EXPECT_EQ(senet::extraThrow(t), 1);
  for (int t : {0, 2, 3, 6}) EXPECT_EQ(senet::extraThrow(t), 0);
}

TEST_F(SenetTest, StickFramesAsLargeAsTheirAreaStillGetAPlace) {
  std::vector<graphics::SpriteFrame> frames(8, senet_test::solid(300, 210, 1));
  std::vector<uint8_t> sheet = graphics::writeSpriteFile(frames, false);
  senet::senetSprites = sheet.data();
  senet::senetSpritesLength = sheet.size();
  senet::throwSticks();
  for (const senet::Stick& s : senet::sticks) {
    EXPECT_EQ(s.x, 15);
    EXPECT_EQ(s.y, 255);
  }
  senet::senetSprites = nullptr;
}

}  // namespace
