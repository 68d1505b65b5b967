// The alphabetical index: a button on every title-mode screen opens a tinted panel of up to 24
// rows in the bottom right corner, scrolled by keys or by resting the pointer on a "..." row.
#include <algorithm>

#include "core/arena.h"
#include "core/globals.h"
#include "core/input.h"
#include "encyclopedia/browsing_state.h"
#include "encyclopedia/interface_frames.h"
#include "encyclopedia/text_lines.h"
#include "graphics/fades.h"
#include "graphics/fonts.h"
#include "panorama/stopwatch.h"
#include "panorama/view.h"

namespace encyclopedia {

// Runs the index panel one frame at a time: indexPanelStep draws the button, opens the panel on a
// click, applies the scroll keys, draws the rows, then handles a click on an entry or outside the
// box. The list, the scroll position and the open count stay in these variables between calls.
// Closing leaves indexFirst alone, so the panel reopens where it was until resetIndexPanel clears
// it.
int32_t indexOpenCount = 0, indexFirst = 0, indexListCount = 0, indexWidth = 0;
int32_t indexListNumbers[kMaxIndexEntries];
const char* indexListTexts[kMaxIndexEntries];
bool indexUpMarker = false, indexDownMarker = false;

namespace {

constexpr int kIndexFont = 10;
constexpr int kDown = 0x28, kUp = 0x26, kHome = 0x24, kEnd = 0x23, kPageDown = 0x22, kPageUp = 0x21;

// Keeps pointers to the entry texts, not copies, so the index must stay loaded while the panel is
// open. The widest text sets the width of the box and of the rows that react to the pointer.
void buildIndexList() {
  indexListCount = indexEntryCount();
  indexWidth = 0;
  for (int k = 0; k < indexListCount; ++k) {
    indexListTexts[k] = indexEntryText(k);
    indexListNumbers[k] = indexEntryNumber(k);
    indexWidth = std::max(indexWidth, graphics::textWidth(indexListTexts[k], kIndexFont));
  }
}

void scrollByKeys() {
  if (core::isKeyDown(kDown) && indexFirst + kIndexRows < indexListCount) ++indexFirst;
  if (core::isKeyDown(kUp) && indexFirst > 0) --indexFirst;
  if (core::isKeyDown(kHome)) indexFirst = 0;
  // With fewer entries than rows this goes negative (10 entries and 24 rows give -14); the clamp
  // at the end brings it back to 0.
  if (core::isKeyDown(kEnd)) indexFirst = indexListCount - kIndexRows;
  // A page is 22 entries because the two "..." rows take the place of the first and last of 24.
  // With 100 entries, 51 moves to 73, while 52 goes straight to the last position, 76.
  if (core::isKeyDown(kPageDown))
    indexFirst = indexFirst < indexListCount - 2 * kIndexRows ? indexFirst + 22 : indexListCount - kIndexRows;
  if (core::isKeyDown(kPageUp)) indexFirst = indexFirst < kIndexRows ? 0 : indexFirst - 22;
  indexFirst = std::max(indexFirst, 0);
}

// A "..." row under the pointer scrolls at once, then every 10 hundredths while it stays there.
void scrollByMarker(bool on, bool& wasOn, int step) {
  if (on && (!wasOn || panorama::stopwatchElapsed(1) >= 10)) {
    indexFirst = std::max(indexFirst + step, 0);
    panorama::stopwatchStart(1);
  }
  // Remembering the state on each call lets a pointer that leaves and comes back scroll at once
  // instead of waiting for the stopwatch.
  wasOn = on;
}

void closePanel() {
  indexOpenCount = 0;
  core::consumeLeftClick();
  core::clickedButtons = 0;
  core::textColour = core::colourWhite;
}

}  // namespace

// Returns true if the panel was open during this call, even when the call closes it; false when it
// is closed or the encyclopedia runs in the game.
bool indexPanelStep() {
  if (inGameEncyclopedia()) return false;
  drawInterfaceFrame(0, 0, 210);
  if (leftClicked() && pointerOn(interfaceFrameRect(0, 0, 210))) {
    core::consumeLeftClick();
    // Without this, the tests further down would see the opening click again and could take it for
    // a click outside the box.
    core::clickedButtons = 0;
    buildIndexList();
    if (indexListCount > 0) ++indexOpenCount;
  }
  if (!indexOpenCount) return false;
  scrollByKeys();

  const int32_t n = std::min(indexListCount, kIndexRows), w = indexWidth;
  const int32_t boxTop = 427 - 16 * n, boxLeft = std::max(634 - w, 0);
  uint16_t* box = core::workScreen + boxTop * core::kScreenWidth + boxLeft;
  graphics::tintRect(box, box, 431 - boxTop + 1, core::kScreenWidth - boxLeft, 30, 25, 18);

  bool onUp = false, onDown = false;
  for (int32_t i = 0; i < n; ++i) {
    int32_t y = 430 - 16 * n + 16 * i;
    bool onRow = pointerOn(y, 640 - w, 15, w);
    bool upMarker = i == 0 && indexFirst > 0;
    bool downMarker = i == n - 1 && indexFirst + kIndexRows < indexListCount;
    if (upMarker || downMarker) {
      (upMarker ? onUp : onDown) = onRow;
      // The marker replaces the entry that belongs on this row, which appears after one scroll
      // step.
      core::textColour = core::colourWhite;
      graphics::drawText(y, 640 - w, "...", kIndexFont);
      continue;
    }
    int entry = indexFirst + i;
    bool amber = onRow && indexListNumbers[entry] != 0;  // letter headings never highlight
    core::textColour = amber ? core::colourAmber : core::colourWhite;
    graphics::drawText(y, 640 - w, indexListTexts[entry], kIndexFont);
    if (amber && leftClicked()) {
      setEncyclopediaState(10);
      if (const char* title = documentTitle(indexListNumbers[entry]))
        copyField(documentNameBuffer, sizeof documentNameBuffer, title);
      drawDocumentPage();
      closePanel();
      panorama::updateView(0);
      return true;
    }
  }
  core::textColour = core::colourWhite;
  // Scrolling waits until the rows are drawn, so indexFirst cannot change halfway through the
  // list.
  scrollByMarker(onUp, indexUpMarker, -1);
  scrollByMarker(onDown, indexDownMarker, 1);

  // A click outside the panel closes it; on a heading or a "..." row it does nothing.
  if (leftClicked() && !pointerOn(boxTop, boxLeft, 431 - boxTop, 639 - boxLeft)) {
    closePanel();
    int32_t state = encyclopediaState();
    // The state decides which page is redrawn over the area the panel covered.
    if (state < 7)
      loadScreenPicture("sommaire", core::workScreen);
    else if (state == 15)
      drawListPageFrame();
    else
      drawDocumentPage();
    panorama::updateView(0);
  }
  return true;
}

void resetIndexPanel() {
  indexOpenCount = indexFirst = indexListCount = indexWidth = 0;
  indexUpMarker = indexDownMarker = false;
}

}  // namespace encyclopedia
