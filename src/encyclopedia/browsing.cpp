// The encyclopedia's step: the states that open the contents and the documents, the dispatch to
// each state's pass, opening from the game, the pointer, and the shared state.
#include "encyclopedia/browsing.h"

#include <cstring>
#include <string>

#include "core/arena.h"
#include "core/input.h"
#include "encyclopedia/browsing_state.h"
#include "encyclopedia/interface_frames.h"
#include "encyclopedia/text_lines.h"
#include "graphics/loaders.h"
#include "graphics/sprite_file.h"
#include "panorama/view.h"
#include "platform/diagnostics.h"
#include "scene/scene_state.h"

namespace encyclopedia {

// Runs the encyclopedia as a state machine held in scene::encyclopediaOpen, whose low 15 bits are
// the state and whose kInGameFlag bit tells that it was opened from the game. States 1 and 10
// prepare a screen and move straight on to a state that has a pass; the passes draw, react to
// clicks and set the next state. Lists, links and hover values live here because they must last
// from one step to the next.
int32_t encyclopediaPointerKind = 13;
int32_t selectedCategory = 0, selectedEntry = 0;
char categoryTitles[kMaxChildren][kTitleBytes];
int32_t categoryCount = 0, categoryWidth = 0;
char subEntryTitles[kMaxChildren][kTitleBytes];
int32_t subEntryCount = 0;
LinkTable pageLinks;
int32_t pageLinkFont = 0;
int32_t listHover = -1, previousListHover = -1;
int32_t statusDocument = -1;

namespace {

int32_t tracedState = 0;  // the state of the last "encyclopedia state" line

// Also called at the start of each step, which catches states written directly into
// encyclopediaOpen, as openEncyclopediaOn does.
void traceState() {
  int32_t state = encyclopediaState();
  if (state != tracedState) platform::trace("encyclopedia state " + std::to_string(state));
  tracedState = state;
}

// Documents with these numbers open as list pages in state 15 instead of document pages in state
// 11.
bool isListPage(int32_t number) { return number == 211 || number == 212; }

// States 3 and 4 are never set, and show the contents page as 2 does.
bool hasPass(int32_t state) { return (state >= 2 && state <= 6) || state == 11 || state == 15; }

Pass runPass(int32_t state) {
  switch (state) {
    case 5: return entriesPass();
    case 6: return subEntriesPass();
    case 11: documentPass(); return Pass::Ended;
    case 15: listPass(); return Pass::Ended;
    default: return contentsPass();
  }
}

}  // namespace

int32_t encyclopediaState() { return scene::encyclopediaOpen & 0x7FFF; }
bool inGameEncyclopedia() { return scene::encyclopediaOpen & kInGameFlag; }

// The state must fit below the flag bit: 0x800A with state 11 becomes 0x800B.
void setEncyclopediaState(int32_t state) {
  scene::encyclopediaOpen = (scene::encyclopediaOpen & kInGameFlag) | state;
  traceState();
}

void closeEncyclopedia() {
  scene::encyclopediaOpen = 0;
  traceState();
}

void traceDocumentShown(const char* how) {
  platform::trace(std::string("encyclopedia ") + how + " " + std::to_string(currentDocument.number));
}

void loadScreenPicture(const char* name, uint16_t* dest) {
  graphics::loadTgaPicture(name, dest, core::kScreenBytes, true);
}

void copyScreen(uint16_t* dest, const uint16_t* source) { std::memcpy(dest, source, core::kScreenBytes); }

// Limits are clamped to the screen, and right is inclusive: columns 600 to 700 become 600 to 639,
// 40 pixels or 80 bytes a row. The left <= right test matters because a negative width would turn
// into a huge size_t. The buffers must not overlap, as memcpy does the copying.
void copyScreenArea(uint16_t* dest, const uint16_t* source, int32_t first, int32_t last, int32_t left,
                    int32_t right) {
  if (left < 0) left = 0;
  if (right > core::kScreenWidth - 1) right = core::kScreenWidth - 1;
  if (first < 0) first = 0;
  if (last > core::kScreenHeight - 1) last = core::kScreenHeight - 1;
  for (int32_t row = first; row <= last && left <= right; ++row)
    std::memcpy(dest + row * core::kScreenWidth + left, source + row * core::kScreenWidth + left,
                size_t(right - left + 1) * 2);
}

// Loops so that a state change can show its new screen within the same step. It ends when a pass
// reports Ended, when the index panel is open, or when the state has no pass.
void encyclopediaStep() {
  encyclopediaPointerKind = 13;
  if (!scene::encyclopediaOpen) return;
  traceState();
  bool indexDone = false;  // a state 5 or 6 pass hands over to the next pass without the panel
  for (;;) {
    int32_t state = encyclopediaState();
    if (state == 1) {
      // The files are loaded on the first opening only; later ones reuse them.
      if (!encyclopediaFilesLoaded) loadEncyclopediaFiles();
      loadScreenPicture("sommaire", core::workScreen);
      indexOpenCount = 0;
      setEncyclopediaState(2);
      panorama::updateView(0);
      continue;
    }
    if (state == 10) {
      // Opens by name, so whoever sets state 10 must fill documentNameBuffer beforehand.
      openDocument(documentNameBuffer, 0);
      traceDocumentShown("open");
      if (isListPage(currentDocument.number)) {
        drawListPageFrame();
        listHover = -1;
        setEncyclopediaState(15);
      } else {
        drawDocumentPage();
        setEncyclopediaState(11);
      }
      panorama::updateView(0);
      continue;
    }
    // The panel gets its turn before the first pass, and indexDone keeps it from running again
    // when a second pass follows in this step.
    if (!hasPass(state) || (!indexDone && indexPanelStep())) return;
    if (runPass(state) == Pass::Ended) return;
    // Consuming a click leaves its bit in clickedButtons until the next poll; without this the
    // next pass would act on the same click.
    core::clickedButtons = 0;
    encyclopediaPointerKind = 13;
    indexDone = true;
  }
}

// Looks the document up by number, then keeps its picture name, since state 10 opens it again by
// name on the next step.
void openEncyclopediaOn(uint32_t document) {
  openDocument("", int32_t(document));
  copyField(documentNameBuffer, sizeof documentNameBuffer, currentDocument.pictureName);
  scene::encyclopediaOpen = kInGameFlag | 10;
}

void drawEncyclopediaPointer() {
  int32_t y = core::pointerY, x = core::pointerX;
  if (encyclopediaPointerKind == 11) {
    FrameRect frame = interfaceFrameRect(0, 0, 11);
    // The hand is drawn 1 row above and 6 columns left of the pointer, then kept on the screen: a
    // pointer at column 3 gives column 0.
    y = y - 1 < 0 ? 0 : y - 1;
    x = x - 6 < 0 ? 0 : x - 6;
    if (y + frame.height > core::kScreenHeight) y = core::kScreenHeight - frame.height;
    if (x + frame.width > core::kScreenWidth - 1) x = core::kScreenWidth - 1 - frame.width;
  }
  drawInterfaceFrame(y, x, encyclopediaPointerKind);
}

void resetEncyclopediaScreens() {
  encyclopediaPointerKind = 13;
  selectedCategory = selectedEntry = 0;
  std::memset(categoryTitles, 0, sizeof categoryTitles);
  std::memset(subEntryTitles, 0, sizeof subEntryTitles);
  categoryCount = categoryWidth = subEntryCount = 0;
  pageLinks.count = 0;
  pageLinkFont = 0;
  listHover = previousListHover = -1;
  statusDocument = -1;
  // With 0 here the next non-zero state is traced even if it equals the last one before the reset.
  tracedState = 0;
  resetIndexPanel();
}

}  // namespace encyclopedia
