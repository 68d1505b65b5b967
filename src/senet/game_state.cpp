// The game's state and tables.
#include "senet/game_state.h"

#include <cstring>

namespace senet {

// Holds the tables and shared values a game runs on. The rules, the pointer and the turn code use
// them directly, so one game exists at a time. A square's number is its place on a winding path: 0
// to 9 run rightwards, 10 to 19 back to the left and 20 to 29 rightwards again.
const SquarePosition kSquarePositions[kSquares] = {
    {49, 78},   {105, 79},  {162, 81},  {218, 83},  {272, 82},  {328, 83},  {385, 84},  {439, 85},
    {496, 87},  {551, 88},  {556, 126}, {498, 126}, {441, 125}, {385, 124}, {328, 123}, {271, 121},
    {214, 121}, {157, 119}, {99, 118},  {42, 117},  {35, 158},  {94, 158},  {152, 159}, {211, 160},
    {269, 162}, {327, 163}, {385, 164}, {443, 165}, {502, 165}, {560, 167}};

const char* const kRemarkNames[13] = {"mpa4504", "mpa4505", "mpa4506", "mpa4507", "mpa4508",
                                      "mpa4509", "mpa4510", "mpa4511", "mpa4512", "mca4591",
                                      "mcb4592", "mcc4593", "mcd4594"};
// These groups hold indexes into kRemarkNames, so each value must stay from 0 to 12.
const int kStreakRemarks[2] = {2, 7};
const int kPlayerOffRemarks[4] = {0, 2, 3, 7};
const int kBehindRemarks[2] = {4, 5};
const int kIdleRemarks[4] = {9, 10, 11, 12};

uint8_t board[kSquares];
Stick sticks[4];

int32_t turn = 0;
int32_t throwValue = 0;
int32_t thrown = 0;
int32_t noMove = 0;
int32_t againAfterNoMove = 0;
int32_t trapEvent = 0;
int32_t streak = 0;
uint32_t lastAction = 0;
int32_t remarkActive = 0;
uint32_t remarkStart = 0;
uint32_t idleRemarkTime = 0;
int32_t idleRemarkIndex = 0;
uint32_t randomSeed = 0;

uint8_t* senetSprites = nullptr;
size_t senetSpritesLength = 0;

const char* sideName(int side) {
  return side == kPlayer ? "player" : "computer";
}

void setStartPosition() {
  // Squares 0 to 13 alternate, even for the computer and odd for the player, which gives each side
  // 7 pawns.
  for (int s = 0; s < kSquares; ++s) board[s] = s >= 14 ? Empty : s % 2 ? PlayerPawn : ComputerPawn;
}

void resetSenet() {
  std::memset(board, 0, sizeof board);
  std::memset(sticks, 0, sizeof sticks);
  turn = throwValue = thrown = noMove = againAfterNoMove = trapEvent = streak = 0;
  lastAction = remarkStart = idleRemarkTime = 0;
  remarkActive = idleRemarkIndex = 0;
  randomSeed = 0;
  // Forgets the sheet without giving its arena space back; endGame does that from this pointer, so
  // it has to run first.
  senetSprites = nullptr;
  senetSpritesLength = 0;
}

}  // namespace senet
