// The rules of Senet: the random throws, the moves a pawn may make and how the computer scores
// them, and carrying a move out (the trap, the return square, pawns leaving the board).
#pragma once
#include <cstdint>

namespace senet {

// The game's own generator, mixing two readings of the tick counter into randomSeed.
uint32_t senetRandom();
// Waits n milliseconds (nothing is drawn or read meanwhile).
void senetWait(uint32_t n);
// Lays the four sticks out at random; the throw: the sticks with their marked side up, 5 for none.
int throwSticks();
// 1 when the throw gives its side another throw (1, 4 or 5).
int extraThrow(int t);

// Squares first to first + n - 1 (kept within the board) holding a pawn of side, blinking or not.
int countPieces(int side, int first, int n);
int piecesLeft(int side);

// The computer's score of moving the pawn on square from by t: 0 for a move that is not allowed.
int moveScore(int from, int t);
// The side's best-scoring square for the throw (the farthest along on a tie), -1 when it has none.
int bestMove(int side, int t);
// Moves the pawn on square from by t, through the trap and back to the return square as the
// rules say; nothing for a move the board does not allow.
void applyMove(int from, int t);

}  // namespace senet
