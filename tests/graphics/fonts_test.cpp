// Character fonts: loading into slots, drawing and measuring text, the sprite font, typed keys.
#include "graphics/fonts.h"

#include "graphics/draw.h"
#include "graphics/font_file.h"
#include "graphics_fixture.h"

namespace {

using graphics_test::bytesOf;

// A font whose glyph for character c is a solid block; 'A' is 3 x 2 with advance 4, 'B' 2 x 3
// with advance 5, 'C' 2 x 1 advance 2, '?' 1 x 1 advance 1, space 12 rows and no columns.
std::vector<graphics::FontGlyph> testGlyphs() {
  std::vector<graphics::FontGlyph> glyphs(224);
  auto set = [&](unsigned char c, int16_t rows, int16_t columns, int16_t dx, int16_t dy, int16_t advance) {
    glyphs[c - 32] = {rows, columns, dx, dy, advance, std::vector<uint8_t>(size_t(rows) * columns, 0xFF)};
  };
  set(' ', 12, 0, 0, 0, 3);
  set('?', 1, 1, 0, 0, 0);
  set('A', 3, 2, 0, 0, 3);
  set('B', 2, 3, 1, 1, 4);
  set('C', 2, 1, 0, 0, 1);
  set('T', 20, 1, 0, 0, 1);
  return glyphs;
}

class Fonts : public graphics_test::GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    file = graphics::writeCharacterFont(testGlyphs(), 2);  // line height 2: glyphs start at y
    game.write("SPRITE/font01.crf", bytesOf(file));
    length = graphics::loadCharacterFont(".\\SPRITE\\font01.crf", core::arenaTop, core::arenaFree(), 0);
    std::fill(core::workScreen, core::workScreen + 640 * 480, 0);
  }
  int painted() const { return int(std::count(core::workScreen, core::workScreen + 640 * 480, core::textColour)); }
  uint16_t at(int y, int x) const { return core::workScreen[y * 640 + x]; }
  std::vector<uint8_t> file;
  uint32_t length = 0;
};

TEST_F(Fonts, LoadsGlyphsAndTurnsHeaderValuesNative) {
  EXPECT_EQ(length, file.size());
  EXPECT_EQ(graphics::fontBaseline(0), 2);
  EXPECT_EQ(graphics::glyphAdvance('A', 0), 4);
  EXPECT_EQ(graphics::glyphAdvance('B', 0), 5);
  EXPECT_EQ(graphics::glyphAdvance('Z', 0), 1);  // blocks of 0 x 0 with advance 0
  EXPECT_EQ(graphics::glyphAdvance('A', 1), 0);  // empty slot
}

TEST_F(Fonts, TextWidthIsTheWidthOfTheLastLine) {
  EXPECT_EQ(graphics::textWidth("AB", 0), 9);
  EXPECT_EQ(graphics::textWidth("AB\nC", 0), 2);
  EXPECT_EQ(graphics::textWidth("AB\rC\x07", 0), 2);
  EXPECT_EQ(graphics::textWidth("", 0), 0);
}

TEST_F(Fonts, DrawsGlyphsAtTheirOffsetsAndSkipsControlBytes) {
  graphics::drawText(10, 20, "AB", 0);
  EXPECT_EQ(at(10, 20), core::textColour);
  EXPECT_EQ(at(12, 21), core::textColour);
  EXPECT_EQ(at(11, 25), core::textColour);  // B at x 24 + 1, y 10 + 1
  EXPECT_EQ(at(10, 25), 0);
  EXPECT_EQ(painted(), 6 + 6);
  std::fill(core::workScreen, core::workScreen + 640 * 480, 0);
  graphics::drawText(10, 20, "\x07\nC", 0);  // the bell is skipped, the line feed moves 12 rows
  EXPECT_EQ(at(22, 20), core::textColour);
  EXPECT_EQ(painted(), 2);
  graphics::drawText(0, 0, "", 0);
  EXPECT_EQ(painted(), 2);
  EXPECT_EQ(graphics::drawGlyph(100, 100, 7, 0), 1);  // asked directly, the bell draws "?"
  EXPECT_EQ(at(100, 100), core::textColour);
}

