// The browsing screens' state (kept between steps) and the operations their states share.
#pragma once
#include <cstdint>

#include "encyclopedia/documents.h"
#include "encyclopedia/wrapped_text.h"

namespace encyclopedia {

constexpr int32_t kInGameFlag = 0x8000;
constexpr int kListCapacity = 24;  // rows of 16 pixels that fit above row 470
constexpr int kTitleBytes = 128;
constexpr int kIndexRows = 24;
// Rows of the five category labels on the contents page, at column 100 in font 2.
constexpr int32_t kCategoryRows[5] = {52, 108, 167, 225, 283};
constexpr int kFirstCategoryMessage = 27;

extern int32_t encyclopediaPointerKind;  // 13 arrow, 11 hand over a link
extern int32_t selectedCategory, selectedEntry;
// The category's entries and the entry's sub-entries; the tree may give 32, the lists show 24.
extern char categoryTitles[kMaxChildren][kTitleBytes];
extern int32_t categoryCount, categoryWidth;
extern char subEntryTitles[kMaxChildren][kTitleBytes];
extern int32_t subEntryCount;
extern LinkTable pageLinks;
extern int32_t pageLinkFont;
extern int32_t listHover, previousListHover;
extern int32_t statusDocument;  // the document named in the status line, -1 at start
extern int32_t indexOpenCount, indexFirst, indexListCount, indexWidth;
extern int32_t indexListNumbers[kMaxIndexEntries];
extern const char* indexListTexts[kMaxIndexEntries];
extern bool indexUpMarker, indexDownMarker;  // the pointer was on a "..." row at the last step

int32_t encyclopediaState();  // the low 15 bits of encyclopediaOpen
bool inGameEncyclopedia();
// A new state, the in-game flag kept; traced. Closing clears encyclopediaOpen whole.
void setEncyclopediaState(int32_t state);
void closeEncyclopedia();
void traceDocumentShown(const char* how);  // "open" or "link", with currentDocument's number

// A flat full-screen picture, SPRITE\name.TGA (data disc first), into a 640 x 480 buffer.
void loadScreenPicture(const char* name, uint16_t* dest);
void copyScreen(uint16_t* dest, const uint16_t* source);
// Rows first to last (inclusive) of the given columns, from one full-screen buffer to another.
void copyScreenArea(uint16_t* dest, const uint16_t* source, int32_t first, int32_t last, int32_t left,
                    int32_t right);

void drawDocumentPage();
void drawListPageFrame();
void statusLine(int32_t number);
// The alphabetical index panel; true while it is open (the step then ends).
bool indexPanelStep();
void resetIndexPanel();

// The passes of the states; Changed when a state 5 or 6 pass moved to another state whose pass
// runs at once.
enum class Pass { Ended, Changed };
Pass contentsPass();
Pass entriesPass();
Pass subEntriesPass();
void documentPass();
void listPass();
// The previous and next arrows of a page (title mode only): true when one moved to a sibling, then
// drawn with redraw. The close button of a page: true when it closed the page.
bool pageArrows(void (*redraw)());
bool pageCloseButton();

}  // namespace encyclopedia
