// The encyclopedia screens driven step by step over a small data tree: opening from the title and
// from the game, the lists, document and list pages, links, arrows, the index panel, closing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "screen_fixture.h"

namespace {

using namespace encyclopedia;
using screen_fixture::Files;
using screen_fixture::Screens;

constexpr int kEscape = 0x1B, kLeft = 0x25, kRight = 0x27, kDown = 0x28, kEnd = 0x23;

// Pixels of the colour in a rectangle of workScreen.
int countIn(uint16_t colour, int top, int left, int height, int width) {
  int n = 0;
  for (int y = std::max(top, 0); y < std::min(top + height, 480); ++y)
    for (int x = std::max(left, 0); x < std::min(left + width, 640); ++x)
      n += core::workScreen[y * 640 + x] == colour;
  return n;
}

// The trace lines of the encyclopedia, from the first one on.
std::vector<std::string> ency(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (auto& l : lines)
    if (l.rfind("encyclopedia ", 0) == 0) out.push_back(l);
  return out;
}

// Opens from the title and walks down to the contents page.
void openFromTitle(Screens& s) {
  scene::encyclopediaOpen = 1;
  s.idle();
}

// Asks for the document titled so, as the lists and the index do (state 10), and shows it.
void showPage(Screens& s, const char* title) {
  if (!encyclopediaFilesLoaded) loadEncyclopediaFiles();
  std::strcpy(documentNameBuffer, title);
  scene::encyclopediaOpen = 10;
  s.idle();
}

// The middle of the category label i and of entry k of the open category list.
void clickCategory(Screens& s, int i) { s.step(kCategoryRows[i] + 6, 104, true); }
int entryRow(int k) {
  int32_t sel = kCategoryRows[selectedCategory];
  int32_t top = sel + 16 * categoryCount + 5 < 471 ? sel + 5 : 470 - 16 * categoryCount;
  return top + 16 * k;
}
void clickEntry(Screens& s, int k) { s.step(entryRow(k) + 6, 234, true); }

// The first row of a list page of n rows that need h rows each.
int listFirstRow(int n, int h) {
  int r = 355 / n;
  r = r >= h ? r - (r - h) / 2 : h;
  return (355 - r * n) / 2 + 66;
}

// Link segment of ordinal k on the page (its middle).
const LinkEntry& link(int k) {
  for (int i = 0; i < pageLinks.count; ++i)
    if (pageLinks.entries[i].ordinal == k) return pageLinks.entries[i];
  ADD_FAILURE() << "no link " << k;
  return pageLinks.entries[0];
}

TEST(Browsing, TitleModeOpensContentsListsAndDocuments) {
  Screens s;
  openFromTitle(s);
  EXPECT_EQ(s.state(), 2);
  clickCategory(s, 0);
  EXPECT_EQ(s.state(), 5);
  ASSERT_EQ(categoryCount, 3);
  EXPECT_STREQ(categoryTitles[1], "Le delta");
  // An entry without sub-entries opens its document on the first click.
  clickEntry(s, 1);
  EXPECT_EQ(s.state(), 10);
  s.idle();
  EXPECT_EQ(s.state(), 11);
  EXPECT_EQ(currentDocument.number, 102);

  // Escape on a document goes back to the contents; an entry with sub-entries lists them.
  s.step(470, 320, false, {kEscape});
  EXPECT_EQ(s.state(), 1);
  s.idle();
  clickCategory(s, 0);
  clickEntry(s, 0);
  EXPECT_EQ(s.state(), 6);
  ASSERT_EQ(subEntryCount, 2);
  int first = entryRow(0);  // the sub-entries start beside the selected entry
  s.step(first + 16 + 6, categoryWidth + 254, true);
  s.idle();
  EXPECT_EQ(currentDocument.number, 1012);

  std::vector<std::string> want = {"encyclopedia state 1",  "encyclopedia state 2",  "encyclopedia state 5",
                                   "encyclopedia state 10", "encyclopedia open 102", "encyclopedia state 11",
                                   "encyclopedia state 1",  "encyclopedia state 2",  "encyclopedia state 5",
                                   "encyclopedia state 6",  "encyclopedia state 10", "encyclopedia open 1012",
                                   "encyclopedia state 11"};
  EXPECT_EQ(ency(s.trace()), want);
}

TEST(Browsing, ClicksOutsideTheListsGoBackAndTheCloseButtonEndsAtTheTitle) {
  Screens s;
  openFromTitle(s);
  clickCategory(s, 0);
  clickEntry(s, 0);
  ASSERT_EQ(s.state(), 6);
  s.step(400, 600, true);  // nothing there: back to the entries
  EXPECT_EQ(s.state(), 5);
  s.step(400, 600, true);  // and to the contents
  EXPECT_EQ(s.state(), 2);
  clickCategory(s, 1);
  clickEntry(s, 1);  // 211 has sub-entries
  ASSERT_EQ(s.state(), 6);
  clickCategory(s, 3);  // another category's label: back to the contents, nothing chosen yet
  EXPECT_EQ(s.state(), 2);
  scene::sceneState = scene::TitleMenu;
  s.step(470, 10, true);
  EXPECT_EQ(s.state(), 0);
  EXPECT_EQ(scene::sceneState, scene::TitleStart);
  EXPECT_EQ(ency(s.trace()).back(), "encyclopedia state 0");
}

TEST(Browsing, LinksNameTheirTargetInTheStatusLineAndOpenIt) {
  Screens s;
  showPage(s, "Le Nil");
  ASSERT_EQ(currentDocument.number, 101);
  ASSERT_GE(pageLinks.count, 3);
  uint16_t amber = core::colourAmber;
  EXPECT_GT(countIn(amber, link(0).y, link(0).x, link(0).height, link(0).width), 0);

  const LinkEntry& delta = link(1);
  s.step(delta.y + 4, delta.x + 2);
  EXPECT_EQ(encyclopediaPointerKind, 11);
  EXPECT_EQ(statusDocument, 103);
  EXPECT_GT(countIn(amber, 398, 94, 32, 544), 0);  // "Les oasis" in the status line
  s.idle();
  EXPECT_EQ(statusDocument, 0);
  EXPECT_EQ(countIn(amber, 398, 94, 32, 544), 0);

  s.step(delta.y + 4, delta.x + 2, true);
  EXPECT_EQ(currentDocument.number, 103);
  EXPECT_EQ(s.state(), 11);
  EXPECT_EQ(ency(s.trace()).back(), "encyclopedia link 103");
}

TEST(Browsing, HeldArrowKeysWalkTheSiblingsOnePerFrame) {
  Screens s;
  showPage(s, "Le Nil");
  ASSERT_EQ(currentDocument.number, 101);
  std::vector<int32_t> seen;
  for (int i = 0; i < 4; ++i) {
    s.step(470, 320, false, {kRight});
    seen.push_back(currentDocument.number);
  }
  EXPECT_EQ(seen, (std::vector<int32_t>{102, 103, 103, 103}));
  // The last sibling has no next arrow; the previous one, clicked, goes back.
  screen_fixture::FrameSpec previous = screen_fixture::kFrames[4];
  s.step(previous.dy + 5, previous.dx + 5, true);
  EXPECT_EQ(currentDocument.number, 102);
}

TEST(Browsing, InGameOpensOnOneDocumentWithoutLinksArrowsOrIndex) {
  Screens s;
  loadEncyclopediaFiles();
  // Nothing shown before: an empty page on the first background.
  openEncyclopediaOn(999);
  EXPECT_EQ(s.state(), 0x800A);
  s.idle();
  EXPECT_EQ(s.state(), 0x800B);
  uint16_t ter = graphics::rgbToPixel(90, 70, 40, 16);
  EXPECT_EQ(core::workScreen[245 * 640 + 300] & 0xE79C, ter & 0xE79C);

  openEncyclopediaOn(101);
  s.idle();
  ASSERT_EQ(currentDocument.number, 101);
  EXPECT_EQ(countIn(core::colourAmber, 0, 0, 480, 640), 0);  // links in white, no amber anywhere
  const screen_fixture::FrameSpec index = screen_fixture::kFrames[7], next = screen_fixture::kFrames[6];
  EXPECT_EQ(countIn(index.colour, index.dy, index.dx, index.height, index.width), 0);
  EXPECT_EQ(countIn(next.colour, next.dy, next.dx, next.height, next.width), 0);
  s.step(link(0).y + 4, link(0).x + 2, true);
  EXPECT_EQ(currentDocument.number, 101);
  s.step(470, 320, false, {kRight});
  EXPECT_EQ(currentDocument.number, 101);

  // A number that is not a document keeps the one shown.
  openEncyclopediaOn(999);
  s.idle();
  EXPECT_EQ(currentDocument.number, 101);
  s.step(470, 10, true);  // the close button
  EXPECT_EQ(s.state(), 0);
}

TEST(Browsing, EscapeClosesTheInGamePageOnlyOnceTheKeyIsReleased) {
  std::string error;
  headless::Options options;
  ASSERT_TRUE(headless::parseInputScript("3 keydown ESCAPE\n12 keyup ESCAPE\n", options.script, error))
      << error;
  Screens s({}, options);
  loadEncyclopediaFiles();
  openEncyclopediaOn(103);
  while (s.frame() < 3) s.idle();
  while (s.state() && s.frame() < 20) s.idle();
  EXPECT_EQ(s.state(), 0);
  EXPECT_GE(s.frame(), 12);
  EXPECT_EQ(core::isKeyDown(kEscape), 0u);
}

TEST(DocumentPage, LayoutsByPictureAndCaption) {
  Screens s;
  loadEncyclopediaFiles();
  uint16_t white = core::colourWhite;
  // A caption without picture: the caption at row 327, column 318, the body 290 wide.
  openDocument("", 102);
  drawDocumentPage();
  int captionTop = 327 + screen_fixture::kLineHeights[8] - 10;
  EXPECT_GT(countIn(white, captionTop, 318, 8, 310), 0);
  EXPECT_EQ(countIn(white, captionTop - 2, 318, 1, 310), 0);
  EXPECT_EQ(countIn(white, 60, 306, 260, 12), 0);
  EXPECT_GT(countIn(white, 60, 15, 260, 290), 0);
  // No picture and no caption: row 100, the whole width.
  openDocument("", 1011);
  drawDocumentPage();
  int bodyTop = 100 + screen_fixture::kLineHeights[7] - 10;
  EXPECT_GT(countIn(white, bodyTop, 15, 8, 620), 0);
  EXPECT_EQ(countIn(white, bodyTop - 2, 0, 1, 640), 0);
  // A picture with its caption: centred in the right half by its height.
  openDocument("", 101);
  drawDocumentPage();
  int t = 150 + measureWrappedText(310, currentDocument.caption, 8);
  int y = (344 - t) / 2 + 52;
  uint16_t nil = graphics::rgbToPixel(200, 180, 90, 16);
  EXPECT_EQ(core::workScreen[(y + 5) * 640 + 318 + 5] & 0xE79C, nil & 0xE79C);
  EXPECT_NE(core::workScreen[(y - 1) * 640 + 318 + 5] & 0xE79C, nil & 0xE79C);
  EXPECT_EQ(std::memcmp(core::fromScreen, core::workScreen, core::kScreenBytes), 0);
}

TEST(DocumentPage, BoxedLabelsWithinFiveRowsShareOneBox) {
  Screens s;
  loadEncyclopediaFiles();
  struct Case {
    int dy2, dx2;
    bool merged;
  } cases[] = {{117, 30, true}, {119, 30, true}, {120, 30, false}, {117, 20, false}};
  for (auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dy2 << "," << c.dx2);
    openDocument("", 101);
    currentDocument.labelCount = 2;
    currentDocument.labels[0] = {2, 30, 100, "Assouan"};
    currentDocument.labels[1] = {2, c.dx2, c.dy2, "Nubie"};
    drawDocumentPage();
    int t = 150 + measureWrappedText(310, currentDocument.caption, 8);
    int y = (344 - t) / 2 + 52, x = 318;
    // Between the first box's bottom (row y + 112) and the second's top: black only when merged.
    int gapRow = y + 113, gapColumn = x + 75;
    EXPECT_EQ(core::workScreen[gapRow * 640 + gapColumn] == core::colourBlack, c.merged);
    // The second label's text, white, in its place.
    EXPECT_GT(countIn(core::colourWhite, y + c.dy2 - 10 + screen_fixture::kLineHeights[7], x + c.dx2, 8, 35), 0);
  }
}

