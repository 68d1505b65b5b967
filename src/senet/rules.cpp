// Throws, move scores, the computer's choice and the moves themselves.
#include "senet/rules.h"

#include <algorithm>
#include <string>

#include "graphics/sprite_file.h"
#include "platform/clock.h"
#include "platform/diagnostics.h"
#include "senet/board.h"
#include "senet/game_state.h"
#include "senet/remarks.h"

namespace senet {

// Turns tick readings into throws, scores the moves a throw allows and carries the chosen one out
// on the shared board. moveScore is both the computer's preference and the test of whether a move
// is allowed: bestMove takes the highest score, and a score below 1 bars a square. applyMove
// checks the board again for itself, then moves the pawn and settles the trap and the return
// square. Each random draw changes randomSeed, so scoring a move can change later throws.
uint32_t senetRandom() {
  uint32_t t1 = platform::tickCount();
  uint32_t t2 = platform::tickCount();
  // The mix moves down one bit and the second reading's lowest bit becomes bit 31: with seed 6 and
  // both ticks 5, 5 ^ 6 is 3, giving 0x80000001.
  randomSeed = ((t1 ^ randomSeed) >> 1) | ((t2 ^ randomSeed) << 31);
  return randomSeed;
}

void senetWait(uint32_t n) {
  platform::waitMs(n);
}

int throwSticks() {
  int marked = 0;
  for (Stick& stick : sticks) {
    int side = senetRandom() & 1;
    // Side 1 with a draw of 2 gives frame 5: the draw varies the picture, the parity stays the
    // side.
    stick.frame = side + 2 * (senetRandom() & 3);
    marked += side;
    // A frame as large as the sticks' area would leave nothing to choose from: at least 1.
    int columns = std::max(300 - graphics::frameWidth(senetSprites, senetSpritesLength, stick.frame), 1);
    int rows = std::max(210 - graphics::frameHeight(senetSprites, senetSpritesLength, stick.frame), 1);
    stick.x = static_cast<int16_t>(senetRandom() % uint32_t(columns) + 15);
    stick.y = static_cast<int16_t>(senetRandom() % uint32_t(rows) + 255);
  }
  return marked == 0 ? 5 : marked;
}

int extraThrow(int t) {
  return t == 1 || t == 4 || t == 5;
}

int countPieces(int side, int first, int n) {
  int count = 0;
  for (int s = std::max(first, 0); s < std::min(first + n, kSquares); ++s)
    count += board[s] == side || board[s] == side + 2;
  return count;
}

int piecesLeft(int side) {
  return countPieces(side, 0, kSquares);
}

namespace {

bool holdsPawn(int square) {
  return square >= 0 && square < kSquares && (board[square] == 1 || board[square] == 2);
}

// The board's veto shared by scoring and moving: a pawn before the trap cannot land on a pawn.
bool landsOnPawn(int from, int to) {
  // The test of to comes before board[to], since a throw of 5 from square 25 gives 30, one past
  // the board.
  return from < kTrapSquare && to < kOffBoard && board[to] != Empty;
}

}  // namespace

int moveScore(int from, int t) {
  if (t < 0 || t > 5 || !holdsPawn(from)) return 0;
  int p = board[from], q = 3 - p, to = from + t;
  if (landsOnPawn(from, to)) return 0;
  if (to < kGateSquare) {
    if (from != kReturnSquare) return 3;
    // Leaving the return square frees it for a pawn waiting in the trap.
    if (board[kTrapSquare] == q) return 5;
    if (board[kTrapSquare] == p) return 1;
    int a = countPieces(p, 25, 5), b = countPieces(q, 25, 5);
    if (a >= 1 && b == 0) return 1;
    if (a >= 1) return 3;
    if (b >= 1) return 5;
    return 3;
  }
  if (to == kGateSquare) return 6;
  if (from == kGateSquare) {
    if (to == kOffBoard) return 7;
    if (to == kTrapSquare) return 1;
    int a = countPieces(p, 20, 5), b = countPieces(q, 20, 5);
    if (a >= b || extraThrow(t)) return 4;
    if (a + b != 5) return 2;
    // Reached when squares 20 to 24 are full and the other side holds more of them. Both results
    // are above 0, so the draw does not decide whether the move is allowed.
    return (senetRandom() & 3) == 0 ? 4 : 2;
  }
  // A pawn may not pass the gate square: a throw of 3 from 23 scores 0. One in the trap waits for
  // the return square instead.
  if (from < kGateSquare || from == kTrapSquare) return 0;
  if (to == kOffBoard) return 7;
  return board[kTrapSquare] == Empty ? 1 : 0;
}

int bestMove(int side, int t) {
  if (t < 1 || t > 5) return -1;
  int best = -1, bestScore = 0;
  for (int s = 0; s < kSquares; ++s) {
    if (board[s] != side) continue;
    int score = moveScore(s, t);
    // With >= a later square wins a tie: pawns on 4 and 9 that both score 3 give 9.
    if (score >= 1 && score >= bestScore) best = s, bestScore = score;
  }
  return best;
}

namespace {

void traceMove(int side, int from, int to, const char* what) {
  platform::trace("senet move " + std::string(sideName(side)) + " " + std::to_string(from) + " " +
                  std::to_string(to) + what);
}

}  // namespace

void applyMove(int from, int t) {
  if (t < 1 || t > 5 || !holdsPawn(from)) return;
  int p = board[from], to = from + t;
  if (landsOnPawn(from, to)) return;
  const int start = from;
  if (from > kGateSquare && to != kOffBoard) {
    // From the last squares anything but the exact throw falls into the trap, when it is free.
    if (board[kTrapSquare] != Empty) return;
    to = kTrapSquare;
  }
  if (to == kTrapSquare) {
    trapEvent = 1;
    if (board[kReturnSquare] == Empty) {
      board[kTrapSquare] = uint8_t(p);
      board[from] = Empty;
      drawSenetBoard();
      senetWait(1000);
      traceMove(p, start, kTrapSquare, " trap return 14");
      senetRemark(p == kComputer ? 7 : 4);
      // The pawn now stands on the trap square, so the shared lines below clear that square and
      // fill 14.
      from = kTrapSquare;
      to = kReturnSquare;
    } else {
      traceMove(p, start, kTrapSquare, " trap");
    }
  } else {
    traceMove(p, from, to, to == kOffBoard ? " off" : "");
  }
  board[from] = Empty;
  if (to < kOffBoard) {
    board[to] = uint8_t(p);
  } else if (piecesLeft(p) > 0) {
    if (p == kPlayer) {
      senetRemark(kPlayerOffRemarks[senetRandom() & 3]);
    } else if (piecesLeft(kComputer) < piecesLeft(kPlayer)) {
      senetRemark(kBehindRemarks[senetRandom() & 1]);
    } else {
      senetRemark(5);
    }
  }
  // start is tested because from may have become the trap square. A pawn leaving 14 makes room for
  // one waiting in the trap, whichever side that belongs to.
  if (start == kReturnSquare && board[kTrapSquare] != Empty) {
    int waiting = board[kTrapSquare];
    board[kTrapSquare] = Empty;
    board[kReturnSquare] = uint8_t(waiting);
    traceMove(waiting, kTrapSquare, kReturnSquare, " return 14");
    if (waiting == kPlayer) senetRemark(4);
    trapEvent = 1;
  }
}

}  // namespace senet
