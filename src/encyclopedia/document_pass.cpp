// A document page's step (state 11): the links and the status line naming their target, the
// arrows to the neighbouring documents of the tree, and the close button.
#include "core/arena.h"
#include "core/globals.h"
#include "core/input.h"
#include "encyclopedia/browsing_state.h"
#include "encyclopedia/interface_frames.h"
#include "panorama/place.h"
#include "panorama/view.h"

namespace encyclopedia {

namespace {

constexpr int kStatusFont = 1;
constexpr int kLeftKey = 0x25, kRightKey = 0x27, kEscapeKey = 0x1B;

// One arrow: its normal and hovered frames; held key or click moves to the sibling.
bool arrow(int32_t sibling, int normal, int hovered, int key, int32_t (*move)(int32_t), void (*redraw)()) {
  if (sibling == -1) return false;
  bool moved = core::isKeyDown(key);
  int frame = normal;
  if (!moved && pointerOn(interfaceFrameRect(0, 0, normal))) {
    frame = hovered;
    moved = leftClicked();
    if (moved) core::consumeLeftClick();
  }
  if (moved) {
    move(currentDocument.number);
    redraw();
    traceDocumentShown("open");
    return true;
  }
  drawInterfaceFrame(0, 0, frame);
  return false;
}

}  // namespace

void statusLine(int32_t number) {
  if (number != statusDocument) copyScreenArea(core::workScreen, core::fromScreen, 398, 429, 0, 639);
  if (const char* title = number > 0 ? documentTitle(number) : nullptr) {
    int one = lineHeight(kStatusFont);
    int32_t row = measureWrappedText(544, title, kStatusFont) <= one ? 398 + one : 398;
    core::textColour = core::colourAmber;
    drawWrappedText(row, 94, 544, title, kStatusFont);
    core::textColour = core::colourWhite;
  }
  statusDocument = number;
}

bool pageArrows(void (*redraw)()) {
  if (arrow(previousSibling(currentDocument.number), 207, 206, kLeftKey, previousDocument, redraw))
    return true;
  return arrow(nextSibling(currentDocument.number), 209, 208, kRightKey, nextDocument, redraw);
}

bool pageCloseButton() {
  drawInterfaceFrame(460, 0, 19);
  bool escape = core::isKeyDown(kEscapeKey);
  if (!escape && !(leftClicked() && pointerOn(interfaceFrameRect(460, 0, 19)))) return false;
  core::consumeLeftClick();
  core::clickedButtons = 0;
  if (!inGameEncyclopedia()) {
    setEncyclopediaState(1);
    return true;
  }
  closeEncyclopedia();
  if (!panorama::flatPicture) panorama::renderView(core::workScreen);
  // The place tests Escape for its menu: the press that closed the page must not open it.
  if (escape) core::waitKeysReleased();
  return true;
}

void documentPass() {
  if (!inGameEncyclopedia()) {
    int k = linkAt(pageLinks, core::pointerX, core::pointerY);
    if (k == -1) {
      statusLine(0);
    } else {
      encyclopediaPointerKind = 11;
      bool known = k < currentDocument.linkCount;
      statusLine(known && documentTitle(currentDocument.links[k]) ? currentDocument.links[k] : 0);
      if (known && leftClicked()) {
        core::consumeLeftClick();
        openDocument("", currentDocument.links[k]);
        drawDocumentPage();
        traceDocumentShown("link");
        return;
      }
    }
    if (pageArrows(drawDocumentPage)) return;
  }
  pageCloseButton();
}

}  // namespace encyclopedia