TEST(DocumentPage, OutOfRangeCategoryAndOversizedPictureStayOnTheScreen) {
  Screens s(Files{
      {"SPRITE/basedoc/big.TGA", screen_fixture::tgaFile(700, 500, screen_fixture::rgb555(10, 200, 10))}});
  loadEncyclopediaFiles();
  std::memset(&currentDocument, 0, sizeof currentDocument);
  currentDocument.category = 7;  // a document numbered 8xx
  std::strcpy(currentDocument.pictureName, "big");
  std::strcpy(currentDocument.caption, "Grand");
  drawDocumentPage();
  uint16_t green = graphics::rgbToPixel(10, 200, 10, 16);
  EXPECT_EQ(core::workScreen[5 * 640 + 5] & 0xE79C, green & 0xE79C);
  EXPECT_EQ(core::workScreen[470 * 640 + 630] & 0xE79C, green & 0xE79C);
  currentDocument.category = -1;
  currentDocument.pictureName[0] = 0;
  drawDocumentPage();
  uint16_t ter = graphics::rgbToPixel(90, 70, 40, 16);
  EXPECT_EQ(core::workScreen[245 * 640 + 300] & 0xE79C, ter & 0xE79C);
}

TEST(ListPage, RowsHoverIntoADetailPaneWhoseLinksOpen) {
  Screens s;
  showPage(s, "Les rois du nord");
  ASSERT_EQ(s.state(), 15);
  // Two rows: R = 355 / 2 = 177, halfway toward the row height 16: 177 - 80 = 97; first row 146.
  EXPECT_EQ(listHover, -1);
  ASSERT_EQ(listFirstRow(2, 16), 146);
  s.step(146 + 4, 34);
  EXPECT_EQ(listHover, 0);
  s.idle();
  EXPECT_EQ(listHover, 0);  // the hover stays on the row until another is reached
  ASSERT_GE(pageLinks.count, 1);
  const LinkEntry& memphis = link(0);
  EXPECT_GE(memphis.x, 50);
  s.step(memphis.y + 4, memphis.x + 2, true);
  EXPECT_EQ(s.state(), 11);
  EXPECT_EQ(currentDocument.number, 101);
  EXPECT_EQ(ency(s.trace()).back(), "encyclopedia link 101");
}

