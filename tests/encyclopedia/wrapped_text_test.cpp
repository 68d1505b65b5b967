// Wrapped text: line breaking, justified and column layouts, the link table and the helpers.
#include "encyclopedia/wrapped_text.h"

#include <cstring>
#include <string>

#include "core/globals.h"
#include "font_fixture.h"

using namespace encyclopedia;
using font_fixture::kBlank;
using font_fixture::kLetter;
using font_fixture::kLineHeight;

namespace {

std::string wordText(const Word& w) { return std::string(w.start, w.length); }

struct Segment {
  std::string text;
  int x, y, width, ordinal;
  bool operator==(const Segment&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Segment& s) {
  return o << "{" << s.text << " " << s.x << "," << s.y << " w" << s.width << " #" << s.ordinal << "}";
}
// Copies the filled entries for comparison and checks the row height of each on the way, so
// Segment needs no height field. The text is taken by start and length, as an entry marks a slice
// and not a terminated string.
std::vector<Segment> segments(const LinkTable& t) {
  std::vector<Segment> out;
  for (int i = 0; i < t.count; ++i) {
    const LinkEntry& e = t.entries[i];
    EXPECT_EQ(e.height, kLineHeight);
    out.push_back({std::string(e.start, e.length), e.x, e.y, e.width, e.ordinal});
  }
  return out;
}

// At 10 per letter, "abc" reaches 30 and "d" reaches 40, past 35. The "d" stays, so a cut line can
// be wider than its column, and "efgh" fills the second line the same way.
TEST(BreakLine, WordWiderThanTheColumnIsCutAndContinued) {
  font_fixture::Font font;
  const char* text = "abcdefgh";
  BrokenLine line = breakLine(text, 35, 0);
  ASSERT_EQ(line.count, 1);
  EXPECT_EQ(wordText(line.words[0]), "abcd");  // the character that crossed the width is kept
  EXPECT_TRUE(line.brokenByWidth);
  EXPECT_EQ(line.next, text + 4);
  EXPECT_EQ(measureWrappedText(35, text, 0), 2 * kLineHeight);
}

// "bb" ends at 44 and three blanks bring the line to 56, so "cc" would end at 76, past 60. All
// three blanks are dropped at the break.
TEST(BreakLine, WordThatDoesNotFitBeginsTheNextLineWithoutItsBlanks) {
  font_fixture::Font font;
  const char* text = "aa bb   cc";
  BrokenLine line = breakLine(text, 60, 0);
  ASSERT_EQ(line.count, 2);
  EXPECT_EQ(line.words[1].x, 2 * kLetter + kBlank);
  EXPECT_EQ(line.words[1].width, 2 * kLetter);
  EXPECT_TRUE(line.brokenByWidth);
  EXPECT_STREQ(line.next, "cc");
}

// Two different marks in a row, such as CR LF or "&$", end one line, while a repeated mark leaves
// an empty line between. A mark at the very end adds no line, so "A$" counts 1. Empty text counts
// 0 but blanks alone count 1.
TEST(BreakLine, MarksEndLinesAndPairsCountOnce) {
  font_fixture::Font font;
  struct Case {
    const char* text;
    int lines;
  } cases[] = {
      {"A$$B", 3}, {"A\r\nB", 2}, {"A\n\rB", 2}, {"A\n\nB", 3}, {"A\r\rB", 3},
      {"A&$B", 2}, {"", 0},       {"A$", 1},     {"  ", 1},     {"#a# b", 1},
  };
  for (auto& c : cases) EXPECT_EQ(measureWrappedText(600, c.text, 0), c.lines * kLineHeight) << c.text;
  BrokenLine line = breakLine("ab&cd", 600, 0);
  EXPECT_TRUE(line.endedByAmpersand);
  EXPECT_FALSE(line.brokenByWidth);
  EXPECT_STREQ(line.next, "cd");
  EXPECT_EQ(breakLine("#ab#", 600, 0).words[0].width, 2 * kLetter);  // "#" takes no width
  // The length still counts both "#" characters: a word is a slice of the source text with its
  // marks, even though they add nothing to the width.
  EXPECT_EQ(breakLine("#ab#", 600, 0).words[0].length, 4);
}

// 33 words need about 460 of the 600 available, so it is the limit of 32 words that ends the line.
// brokenByWidth must stay false here, because justified drawing stretches the lines that have it
// set.
TEST(BreakLine, ThirtyThirdWordBeginsTheNextLineUnjustified) {
  font_fixture::Font font;
  std::string text;
  for (int i = 0; i < 33; ++i) text += "a ";
  BrokenLine line = breakLine(text.c_str(), 600, 0);
  EXPECT_EQ(line.count, 32);
  EXPECT_FALSE(line.brokenByWidth);
  EXPECT_EQ(line.next, text.c_str() + 63);  // the blank before the 33rd word
  EXPECT_EQ(measureWrappedText(600, text.c_str(), 0), 2 * kLineHeight);
}

TEST(BreakLine, WidthOfZeroOrLessGivesHeightZero) {
  font_fixture::Font font;
  int widths[] = {50, 0};
  LinkTable links;
  // A stale count, to show that drawing empties the table even when the width leaves nothing to
  // draw.
  links.count = 5;
  for (int w : {0, -3}) {
    EXPECT_EQ(measureWrappedText(w, "un texte", 0), 0);
    EXPECT_EQ(drawJustifiedText(10, 10, w, "un #texte#", 0, &links), 0);
    EXPECT_EQ(links.count, 0);
  }
  // One column without width is enough to make the whole height 0, although the first column is 50
  // wide.
  EXPECT_EQ(measureColumns(1, widths, "a&b", 0), 0);
  EXPECT_EQ(measureColumns(-1, std::span<const int>(widths + 1, 1), "a&b", 0), 0);
}

// The vertical position comes before the horizontal one in the call, so 100 is y and 20 is x. The
// three words of the second link get an entry each but share ordinal 1, which is how a link of
// several words stays one link.
TEST(Links, OrdinalsPerLinkAndOneEntryPerWord) {
  font_fixture::Font font;
  LinkTable links;
  const char* text = "un #lien# puis #trois mots ici# fin";
  int height = drawWrappedText(100, 20, 600, text, 0, &links);
  EXPECT_EQ(height, kLineHeight);
  int lien = 20 + 2 * kLetter + kBlank;
  int trois = lien + 4 * kLetter + kBlank + 4 * kLetter + kBlank;  // "#" takes no width
  std::vector<Segment> expected = {
      {"lien", lien, 100, 4 * kLetter, 0},
      {"trois", trois, 100, 5 * kLetter, 1},
      {"mots", trois + 5 * kLetter + kBlank, 100, 4 * kLetter, 1},
      {"ici", trois + 9 * kLetter + 2 * kBlank, 100, 3 * kLetter, 1},
  };
  EXPECT_EQ(segments(links), expected);
}

// "ee" would end at 116, past 100, so it moves to row 12 and still carries ordinal 0. The "#"
// inside "x#y#" opens a link in mid-word, so its entry starts one letter in, at 34.
TEST(Links, LinkGoesOnOverLinesAndDoubledMarkDoesNotOpen) {
  font_fixture::Font font;
  LinkTable links;
  drawWrappedText(0, 0, 100, "aa #bb cc dd ee# x#y#", 0, &links);
  std::vector<Segment> expected = {
      {"bb", 24, 0, 20, 0}, {"cc", 48, 0, 20, 0}, {"dd", 72, 0, 20, 0}, {"ee", 0, 12, 20, 0},
      {"y", 2 * kLetter + kBlank + kLetter, 12, kLetter, 1},
  };
  EXPECT_EQ(segments(links), expected);

  drawWrappedText(0, 0, 600, "#ab##cd ef", 0, &links);
  expected = {{"ab", 0, 0, 20, 0}};
  EXPECT_EQ(segments(links), expected);
}

// More links are drawn than the table holds. The count stops at the capacity and entry 31 still
// has ordinal 31, so early entries are not overwritten by later ones.
TEST(Links, SegmentsPastTheTableAreDropped) {
  font_fixture::Font font;
  LinkTable links;
  std::string text;
  for (int i = 0; i < 40; ++i) text += "#l# ";
  drawWrappedText(0, 0, 600, text.c_str(), 0, &links);
  ASSERT_EQ(links.count, LinkTable::kCapacity);
  EXPECT_EQ(links.entries[31].ordinal, 31);
}

// The rows start two above the drawing position of 50, and all four edges belong to the link. x 22
// lies between "aa" and "bb" of the same link and still gives 0, while 50 lies in the plain "cc"
// between two links and gives -1.
TEST(Links, LinkAtFindsSegmentsAndTheGapBetweenThem) {
  font_fixture::Font font;
  LinkTable links;
  drawWrappedText(50, 0, 600, "#aa bb# cc #dd#", 0, &links);
  ASSERT_EQ(links.count, 3);  // aa 0..20, bb 24..44, dd 72..92 on rows 48..60
  struct Case {
    int x, y, expected;
  } cases[] = {
      {0, 48, 0},  {20, 60, 0}, {22, 50, 0}, {44, 55, 0}, {45, 55, -1}, {50, 55, -1},
      {72, 55, 1}, {92, 55, 1}, {93, 55, -1}, {10, 47, -1}, {10, 61, -1},
  };
  for (auto& c : cases) EXPECT_EQ(linkAt(links, c.x, c.y), c.expected) << c.x << "," << c.y;
}

// The last argument picks the ordinal that gets the second colour, so link 0 turns 7 and link 1
// turns 9. The samples at columns 1, 15 and 29 fall in "a", "b" and "c".
TEST(Links, DrawLinksRecoloursAndRestoresTheTextColour) {
  font_fixture::Font font;
  LinkTable links;
  core::textColour = 1;
  drawWrappedText(20, 0, 600, "#a# b #c#", 0, &links);
  drawLinks(links, 0, 7, 9, 1);
  EXPECT_EQ(core::textColour, 1);
  auto pixel = [](int y, int x) { return core::workScreen[y * 640 + x]; };
  EXPECT_EQ(pixel(20 + kLineHeight - 2 + 1, 1), 7);
  EXPECT_EQ(pixel(20 + kLineHeight - 2 + 1, kLetter + kBlank + 1), 1);  // "b" is no link
  EXPECT_EQ(pixel(20 + kLineHeight - 2 + 1, 2 * (kLetter + kBlank) + 1), 9);
}

TEST(Justify, GapAndErrorTermOnlyOnLinesBrokenByTheWidth) {
  font_fixture::Font font;
  LinkTable links;
  // Width 75: "aa bb cc" fits, "dd" does not. Gap (75 - 60) / 2 = 7, remainder 1 spread.
  drawJustifiedText(0, 5, 75, "#aa# #bb# #cc# #dd#$#ee# #ff#$#gg#", 0, &links);
  std::vector<int> xs;
  for (auto& s : segments(links)) xs.push_back(s.x);
  // The spare pixel goes into the second gap: 5 + 20 + 7 = 32, then 32 + 20 + 8 = 60, and "cc"
  // ends at 80, the right edge. "dd" and "ee ff" end at a "$", so "ff" keeps the plain blank at
  // 29.
  EXPECT_EQ(xs, (std::vector<int>{5, 32, 60, 5, 5, 29, 5}));
  drawJustifiedText(0, 0, 35, " #abcdefgh", 0, &links);  // one cut word: at the left edge
  std::vector<Segment> cut = {{"abcd", 0, 0, 40, 0}, {"efgh", 0, 12, 40, 0}};
  EXPECT_EQ(segments(links), cut);
}

// The third argument is the index of the last column, not a count. From x 10 the columns start at
// 10, 40 and 80. "ee ff" needs 44 in a column of 40, so "ff" wraps under "ee" and the second row
// becomes two lines high.
TEST(Columns, AmpersandMovesToTheNextColumnAndAMarkStartsARow) {
  font_fixture::Font font;
  LinkTable links;
  int widths[] = {30, 40, 50};
  const char* text = "#a#&#b#&#c#$#d#&#ee# #ff#";
  EXPECT_EQ(measureColumns(2, widths, text, 0), 3 * kLineHeight);
  EXPECT_EQ(drawColumns(100, 10, 2, widths, text, 0, &links), 3 * kLineHeight);
  std::vector<Segment> expected = {
      {"a", 10, 100, 10, 0}, {"b", 40, 100, 10, 1}, {"c", 80, 100, 10, 2},
      {"d", 10, 112, 10, 3}, {"ee", 40, 112, 20, 4}, {"ff", 40, 124, 20, 5},
  };
  EXPECT_EQ(segments(links), expected);
  // A last column past the widths given stays on the last width.
  EXPECT_EQ(drawColumns(0, 0, 3, widths, "#a#&#b#&#c#&#d#", 0, &links), kLineHeight);
  // The fourth column starts after all three widths: 30 + 40 + 50 = 120.
  EXPECT_EQ(links.entries[3].x, 120);
}

// Only one break is consumed, so a repeated line feed stays at the head of the rest. A null rest
// means that there was no break at all, and an empty one that the break was the last character.
TEST(TextHelpers, FirstLineAndWhatFollows) {
  struct Case {
    const char* text;
    const char* first;
    const char* rest;
  } cases[] = {
      {"un$deux", "un", "deux"},   {"un\r\ndeux", "un", "deux"}, {"un\n\rdeux", "un", "deux"},
      {"un\n\ndeux", "un", "\ndeux"}, {"un&deux", "un", "deux"},   {"seul", "seul", nullptr},
      {"fin$", "fin", ""},
  };
  for (auto& c : cases) {
    char out[16];
    firstLine(c.text, out, sizeof out);
    EXPECT_STREQ(out, c.first);
    const char* rest = afterFirstLine(c.text);
    if (c.rest) EXPECT_STREQ(rest, c.rest);
    else EXPECT_EQ(rest, nullptr);
  }
  char small[4];
  firstLine("longue ligne", small, sizeof small);
  // The size includes the terminator, so a buffer of 4 keeps three characters.
  EXPECT_STREQ(small, "lon");
}

// At 50, two letters and three dots of 10 each fill the width exactly. The dots are the least that
// is drawn, so "abcd" comes out 30 wide even with a maximum of 15.
TEST(TextHelpers, FittedTextEndsWithAnEllipsis) {
  font_fixture::Font font;
  struct Case {
    const char* text;
    int maximum, width;
  } cases[] = {
      {"abcd", 15, 30},      // too wide: "..."
      {"abc", 5, 30},        // three characters: unchanged
      {"abcdefgh", 50, 50},  // "ab..."
      {"abcdefgh", 80, 80},  // fits
  };
  for (auto& c : cases) EXPECT_EQ(drawFittedText(0, 0, c.maximum, c.text, 0), c.width) << c.text;
  std::string longText(200, 'a');
  // The width allows all 200 letters, but no more than 127 characters are drawn.
  EXPECT_EQ(drawFittedText(0, 0, 10000, longText.c_str(), 0), 127 * kLetter);
}

}  // namespace