TEST_F(Fonts, GlyphsAreCutAtTheScreenEdges) {
  graphics::drawGlyph(470, 10, 'T', 0);  // 20 rows from row 470: 10 drawn
  EXPECT_EQ(painted(), 10);
  EXPECT_EQ(graphics::drawGlyph(481, 10, 'T', 0), 0);
  graphics::drawGlyph(479, 639, 'B', 0);  // would run past the last pixel of the screen
  EXPECT_EQ(painted(), 10);
  graphics::drawGlyph(-5, -5, 'A', 0);  // moved to row 0, column 0
  EXPECT_EQ(at(0, 0), core::textColour);
  EXPECT_EQ(painted(), 16);
}

TEST_F(Fonts, DamagedGlyphListEndsWhereAGlyphDoesNotFit) {
  std::vector<uint8_t> cut(file.begin(), file.begin() + 48 + 10 + 10 + 5);  // space, '!', and a bit
  game.write("SPRITE/font02.crf", bytesOf(cut));
  graphics::loadCharacterFont(".\\SPRITE\\font02.crf", core::arenaTop, cut.size(), 1);
  EXPECT_EQ(graphics::glyphAdvance(' ', 1), 4);
  EXPECT_EQ(graphics::glyphAdvance('!', 1), 1);
  EXPECT_EQ(graphics::glyphAdvance('"', 1), 0);
}

TEST_F(Fonts, SpriteFontMapAndDrawing) {
  EXPECT_EQ(graphics::spriteFontGlyph(0x82), 53);
  EXPECT_EQ(graphics::spriteFontGlyph('\\'), 76);
  EXPECT_EQ(graphics::spriteFontGlyph('/'), 76);
  EXPECT_EQ(graphics::spriteFontGlyph(0x83), 26);
  EXPECT_EQ(graphics::spriteFontGlyph('\''), 85);
  EXPECT_EQ(graphics::spriteFontGlyph('Z'), 25);
  EXPECT_EQ(graphics::spriteFontGlyph('9'), 69);
  EXPECT_EQ(graphics::spriteFontGlyph('@'), -1);
  // 86 frames of 2 x 2 bytes; glyph 53 paints only its bottom-right pixel.
  std::vector<uint8_t> font(86 * 8);
  for (int g = 0; g < 86; ++g) {
    uint32_t offset = uint32_t(font.size());
    font[g * 8] = uint8_t(offset);
    font[g * 8 + 1] = uint8_t(offset >> 8);
    font[g * 8 + 4] = 2;
    font[g * 8 + 6] = 2;
    font.insert(font.end(), {0, 0, 0, uint8_t(g == 53 ? 1 : 0)});
  }
  graphics::setSpriteFont(font.data(), font.size());
  graphics::drawSpriteFontText(5, 5, "\x82 \x82\n\x82");
  EXPECT_EQ(at(6, 6), core::textColour);
  EXPECT_EQ(at(6, 6 + 3 + 5), core::textColour);
  EXPECT_EQ(at(18, 6), core::textColour);
  EXPECT_EQ(painted(), 3);
  graphics::drawSpriteFontText(479, 639, "\x82");  // cut at the buffer's end
  EXPECT_EQ(painted(), 3);
}

TEST_F(Fonts, KeyToCharFollowsTheTableOrder) {
  struct Case {
    std::vector<int> held;
    int expected;
  } cases[] = {
      {{}, 0},          {{0x41, 0x2E}, 8},   {{0x08}, 8},   {{0x0D}, 13},  {{0x20, 0x5A}, ' '},
      {{0x5A, 0x30}, 'Z'}, {{0x39}, '9'}, {{0x6A}, '*'}, {{0x6F}, '/'}, {{0x69, 0x6D}, '-'},
      {{0x60}, '0'},    {{0x70}, 0},
  };
  for (auto& c : cases) {
    core::resetInputState();
    for (int k : c.held) core::keyDown[k] = 0xFFFFFFFF;
    EXPECT_EQ(graphics::keyToChar(), c.expected);
  }
}

}  // namespace
