// The toolkit's encyclopedia commands: text render lays a text out as the engine does, info counts
// what the three encyclopedia files hold, ency render draws pages as the game does, ency tree
// lists the tree, and check warns of what the screens and the line reader would cut or lose.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "encyclopedia/wrapped_text.h"
#include "font_fixture.h"
#include "graphics/png_file.h"
#include "screen_fixture.h"
#include "support/process.h"

namespace {

using testing_support::runTool;
using testing_support::TempDir;

// Runs the toolkit's commands as separate processes and compares their exit codes, output and
// pictures with what the engine or the test data gives. The text test repeats the layout in this
// process with the same font. The page tests use the pictures kept for the game's screens, and the
// listing and check tests compare with literal text. Input files are written to temporary folders,
// mostly by the two fixtures, so a change in a fixture's default data can change the results
// expected here.
TEST(EncyclopediaTools, TextRenderDrawsAndListsLinksAsTheEngineDoes) {
  TempDir dir;
  std::vector<uint8_t> font = font_fixture::crfBytes();
  std::string fontPath = dir.write("font.crf", std::string(font.begin(), font.end()));
  // The single quotes in the command keep the text one argument and protect "$" and "#", so the
  // text itself must hold no single quote.
  const char* text = "Le #Nil# coule vers le nord$et #la mer Rouge# attend";
  auto run = runTool("text render " + fontPath + " 150 '" + text + "' " + dir.path() + "/out.png");
  ASSERT_EQ(run.code, 0) << run.output();

  // The same layout drawn in this process with the same font.
  font_fixture::Font loaded(0);
  encyclopedia::LinkTable links;
  // Drawing goes to workScreen, which the font fixture has just cleared; a leftover pixel would
  // count as a difference below.
  int height = encyclopedia::drawWrappedText(0, 0, 150, text, 0, &links);
  ASSERT_GT(links.count, 1);
  std::string expected = "height " + std::to_string(height) + ", " + std::to_string(links.count) + " link segment(s)\n";
  for (int i = 0; i < links.count; ++i) {
    const auto& e = links.entries[i];
    char line[160];
    // The length limits the print to the link's own characters, since the text goes on after the
    // link.
    std::snprintf(line, sizeof line, "%d %d %d %d %d %.*s\n", e.ordinal, e.x, e.y, e.width, e.height, e.length,
                  e.start);
    expected += line;
  }
  EXPECT_EQ(run.out, expected);

  graphics::RgbaImage image;
  std::string error;
  ASSERT_TRUE(graphics::readPng(dir.path() + "/out.png", image, error)) << error;
  ASSERT_EQ(image.width, 150);
  ASSERT_EQ(image.height, height);
  int differing = 0;
  // The picture has 150 pixels of 4 bytes per row, workScreen 640 pixels of 16 bits. Only drawn
  // against not drawn is compared, because the colour formats differ.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < 150; ++x)
      differing += (image.pixels[(size_t(y) * 150 + x) * 4] != 0) != (core::workScreen[y * 640 + x] != 0);
  EXPECT_EQ(differing, 0);

  // A width of 0 must be refused with a failing exit code.
  EXPECT_NE(runTool("text render " + fontPath + " 0 abc " + dir.path() + "/x.png").code, 0);
}

// A font made by `font from-ttf` lays wrapped lines one line height apart, each line's glyphs in
// its own band of rows.
TEST(EncyclopediaTools, WrappedTextWithAFontFromTrueType) {
  const char* ttf = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (!std::ifstream(ttf)) GTEST_SKIP() << "no DejaVu font on this machine";
  TempDir dir;
  std::string crf = dir.path() + "/s.crf", png = dir.path() + "/t.png";
  ASSERT_EQ(runTool(std::string("font from-ttf ") + ttf + " 16 " + crf).code, 0);
  int lineHeight = 0;
  std::string info = runTool("info " + crf).out;
  // If "line height " is missing, find returns npos and min turns it into the end of the string.
  // The scan then reads an empty text and the assertion fails with the output shown, instead of
  // reading out of bounds.
  ASSERT_EQ(std::sscanf(info.c_str() + std::min(info.size(), info.find("line height ")), "line height %d", &lineHeight),
            1) << info;
  EXPECT_GE(lineHeight, 16);
  auto run = runTool("text render " + crf + " 300 'a long paragraph that wraps over several lines #link# and more "
                     "words$New line' " + png);
  ASSERT_EQ(run.code, 0) << run.output();
  int height = 0;
  ASSERT_EQ(std::sscanf(run.out.c_str(), "height %d", &height), 1);
  // A whole number of lines is required before rows are divided into bands; a remainder would give
  // the last rows an index past the end of firstRow.
  ASSERT_EQ(height % lineHeight, 0) << run.out;
  int lines = height / lineHeight;
  EXPECT_GE(lines, 3);
  graphics::RgbaImage image;
  std::string error;
  ASSERT_TRUE(graphics::readPng(png, image, error)) << error;
  ASSERT_EQ(image.height, height);
  std::vector<int> firstRow(lines, -1);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (image.pixels[(size_t(y) * image.width + x) * 4] && firstRow[y / lineHeight] < 0)
        firstRow[y / lineHeight] = y % lineHeight;
  for (int k = 0; k < lines; ++k) {
    EXPECT_GE(firstRow[k], 0) << "line " << k << " is empty";
    // The first drawn row must lie in the upper half of its band, which catches lines placed too
    // low.
    EXPECT_LT(firstRow[k], lineHeight / 2) << "line " << k << " starts low in its band";
  }
}

// The tree's 4 children are two for each node. In the index the heading ";  b" counts twice, as
// one of the 2 entries and as the 1 letter heading.
TEST(EncyclopediaTools, InfoCountsTheThreeFiles) {
  TempDir dir;
  struct Case {
    const char* name;
    const char* bytes;
    const char* summary;
  } cases[] = {
      {"EspArbo.txt", "0: 100 200\r\n100: 211, 212\r\n", "encyclopedia tree: 2 nodes, 4 children\n"},
      {"EspDoc.txt", "211. Le Nil :\r\nvoir /212// Thebes\r\n\r\n212. Thebes\r\ncorps\r\n",
       "encyclopedia documents: 2 documents, 1 links, 0 labels\n"},
      {"EspIndex.txt", ";  b\r\nNil//211\r\n", "encyclopedia index: 2 entries, 1 letter headings\n"},
  };
  for (const Case& c : cases) {
    auto run = runTool("info " + dir.write(c.name, c.bytes));
    EXPECT_EQ(run.code, 0) << c.name;
    EXPECT_EQ(run.out, c.summary) << c.name;
  }
}

// The tool's picture of a page against the one the screens' own test captured in the game.
void expectRenderedAs(const std::string& args, const std::string& golden) {
  TempDir out;
  auto run = runTool("ency render " + args + " " + out.path() + "/page.png");
  // An ASSERT here leaves only this helper; the calling test goes on to its next check.
  ASSERT_EQ(run.code, 0) << run.output();
  graphics::RgbaImage drawn, expected;
  std::string error;
  ASSERT_TRUE(graphics::readPng(out.path() + "/page.png", drawn, error)) << error;
  ASSERT_TRUE(graphics::readPng(screen_fixture::goldenPath(golden), expected, error)) << error;
  EXPECT_TRUE(drawn.pixels == expected.pixels) << args;
}

TEST(EncyclopediaTools, RenderDrawsPagesAsTheGameShowsThem) {
  TempDir game;
  // The default data must stay the data the stored pictures were made from, or both comparisons
  // below fail.
  screen_fixture::writeDataTree(game);
  expectRenderedAs(game.path() + " 101", "document");
  expectRenderedAs(game.path() + " 211 --list --hover 0", "list");

  // Unusable values or data end with code 1, a missing operand with 2. In the case with only the
  // folder, the output path added below is taken as the second operand, so the command is one
  // short and prints its usage.
  struct Case {
    std::string args;
    int code;
    const char* message;
  } cases[] = {
      {game.path() + " 999", 1, "document 999 is not in"},
      {game.path() + " abc", 1, "DOC must be a document number"},
      {game.path() + " 211 --hover 0", 1, "--hover wants --list"},
      {game.path(), 2, "usage"},
      {"/nonexistent 101", 1, "no encyclopedia"},
  };
  // An existing text file is named as the output, to show that the tool refuses to replace a file
  // that is not a PNG.
  std::string notPng = game.path() + "/ref/FR/EspDoc.txt";
  auto kept = runTool("ency render " + game.path() + " 101 " + notPng);
  EXPECT_EQ(kept.code, 1);
  EXPECT_NE(kept.err.find("not a PNG picture; not overwritten"), std::string::npos) << kept.err;
  for (auto& c : cases) {
    auto run = runTool("ency render " + c.args + " /tmp/zorvat-never.png");
    EXPECT_EQ(run.code, c.code) << c.args;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  // Only the note in the error text is checked here, not the exit code.
  auto note = runTool("ency render " + game.path() + " 212 " + game.path() + "/p.png");
  EXPECT_NE(note.err.find("list page"), std::string::npos);
}

TEST(EncyclopediaTools, TreeListsTitlesAndUnreachedNodes) {
  TempDir game;
  screen_fixture::writeDataTree(
      game, {{"ref/FR/EspArbo.txt", "0: 100 200\n100: 101 999 100\n101: 1011\n7: 1012\n"}});
  auto run = runTool("ency tree " + game.path());
  ASSERT_EQ(run.code, 0) << run.output();
  // The second 100 is marked "(above)" and not opened again; following it would never end.
  // Children of an unreached node are not listed, so 1012 does not appear.
  EXPECT_EQ(run.out,
            "0 (root)\n"
            "  100 Les terres\n"
            "    101 Le Nil\n"
            "      1011 Les sources\n"
            "    999 (no document)\n"
            "    100 Les terres (above)\n"
            "  200 Le temps\n"
            "not reached from the root: node 7 (line 4)\n");
}

TEST(EncyclopediaTools, CheckWarnsOfLongListsAndLineEnds) {
  TempDir game;
  std::string many = "0: 100\n100:";
  // 25 is one more than the list page shows but below the 32 children a tree node can hold, so the
  // warning is about the screen and not about the table.
  for (int i = 0; i < 25; ++i) many += " 101";
  screen_fixture::writeDataTree(game, {{"ref/FR/EspArbo.txt", many + "\n"},
                                       {"ref/FR/credits.txt", "<<Zorvat>>\nUn auteur\n"},
                                       {"ref/FR/AIDE.TXT", "Aide\rx\r\nsans fin"}});
  auto run = runTool("check " + game.path());
  for (const char* warning :
       {"EspArbo.txt:2: encyclopedia: node 100 has 25 children; its list shows the first 24",
        "credits.txt:1: texts: no CR", "credits.txt:1: credits: no line begins with //---",
        "AIDE.TXT:1: texts: CR without LF", "AIDE.TXT:3: texts: the last line has no line end"})
    EXPECT_NE(run.out.find(warning), std::string::npos) << warning << "\n" << run.out;
}

}  // namespace

// TEXT is UTF-8, as a terminal gives it: "é" is the font's one glyph 0xE9, as wide as "e".
TEST(EncyclopediaTools, TextRenderReadsUtf8) {
  const char* ttf = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (!std::ifstream(ttf)) GTEST_SKIP() << "no DejaVu font on this machine";
  TempDir dir;
  std::string crf = dir.path() + "/s.crf";
  ASSERT_EQ(runTool(std::string("font from-ttf ") + ttf + " 16 " + crf).code, 0);
  // Gives the column of the rightmost drawn pixel, or -1 for an empty picture, as a measure of how
  // far the text reaches.
  auto rightmost = [&](const std::string& text) {
    std::string png = dir.path() + "/t.png";
    auto run = runTool("text render " + crf + " 300 '" + text + "' " + png);
    EXPECT_EQ(run.code, 0) << run.output();
    graphics::RgbaImage image;
    std::string error;
    EXPECT_TRUE(graphics::readPng(png, image, error)) << error;
    int right = -1;
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x)
        if (image.pixels[(size_t(y) * image.width + x) * 4]) right = std::max(right, x);
    return right;
  };
  // In UTF-8 "é" is the two bytes 0xC3 0xA9. Taken as two characters they would draw two glyphs
  // and reach further right than the single "e".
  EXPECT_EQ(rightmost("xxé"), rightmost("xxe"));
}
