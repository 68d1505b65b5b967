// The slot list screen: title, the two scrolling "..." marks, ten slot rows, cancel; and the
// name entry that a row of the save page starts.
#include "saves/slot_list.h"

#include <cstring>

#include "core/arena.h"
#include "core/globals.h"
#include "core/input.h"
#include "graphics/fonts.h"
#include "panorama/stopwatch.h"
#include "saves/game_files.h"
#include "saves/menu_drawing.h"
#include "scene/scene_state.h"

namespace saves {

// Runs the slot list one frame per call to chooseSlot and holds the names that its rows show. A
// frame restores the backdrop, draws title, marks and rows, and turns a click into a result. On
// the save page a row click starts the name entry instead: slotBeingNamed becomes non-zero, and
// while it is, chooseSlot hands each frame to nameEntryStep. Confirming returns the slot and
// leaves the text in typedName, where writeSaveList picks it up, so that call must come before
// another entry starts.
char saveSlotNames[kSlotCount][kSlotNameBytes];
int32_t firstShownSlot = 0;
int32_t slotBeingNamed = 0;
char typedName[kSlotNameBytes];

namespace {

constexpr const char* kListName = "save_lst.txt";
constexpr int kRows = 10;
constexpr int kLastFirstShown = 89;
constexpr int kX = 248, kWidth = 128;
constexpr int kTitleY = 236, kUpY = 256, kDownY = 426, kCancelY = 456, kFirstRowY = 276, kRowStep = 15;
// The name entry's cancel and confirm, on the cancel's row.
constexpr int kEntryCancelX = 328, kConfirmX = 168;

int namedRowY = 0;  // the row of the slot being named
int lastTyped = 0;  // the character held at the last frame, so that a held key types once

bool onSavePage() {
  return scene::menuScreen == 102;
}

// The first byte alone decides whether a slot counts as used; an unused one shows message 56.
const char* slotLabel(int entry) {
  return saveSlotNames[entry][0] ? saveSlotNames[entry] : message(56);
}

// Entries count from 0, slots from 1. With firstShownSlot at 5, entry 12 lands at 276 + 15 * 7 =
// 381.
int rowY(int entry) {
  return kFirstRowY + kRowStep * (entry - firstShownSlot);
}

// The title and the "..." marks: hovering a mark scrolls one slot each time stopwatch 1 reaches
// 10 hundredths. Gives the scroll to apply after the frame.
int drawTitleAndMarks(bool hover) {
  if (menuNotice.empty())
    drawLabel(kTitleY, kX, message(onSavePage() ? 32 : 17), core::colourAmber);
  else
    drawMenuNotice();
  int scroll = 0;
  struct Mark {
    bool shown;
    int y, step;
  };
  for (Mark m : {Mark{firstShownSlot > 0, kUpY, -1}, Mark{firstShownSlot != kLastFirstShown, kDownY, 1}}) {
    if (!m.shown) continue;
    bool over = hover && pointerIn(kX, m.y, kWidth, 14);
    drawLabel(m.y, kX, "...", over ? core::colourAmber : core::colourWhite);
    if (over && panorama::stopwatchElapsed(1) >= 10) {
      // Restarting the stopwatch makes the next step wait another 10 hundredths, so resting on a
      // mark scrolls at most ten slots a second.
      panorama::stopwatchStart(1);
      scroll = m.step;
    }
  }
  return scroll;
}

// The entry screen, drawn once and kept as the backdrop in fromScreen.
void startNameEntry(int slot) {
  slotBeingNamed = slot;
  namedRowY = rowY(slot - 1);
  std::memcpy(typedName, saveSlotNames[slot - 1], kSlotNameBytes);
  typedName[kSlotNameBytes - 1] = 0;
  // A key already down when the row is clicked counts as seen, so it does not type into the name.
  lastTyped = graphics::keyToChar();
  copyScreen(core::workScreen, core::fromScreen);
  drawTitleAndMarks(false);
  drawLabel(kCancelY, kEntryCancelX, message(22), core::colourWhite);
  drawLabel(kCancelY, kConfirmX, message(23), core::colourWhite);
  // The named row is left out because nameEntryStep draws the changing text there each frame; an
  // old label kept in the backdrop would show beneath it.
  for (int i = firstShownSlot; i < firstShownSlot + kRows; ++i)
    if (i != slot - 1) drawLabel(rowY(i), kX, slotLabel(i), core::colourWhite);
  copyScreen(core::fromScreen, core::workScreen);
}

int nameEntryStep() {
  copyScreen(core::workScreen, core::fromScreen);
  int held = graphics::keyToChar();
  // Only a change since the last frame types, so a doubled letter needs a frame between that reads
  // something else.
  int c = held == lastTyped ? 0 : held;
  lastTyped = held;
  size_t length = std::strlen(typedName);
  if (clickIn(kEntryCancelX, kCancelY, kWidth, 14) || core::isKeyDown(0x1B)) {
    core::consumeLeftClick();
    slotBeingNamed = 0;
    scene::menuScreen = 100;
    return 0;
  }
  if (length > 0 && clickIn(kConfirmX, kCancelY, kWidth, 14)) {
    core::consumeLeftClick();
    // The confirm button joins the Enter key's path, so both get the same treatment of blank
    // names.
    c = 13;
  }
  int result = 0;
  if (c == 8) {
    if (length > 0) typedName[length - 1] = 0;
  } else if (c == 13) {
    if (length > 0) {
      // A name of spaces would count as used yet look like an empty row, so it becomes a visible
      // "?".
      if (std::strspn(typedName, " ") == length) std::strcpy(typedName, "?");
      result = slotBeingNamed;
      slotBeingNamed = 0;
    }
  } else if (c >= 32 && length < kSlotNameBytes - 1) {
    // The length test leaves room for the closing zero: at 19 characters, further ones are
    // dropped.
    typedName[length] = char(c);
    typedName[length + 1] = 0;
  }
  std::string shown = std::string(typedName) + "_";
  drawLabel(namedRowY, kX, shown.c_str(), core::colourWhite);
  return result;
}

}  // namespace

void parseSaveList(const uint8_t* bytes, size_t size, char (&names)[kSlotCount][kSlotNameBytes]) {
  std::memset(names, 0, sizeof names);
  // An empty vector may give a null pointer, which memcpy must not receive even for zero bytes.
  // Bytes beyond kSaveListBytes are ignored.
  if (size) std::memcpy(names, bytes, size < kSaveListBytes ? size : kSaveListBytes);
  for (auto& name : names) name[kSlotNameBytes - 1] = 0;
}

void readSaveList() {
  std::vector<uint8_t> bytes;
  readGameFile(kListName, kSaveListBytes, bytes);
  parseSaveList(bytes.data(), bytes.size(), saveSlotNames);
  slotBeingNamed = 0;
}

bool writeSaveList(int slot, std::string& reason) {
  if (slot < 1 || slot > kSlotCount) {
    reason = "no slot " + std::to_string(slot);
    return false;
  }
  // The new name goes into a copy, and saveSlotNames takes it over only once the file is written;
  // that order keeps the old list intact on failure.
  char names[kSlotCount][kSlotNameBytes];
  std::memcpy(names, saveSlotNames, sizeof names);
  std::memcpy(names[slot - 1], typedName, kSlotNameBytes);
  names[slot - 1][kSlotNameBytes - 1] = 0;
  const uint8_t* raw = reinterpret_cast<const uint8_t*>(names);
  if (!writeGameFile(kListName, std::vector<uint8_t>(raw, raw + kSaveListBytes), reason)) return false;
  std::memcpy(saveSlotNames, names, sizeof names);
  return true;
}

int chooseSlot() {
  if (slotBeingNamed) return nameEntryStep();
  copyScreen(core::workScreen, core::fromScreen);
  int scroll = drawTitleAndMarks(true);
  int result = 0;
  bool cancelOver = pointerIn(kX, kCancelY, kWidth, 14);
  drawLabel(kCancelY, kX, message(22), cancelOver ? core::colourAmber : core::colourWhite);
  if (clickIn(kX, kCancelY, kWidth, 14)) {
    core::consumeLeftClick();
    result = kCancelChoice;
  }
  for (int i = firstShownSlot; i < firstShownSlot + kRows; ++i) {
    bool over = pointerIn(kX, rowY(i), kWidth, 10);
    drawLabel(rowY(i), kX, slotLabel(i), over ? core::colourAmber : core::colourWhite);
    if (!clickIn(kX, rowY(i), kWidth, 10)) continue;
    core::consumeLeftClick();
    if (onSavePage()) {
      menuNotice.clear();
      startNameEntry(i + 1);
      return 0;
    }
    // On the load page an unused slot uses up the click but chooses nothing.
    if (saveSlotNames[i][0]) result = i + 1;
  }
  // Scrolling waits until the rows are drawn and tested, so a click is matched against the rows
  // shown in this frame.
  firstShownSlot += scroll;
  if (firstShownSlot < 0) firstShownSlot = 0;
  if (firstShownSlot > kLastFirstShown) firstShownSlot = kLastFirstShown;
  if (result) menuNotice.clear();
  return result;
}

// Clears memory only; the list file is untouched, and readSaveList brings its names back.
void resetSlotList() {
  std::memset(saveSlotNames, 0, sizeof saveSlotNames);
  std::memset(typedName, 0, sizeof typedName);
  firstShownSlot = slotBeingNamed = 0;
  namedRowY = lastTyped = 0;
}

}  // namespace saves
