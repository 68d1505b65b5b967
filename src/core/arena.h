// The work arena: one 10,240,000-byte block with the three full-screen buffers at fixed offsets,
// the character fonts after them and level data bump-allocated from arenaTop.
#pragma once
#include <cstddef>
#include <cstdint>

namespace core {

constexpr size_t kArenaSize = 10'240'000;
constexpr size_t kWorkScreenOffset = 1'024;
constexpr size_t kFromScreenOffset = 615'424;
constexpr size_t kToScreenOffset = 1'229'824;
constexpr size_t kFontAreaOffset = 1'844'224;
constexpr size_t kScreenBytes = 614'400;  // 640 x 480 x 2
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

extern uint8_t* workArena;
extern uint8_t* arenaTop;
extern uint8_t* levelMemoryBase;
extern uint16_t* workScreen;
extern uint16_t* fromScreen;
extern uint16_t* toScreen;
// Bytes at the end of the block that the place keeps for itself (its panorama file): free space
// ends where they begin.
extern size_t arenaKeptTail;

// Allocates the arena (once) and points the screens at their offsets; arenaTop at the font area.
// False when the block cannot be had.
bool allocateArena();
void freeArena();

// Bytes left between arenaTop and the kept tail.
size_t arenaFree();
// Takes size bytes at arenaTop and moves it on, rounded up to 4. Ends in fatalError (naming what)
// when the block has no room, instead of writing past it.
uint8_t* arenaAllocate(size_t size, const char* what);
// Moves arenaTop on by size rounded up to 4 (data already placed at arenaTop), with the same check.
void arenaAdvance(size_t size, const char* what);

}  // namespace core
