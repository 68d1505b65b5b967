// The toolkit's encyclopedia commands: text render lays a text out as the engine does, and info
// counts what the three encyclopedia files hold.
#include <gtest/gtest.h>

#include <cstdio>

#include "encyclopedia/wrapped_text.h"
#include "font_fixture.h"
#include "graphics/png_file.h"
#include "support/process.h"

namespace {

using testing_support::runTool;
using testing_support::TempDir;

TEST(EncyclopediaTools, TextRenderDrawsAndListsLinksAsTheEngineDoes) {
  TempDir dir;
  std::vector<uint8_t> font = font_fixture::crfBytes();
  std::string fontPath = dir.write("font.crf", std::string(font.begin(), font.end()));
  const char* text = "Le #Nil# coule vers le nord$et #la mer Rouge# attend";
  auto run = runTool("text render " + fontPath + " 150 '" + text + "' " + dir.path() + "/out.png");
  ASSERT_EQ(run.code, 0) << run.output();

  // The same layout drawn in this process with the same font.
  font_fixture::Font loaded(0);
  encyclopedia::LinkTable links;
  int height = encyclopedia::drawWrappedText(0, 0, 150, text, 0, &links);
  ASSERT_GT(links.count, 1);
  std::string expected = "height " + std::to_string(height) + ", " + std::to_string(links.count) + " link segment(s)\n";
  for (int i = 0; i < links.count; ++i) {
    const auto& e = links.entries[i];
    char line[160];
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
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < 150; ++x)
      differing += (image.pixels[(size_t(y) * 150 + x) * 4] != 0) != (core::workScreen[y * 640 + x] != 0);
  EXPECT_EQ(differing, 0);

  EXPECT_NE(runTool("text render " + fontPath + " 0 abc " + dir.path() + "/x.png").code, 0);
}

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

}  // namespace