TEST(ListPage, NothingListedLeavesTheButtonsAndWideRowsKeepAPositivePane) {
  {
    Screens s(Files{{"ref/FR/EspArbo.txt", "0: 100 200\n200: 201 211\n211: 2110\n"}});
    showPage(s, "Les dieux du ciel");
    ASSERT_EQ(s.state(), 15);
    s.idle();
    s.step(470, 320, false, {kEscape});
    EXPECT_EQ(s.state(), 1);
  }
  std::string wide(80, 'w');
  std::string docs = std::string(screen_fixture::kDocuments) + "2114. Long:\n" + wide + "$a&b&detail\n\n";
  Screens s(Files{{"ref/FR/EspDoc.txt", docs},
                  {"ref/FR/EspArbo.txt", "0: 100 200\n200: 201 211\n211: 2110\n2110: 2114\n"}});
  showPage(s, "Les dieux du ciel");
  s.step(listFirstRow(1, 2 * screen_fixture::kLineHeights[0]) + 4, 34);
  ASSERT_EQ(listHover, 0);
  EXPECT_GT(countIn(core::colourWhite, 60, 454, 380, 186), 0);  // the detail, from column 454
}

TEST(IndexPanel, OpensScrollsAndOpensEntries) {
  std::string index;
  for (int i = 0; i < 30; ++i) index += "Entree " + std::to_string(i) + "//" + (i % 2 ? "101" : "102") + "\n";
  Screens s(Files{{"ref/FR/EspIndex.txt", index}});
  openFromTitle(s);
  const screen_fixture::FrameSpec button = screen_fixture::kFrames[7];
  s.step(button.dy + 4, button.dx + 4, true);
  ASSERT_EQ(indexOpenCount, 1);
  EXPECT_EQ(indexFirst, 0);
  s.step(470, 320, false, {kDown});
  EXPECT_EQ(indexFirst, 1);
  s.step(470, 320, false, {kEnd});
  EXPECT_EQ(indexFirst, 6);
  // Resting on the top "..." row scrolls at once, then every 10 hundredths.
  int top = 430 - 16 * 24;
  std::vector<int> firsts;
  for (int i = 0; i < 13; ++i) {
    s.step(top + 4, 640 - indexWidth + 2);
    firsts.push_back(indexFirst);
  }
  EXPECT_EQ(firsts.front(), 5);
  EXPECT_EQ(firsts.back(), 3);
  // Entry 3 + 1 shows on the second row: Entree 4 (document 102).
  s.step(top + 16 + 4, 640 - indexWidth + 2, true);
  EXPECT_EQ(indexOpenCount, 0);
  EXPECT_EQ(s.state(), 10);
  EXPECT_STREQ(documentNameBuffer, "Le delta");
  s.idle();
  EXPECT_EQ(currentDocument.number, 102);
}

