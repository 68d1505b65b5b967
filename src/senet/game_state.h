// The state of a game of Senet: the board, the sticks, the game values, the fixed tables and the
// sprite sheet.
#pragma once
#include <cstddef>
#include <cstdint>

namespace senet {

constexpr int kSquares = 30;
constexpr int kOffBoard = 30;      // the square a pawn reaches when it leaves the board
constexpr int kReturnSquare = 14;  // where a pawn caught in the trap comes back
constexpr int kGateSquare = 25;    // every pawn stops here before going further
constexpr int kTrapSquare = 26;
constexpr int kPawnsPerSide = 7;

// Board values: a side's pawn, and the same pawn while it blinks (drawn as an empty square).
enum Square : uint8_t { Empty = 0, PlayerPawn = 1, ComputerPawn = 2, PlayerBlink = 3, ComputerBlink = 4 };
constexpr int kPlayer = 1, kComputer = 2;
// "player" or "computer", for the trace.
const char* sideName(int side);

struct Stick {
  int32_t frame;  // 0 to 7: odd frames show the marked side
  int16_t x, y;
};

// Squares' top-left corners; a square's hit box is 50 columns by 35 rows from there.
struct SquarePosition {
  int16_t x, y;
};
extern const SquarePosition kSquarePositions[kSquares];

// Remark names by number, and the groups that remarks are drawn from.
extern const char* const kRemarkNames[13];
extern const int kStreakRemarks[2];
extern const int kPlayerOffRemarks[4];
extern const int kBehindRemarks[2];
extern const int kIdleRemarks[4];

// Sprite frames of the sheet "Senet": 0 to 7 the sticks, then the pawns and the no-move pointer.
constexpr int kPlayerPawnFrame = 8, kComputerPawnFrame = 9, kNoMoveFrame = 10;

extern uint8_t board[kSquares];
extern Stick sticks[4];

extern int32_t turn;              // 1 the player's, 0 the computer's
extern int32_t throwValue;        // the current throw, 1 to 5
extern int32_t thrown;            // the player has thrown and must move
extern int32_t noMove;            // the side to move had no move with its throw
extern int32_t againAfterNoMove;  // the player's throw had no move but gives another throw
extern int32_t trapEvent;         // a pawn went into the trap or back to 14 this turn
extern int32_t streak;            // moves in a row made with throws that give another throw
extern uint32_t lastAction;       // tick count of the last throw or change of turn
extern int32_t remarkActive;
extern uint32_t remarkStart;
extern uint32_t idleRemarkTime;  // tick count of the last idle remark
extern int32_t idleRemarkIndex;  // which of the idle remarks comes next
extern uint32_t randomSeed;      // the generator's last value

// The sprite sheet, loaded at arenaTop when a game starts (null between games).
extern uint8_t* senetSprites;
extern size_t senetSpritesLength;

// Puts the start position on the board.
void setStartPosition();
// No game, every value back to its start-up value (the random seed 0).
void resetSenet();

}  // namespace senet
