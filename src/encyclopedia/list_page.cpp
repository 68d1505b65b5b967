// The list pages (documents 211 and 212, state 15): one row per document of a tree node, its
// title and first line, and the rest of the hovered row's body in a detail pane beside the rows.
#include <algorithm>

#include "core/arena.h"
#include "core/globals.h"
#include "core/input.h"
#include "encyclopedia/browsing_state.h"
#include "encyclopedia/interface_frames.h"
#include "graphics/fonts.h"

namespace encyclopedia {

namespace {

constexpr int kLineFont = 7;

struct Layout {
  bool columns;  // document 211: the detail in three columns
  int titleFont;
  int32_t rowLines;  // the height a row needs: two lines of font 0, or one of font 2
  int32_t rowHeight, firstRow, titleWidth;
};

Document listRecord;  // the row being drawn, read again at every step

bool loadListed(int32_t number) {
  listRecord = Document{};
  return loadDocument(number, listRecord);
}

// The rows: the hovered one (or the one the pointer reaches, when it has more than one line) in
// amber; the widest row's width.
int32_t drawRows(const Layout& l, const int32_t* listed, int count) {
  int32_t widest = 0;
  for (int k = 0; k < count; ++k) {
    int32_t y = l.firstRow + k * l.rowHeight;
    loadListed(listed[k]);
    char line[sizeof listRecord.body];
    firstLine(listRecord.body, line, sizeof line);
    int32_t lineWidth = graphics::textWidth(line, kLineFont);
    int32_t titleWidth = graphics::textWidth(listRecord.title, l.titleFont);
    int32_t width = l.columns ? std::max(lineWidth + 20, titleWidth) : lineWidth + l.titleWidth + 20;
    widest = std::max(widest, width);
    bool amber = k == listHover;
    if (!amber && pointerOn(y, 30, l.rowLines - 1, width) && afterFirstLine(listRecord.body)) {
      amber = true;
      listHover = k;
    }
    core::textColour = amber ? core::colourAmber : core::colourWhite;
    graphics::drawText(y, 30, listRecord.title, l.titleFont);
    if (l.columns)
      graphics::drawText(y + lineHeight(0), 50, line, kLineFont);
    else
      graphics::drawText(y + lineHeight(2) - lineHeight(kLineFont) - 1, l.titleWidth + 50, line, kLineFont);
  }
  core::textColour = core::colourWhite;
  return widest;
}

// The hovered row's body after its first line, from column x0; true when a link in it was
// followed (the step ends).
bool drawDetail(const Layout& l, const int32_t* listed, int32_t x0) {
  loadListed(listed[listHover]);
  const char* detail = afterFirstLine(listRecord.body);
  if (!detail) return false;
  core::textColour = core::colourWhite;
  int font;
  if (l.columns) {
    font = kLineFont;
    const int widths[3] = {90, 90, 455 - x0};
    int32_t y = l.rowHeight * listHover + lineHeight(0) - lineHeight(font) + l.firstRow - 1;
    int32_t height = measureColumns(2, widths, detail, font);
    if (y + height > 421) y = 421 - height;
    drawColumns(y, x0, 2, widths, detail, font, &pageLinks);
  } else {
    font = 0;
    int32_t y = l.rowHeight * listHover + lineHeight(2) - lineHeight(font) + l.firstRow - 1;
    int32_t height = measureWrappedText(635 - x0, detail, font);
    if (y + height > 421) y = 421 - height;
    drawWrappedText(y, x0, 635 - x0, detail, font, &pageLinks);
  }
  pageLinkFont = font;
  if (inGameEncyclopedia()) return false;
  drawLinks(pageLinks, font, core::colourAmber, core::colourAmber, -1);
  int k = linkAt(pageLinks, core::pointerX, core::pointerY);
  if (k == -1) return false;
  encyclopediaPointerKind = 11;
  if (k >= listRecord.linkCount || !leftClicked()) return false;
  core::consumeLeftClick();
  openDocument("", listRecord.links[k]);
  drawDocumentPage();
  setEncyclopediaState(11);
  traceDocumentShown("link");
  return true;
}

}  // namespace

void listPass() {
  const bool is211 = currentDocument.number == 211;
  const int positions[3] = {1, 1, is211 ? 0 : 1};
  int32_t listed[kMaxChildren];
  int count = childrenOfPath(3, positions, listed);
  // With nothing listed there are no rows to lay out: only the buttons remain.
  if (count > 0) {
    Layout l;
    l.columns = is211;
    l.titleFont = is211 ? 0 : 2;
    l.rowLines = is211 ? 2 * lineHeight(0) : lineHeight(2);
    l.rowHeight = 355 / count;
    l.rowHeight = l.rowHeight >= l.rowLines ? l.rowHeight - (l.rowHeight - l.rowLines) / 2 : l.rowLines;
    l.firstRow = (355 - l.rowHeight * count) / 2 + 66;
    l.titleWidth = 0;
    for (int k = 0; k < count; ++k)
      if (const char* title = documentTitle(listed[k]))
        l.titleWidth = std::max(l.titleWidth, graphics::textWidth(title, l.titleFont));
    // The pane starts right of the widest row, yet keeps a positive width on the screen.
    int32_t x0 = std::min(drawRows(l, listed, count) + 50, is211 ? 454 : 634);
    if (listHover != previousListHover) copyScreenArea(core::workScreen, core::fromScreen, 66, 420, x0, 639);
    if (listHover >= 0 && listHover < count && drawDetail(l, listed, x0)) return;
  }
  if (pageCloseButton()) return;
  if (!inGameEncyclopedia() && pageArrows(drawListPageFrame)) return;
  previousListHover = listHover;
}

}  // namespace encyclopedia