TEST(IndexPanel, HeadingsDoNothingAndEndKeepsAShortListAtTheTop) {
  Screens s;
  openFromTitle(s);
  const screen_fixture::FrameSpec button = screen_fixture::kFrames[7];
  s.step(button.dy + 4, button.dx + 4, true);
  ASSERT_EQ(indexListCount, 15);
  s.step(470, 320, false, {kEnd});
  EXPECT_EQ(indexFirst, 0);
  int top = 430 - 16 * 15;
  s.step(top + 4, 640 - indexWidth + 2, true);  // "-A-"
  EXPECT_EQ(indexOpenCount, 1);
  EXPECT_EQ(s.state(), 2);
  s.step(200, 200, true);  // outside the panel: closed
  EXPECT_EQ(indexOpenCount, 0);
  EXPECT_EQ(s.state(), 2);
}

TEST(Pointer, HandIsKeptInsideTheScreen) {
  Screens s;
  struct Case {
    int py, px, top, left;
  } cases[] = {{0, 2, 0, 0}, {100, 100, 99, 94}, {470, 636, 464, 627}};
  for (auto& c : cases) {
    std::fill(core::workScreen, core::workScreen + 640 * 480, 0);
    encyclopediaPointerKind = 11;
    core::pointerY = c.py;
    core::pointerX = c.px;
    drawEncyclopediaPointer();
    EXPECT_EQ(core::workScreen[(c.top + 1) * 640 + c.left + 1], 0xFFE0) << c.py << "," << c.px;
    EXPECT_EQ(core::workScreen[c.top * 640 + c.left], 0x0001) << c.py << "," << c.px;
  }
}

TEST(Golden, DocumentListAndIndexPages) {
  Screens s;
  showPage(s, "Le Nil");
  screen_fixture::expectGolden("document", core::workScreen);

  showPage(s, "Les dieux du ciel");
  s.step(listFirstRow(3, 2 * screen_fixture::kLineHeights[0]) + 4, 34);
  screen_fixture::expectGolden("list", core::workScreen);

  scene::encyclopediaOpen = 1;
  s.idle();
  const screen_fixture::FrameSpec button = screen_fixture::kFrames[7];
  s.step(button.dy + 4, button.dx + 4, true);
  for (int i = 0; i < 3; ++i) s.step(430 - 16 * 15 + 16 * 6 + 4, 630);
  screen_fixture::expectGolden("index", core::workScreen);
}

}  // namespace
