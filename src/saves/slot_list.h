// The hundred slot names and their list file GAME\save_lst.txt, and the slot list screen of the
// save and load pages with the entry of a slot's name.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "saves/saved_game.h"

namespace saves {

constexpr size_t kSlotNameBytes = 20;  // at most 19 characters and a zero
constexpr size_t kSaveListBytes = kSlotCount * kSlotNameBytes;
constexpr int kCancelChoice = 0x8002;
constexpr int kCancelBit = 0x8000;

extern char saveSlotNames[kSlotCount][kSlotNameBytes];  // slot k is entry k - 1; "" unused
extern int32_t firstShownSlot;                          // the entry in the first row, 0 to 89
extern int32_t slotBeingNamed;                          // 0, or the slot whose name is typed
extern char typedName[kSlotNameBytes];

// The list file's bytes as names, each cut at 19 characters; a short file leaves the rest unused.
void parseSaveList(const uint8_t* bytes, size_t size, char (&names)[kSlotCount][kSlotNameBytes]);

// Every slot unused, then the list file's names when it can be read; no name being typed.
void readSaveList();
// typedName as slot k's name, in the list file; on failure (or a slot outside 1 to 100) the
// list in memory and on disc stays as it was.
bool writeSaveList(int slot, std::string& reason);

// One frame of the slot list screen (the save page when menuScreen is 102): 0 while nothing is
// chosen, a slot 1 to 100 (on the save page once its name is entered), or kCancelChoice.
int chooseSlot();

void resetSlotList();

}  // namespace saves
