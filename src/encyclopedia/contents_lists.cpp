// The title mode's first screens: the contents page with its five categories (state 2), a
// category's entries (state 5) and an entry's sub-entries (state 6).
#include <algorithm>

#include "core/arena.h"
#include "core/globals.h"
#include "core/input.h"
#include "encyclopedia/browsing_state.h"
#include "encyclopedia/interface_frames.h"
#include "encyclopedia/text_lines.h"
#include "graphics/fonts.h"
#include "scene/scene_state.h"
#include "script/definitions.h"

namespace encyclopedia {

namespace {

// Draws and handles the three nested lists of the title mode: categories, entries and sub-entries.
// A click going deeper fills the next list or documentNameBuffer before setting the state, because
// the next pass only reads them. A click that hits nothing goes one level back. Each pass tries
// the close button first and does nothing more when it was used.
constexpr int kLabelFont = 2, kListFont = 7;
constexpr int32_t kEntryColumn = 230;

const char* categoryLabel(int i) { return script::messageByIndex(kFirstCategoryMessage + i); }

// The text colour is shared, so it is put back to white for whoever draws next.
void drawIn(uint16_t colour, int32_t y, int32_t x, const char* text, int font) {
  core::textColour = colour;
  graphics::drawText(y, x, text, font);
  core::textColour = core::colourWhite;
}

// The clickable area is as wide as the text in that font, so the same font must be used for
// drawing and testing.
bool onText(int32_t y, int32_t x, const char* text, int font) {
  return pointerOn(y, x, 15, graphics::textWidth(text, font));
}

// Titles of the children reached by the positions, at most 24 of them.
int32_t listTitles(int depth, const int* positions, char (*titles)[kTitleBytes]) {
  return std::min(childTitles(depth, positions, &titles[0][0], kTitleBytes), kListCapacity);
}

void buildCategoryList(int category) {
  // The position is passed as an array of one; sub-entries use two, category and entry.
  categoryCount = listTitles(1, &category, categoryTitles);
  // The widest title decides where the sub-entry column starts.
  categoryWidth = 0;
  for (int k = 0; k < categoryCount; ++k)
    categoryWidth = std::max(categoryWidth, graphics::textWidth(categoryTitles[k], kListFont));
}

// The close button of the lists: back to the title.
bool listCloseButton() {
  drawInterfaceFrame(460, 0, 19);
  if (!leftClicked() || !pointerOn(interfaceFrameRect(460, 0, 19))) return false;
  core::consumeLeftClick();
  // Consuming alone would leave the click visible to other code until the next poll.
  core::clickedButtons = 0;
  copyScreen(core::workScreen, core::fromScreen);
  scene::sceneState = scene::TitleStart;
  closeEncyclopedia();
  return true;
}

int32_t firstEntryRow() {
  int32_t selected = kCategoryRows[selectedCategory];
  // The list starts 5 rows below its category label if it ends above row 471, else it is moved up
  // to end at 470. For the label at row 283, 10 entries reach 448 and start at 288; 12 would reach
  // 480, so they start at 470 - 192 = 278.
  return selected + 16 * categoryCount + 5 < 471 ? selected + 5 : 470 - 16 * categoryCount;
}

Pass backTo(int32_t state) {
  // The fresh picture wipes the deeper list's text. Changed then makes the step run the shallower
  // pass at once.
  loadScreenPicture("sommaire", core::workScreen);
  core::consumeLeftClick();
  setEncyclopediaState(state);
  return Pass::Changed;
}

}  // namespace

Pass contentsPass() {
  if (listCloseButton()) return Pass::Ended;
  for (int i = 0; i < 5; ++i) {
    drawIn(core::colourWhite, kCategoryRows[i], 100, categoryLabel(i), kLabelFont);
    if (!onText(kCategoryRows[i], 100, categoryLabel(i), kLabelFont)) continue;
    // Draws over the white label, so only the one under the pointer turns amber.
    drawIn(core::colourAmber, kCategoryRows[i], 100, categoryLabel(i), kLabelFont);
    if (leftClicked()) {
      core::consumeLeftClick();
      selectedCategory = i;
      buildCategoryList(i);
      setEncyclopediaState(5);
      // Ended, not Changed: the entries first appear on the next step.
      return Pass::Ended;
    }
  }
  return Pass::Ended;
}

Pass entriesPass() {
  if (listCloseButton()) return Pass::Ended;
  for (int i = 0; i < 5; ++i)
    drawIn(i == selectedCategory ? core::colourAmber : core::colourWhite, kCategoryRows[i], 100,
           categoryLabel(i), kLabelFont);
  int32_t top = firstEntryRow();
  for (int k = 0; k < categoryCount; ++k) {
    int32_t y = top + 16 * k;
    bool hovered = onText(y, kEntryColumn, categoryTitles[k], kListFont);
    drawIn(hovered ? core::colourAmber : core::colourWhite, y, kEntryColumn, categoryTitles[k], kListFont);
    if (!hovered || !leftClicked()) continue;
    core::consumeLeftClick();
    selectedEntry = k;
    int positions[2] = {selectedCategory, k};
    subEntryCount = listTitles(2, positions, subEntryTitles);
    // An entry without sub-entries is itself a document, opened by its title through state 10.
    if (subEntryCount) {
      setEncyclopediaState(6);
    } else {
      copyField(documentNameBuffer, sizeof documentNameBuffer, categoryTitles[k]);
      setEncyclopediaState(10);
    }
    return Pass::Ended;
  }
  // Clicks on an entry have returned above, so one still pending here missed them all.
  return leftClicked() ? backTo(2) : Pass::Ended;
}

Pass subEntriesPass() {
  if (listCloseButton()) return Pass::Ended;
  for (int i = 0; i < 5; ++i) {
    drawIn(i == selectedCategory ? core::colourAmber : core::colourWhite, kCategoryRows[i], 100,
           categoryLabel(i), kLabelFont);
    // Another category's label leads back to the contents page, not into that category; choosing
    // it takes a second click.
    if (i != selectedCategory && leftClicked() && onText(kCategoryRows[i], 100, categoryLabel(i), kLabelFont))
      return backTo(2);
  }
  int32_t top = firstEntryRow();
  for (int k = 0; k < categoryCount; ++k)
    drawIn(k == selectedEntry ? core::colourAmber : core::colourWhite, top + 16 * k, kEntryColumn,
           categoryTitles[k], kListFont);
  // The sub-entries start level with the selected entry unless they would pass row 470. With top
  // 288, entry 5 and 8 sub-entries the end would be 496, so they start at 470 - 128 = 342.
  int32_t first =
      top + 16 * (subEntryCount + selectedEntry) > 470 ? 470 - 16 * subEntryCount : top + 16 * selectedEntry;
  // Leaves 20 columns after the widest entry, which starts at 230. The fitted width below makes
  // the text end by column 638 whatever categoryWidth is.
  int32_t x = categoryWidth + 250;
  for (int k = 0; k < subEntryCount; ++k) {
    int32_t y = first + 16 * k;
    bool hovered = onText(y, x, subEntryTitles[k], kListFont);
    if (hovered && leftClicked()) {
      core::consumeLeftClick();
      copyField(documentNameBuffer, sizeof documentNameBuffer, subEntryTitles[k]);
      setEncyclopediaState(10);
      return Pass::Ended;
    }
    core::textColour = hovered ? core::colourAmber : core::colourWhite;
    drawFittedText(y, x, 388 - categoryWidth, subEntryTitles[k], kListFont);
    core::textColour = core::colourWhite;
  }
  // The entry rows are not tested in this pass, so a click on one also only returns to the
  // entries.
  return leftClicked() ? backTo(5) : Pass::Ended;
}

}  // namespace encyclopedia
