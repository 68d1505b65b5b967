// The work arena and its bump allocator.
#include "core/arena.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "core/fatal.h"

namespace core {

// Hands out memory from one zeroed block by moving arenaTop forward. allocateArena has to come
// first; it sets the screen pointers and puts arenaTop at the font area. Single pieces are not
// given back.
uint8_t* workArena = nullptr;
uint8_t* arenaTop = nullptr;
uint8_t* levelMemoryBase = nullptr;
uint16_t* workScreen = nullptr;
uint16_t* fromScreen = nullptr;
uint16_t* toScreen = nullptr;
size_t arenaKeptTail = 0;

static_assert(kArenaSize % 64 == 0, "aligned_alloc takes a whole number of alignments");

bool allocateArena() {
  // A second call keeps the block and its contents but moves arenaTop back, so earlier pieces will
  // be handed out again.
  if (!workArena) {
    // Aligned to a cache line, as are then the screens and their rows (the wide pixel loops gain).
    workArena = static_cast<uint8_t*>(std::aligned_alloc(64, kArenaSize));
    if (!workArena) return false;
    std::memset(workArena, 0, kArenaSize);
  }
  workScreen = reinterpret_cast<uint16_t*>(workArena + kWorkScreenOffset);
  fromScreen = reinterpret_cast<uint16_t*>(workArena + kFromScreenOffset);
  toScreen = reinterpret_cast<uint16_t*>(workArena + kToScreenOffset);
  arenaTop = workArena + kFontAreaOffset;
  levelMemoryBase = arenaTop;
  return true;
}

void freeArena() {
  std::free(workArena);
  workArena = arenaTop = levelMemoryBase = nullptr;
  arenaKeptTail = 0;
  workScreen = fromScreen = toScreen = nullptr;
}

size_t arenaFree() {
  if (!workArena) return 0;
  // With arenaTop at the font area and no kept tail, 8,395,776 bytes are free.
  size_t used = static_cast<size_t>(arenaTop - workArena) + arenaKeptTail;
  return used < kArenaSize ? kArenaSize - used : 0;
}

void arenaAdvance(size_t size, const char* what) {
  size_t rounded = (size + 3) & ~size_t(3);
  // The last test catches a size so near the maximum that rounding up wraps to a small number.
  if (!workArena || rounded > arenaFree() || rounded < size)
    fatalError("Erreur memoire", std::string("Plus de place pour : ") + what);
  arenaTop += rounded;
}

uint8_t* arenaAllocate(size_t size, const char* what) {
  uint8_t* p = arenaTop;
  arenaAdvance(size, what);
  return p;
}

}  // namespace core
