// zorvat-tool font: character fonts (".crf") from TrueType fonts, rendering text with one, and
// the info probe.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/arena.h"
#include "core/globals.h"
#include "graphics/font_file.h"
#include "graphics/code_page.h"
#include "graphics/fonts.h"
#include "graphics/png_file.h"
#include "tools/command.h"
#include "tools/file_kind.h"
#include "tools/font_maker.h"
#include "tools/tool_files.h"

namespace tool {

namespace {

// Makes a character font from a TrueType file, draws text with such a font into a PNG picture, and
// describes one for `info`. runFont checks the verb and the argument count, on which fromTtf and
// render rely when they index the positionals. fromTtf goes through makeCharacterFont, which
// rasterises with FreeType and gives back the finished file bytes. render installs a font in slot
// 0 of the engine's global fonts, draws into the work screen and cuts the picture from it.
const char* kUsage =
    "usage: zorvat-tool font from-ttf FONT.ttf PIXELS OUT.crf\n"
    "       zorvat-tool font render FONT.crf TEXT OUT.png\n"
    "from-ttf rasterises the characters 32 to 255 (Windows-1252) at PIXELS pixels per em.\n"
    "render draws TEXT (UTF-8; \\n starts a line) in white on black as the game does.\n";

// A UTF-8 text as Windows-1252 bytes, "\\n" standing for a line feed.
std::string toWindows1252(const std::string& text) {
  std::string lines;
  for (size_t i = 0; i < text.size(); ++i) {
    bool escape = text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n';
    lines += escape ? '\n' : text[i];
    // Skips the n as well, since escape counts as 1: A\nB typed as four characters becomes three,
    // with a line feed in the middle.
    i += escape;
  }
  return graphics::windows1252FromUtf8(lines);
}

// The painted pixels of a glyph rendered in one bit per pixel: FreeType's monochrome rasteriser
// keeps strokes thinner than a pixel (the bar of "$") that a cut of grey coverage would drop.
std::vector<uint8_t> glyphMask(const FT_Bitmap& bm) {
  std::vector<uint8_t> mask;
  // Each row starts pitch bytes after the last, and a byte holds eight pixels with the leftmost in
  // its top bit: pixel 10 is in byte 1, shifted down by 5.
  for (unsigned y = 0; y < bm.rows; ++y)
    for (unsigned x = 0; x < bm.width; ++x)
      mask.push_back(bm.buffer[int(y) * bm.pitch + int(x / 8)] >> (7 - x % 8) & 1 ? 255 : 0);
  return mask;
}

int fromTtf(const Args& args) {
  const auto& pos = args.positional();
  long pixels = 0;
  char* end = nullptr;
  pixels = std::strtol(pos[2].c_str(), &end, 10);
  // Empty text leaves pixels at 0, which the range refuses.
  if (*end || pixels < 4 || pixels > 200) return fail("font from-ttf: PIXELS wants a number from 4 to 200, not \"" + pos[2] + "\"");
  std::vector<uint8_t> font;
  std::string error;
  // The steps stop at the first failure, whose message is in error; the output path is judged
  // before the font is made, and written only once the font is whole.
  if (!mayWrite(pos[3], Kind::Font, error) || !makeCharacterFont(pos[1], int(pixels), font, error) ||
      !writeWholeFile(pos[3], font, error))
    return fail(error);
  return 0;
}

int render(const Args& args) {
  const auto& pos = args.positional();
  std::vector<uint8_t> bytes;
  std::string error;
  // Unpacking comes first, because a packed font would be told as a packed file and refused.
  if (!readUnpacked(pos[1], bytes, error) || !expectKind(pos[1], bytes, Kind::Font, error))
    return fail(error);
  graphics::CharacterFont font;
  graphics::readCharacterFont(bytes.data(), bytes.size(), font);
  if (!core::allocateArena()) return fail("no memory for the screen");
  core::resetCoreGlobals();
  graphics::resetFonts();
  std::fill(core::workScreen, core::workScreen + core::kScreenWidth * core::kScreenHeight, 0);
  graphics::installCharacterFont(bytes.data(), bytes.size(), 0);
  std::string text = toWindows1252(pos[2]);
  graphics::drawText(0, 0, text.c_str(), 0);
  // The picture is cut to the widest line and the lines drawn.
  int width = 0, lines = 1;
  // The bound includes text.size(), so empty text and the part after a last line feed count as a
  // line too. "AB\nC" has its feed at 2, so start goes to 3 and then 5, and two lines are counted.
  for (size_t start = 0; start <= text.size();) {
    size_t nl = std::min(text.find('\n', start), text.size());
    width = std::max(width, graphics::textWidth(text.substr(start, nl - start).c_str(), 0));
    if (nl < text.size()) ++lines;
    start = nl + 1;
  }
  // Glyph 0 is the blank, whose rows a line feed moves down: three lines of 20 rows give a height
  // of 60.
  int rowsPerLine = font.glyphs.empty() ? 0 : font.glyphs[0].rows;
  int height = std::clamp(lines * std::max(rowsPerLine, 1), 1, core::kScreenHeight);
  width = std::clamp(width, 1, core::kScreenWidth);
  graphics::RgbaImage image = graphics::imageFromPixels(core::workScreen, width, height, core::kScreenWidth, 16);
  if (!writePicture(pos[3], image, error)) return fail(error);
  return 0;
}

int runFont(const std::vector<std::string>& argv) {
  Args args(argv, {});
  const auto& pos = args.positional();
  std::string verb = pos.empty() ? "" : pos[0];
  bool known = (verb == "from-ttf" || verb == "render") && pos.size() == 4;
  if (args.wantsHelp() || !known) {
    std::fputs(kUsage, args.wantsHelp() ? stdout : stderr);
    return args.wantsHelp() ? 0 : 2;
  }
  auto bad = args.unknown({});
  if (!bad.empty()) return usageFail("font " + verb + ": unknown option --" + bad[0]);
  return verb == "from-ttf" ? fromTtf(args) : render(args);
}

bool probeFont(const std::string& path, const std::vector<uint8_t>& bytes, std::string& text) {
  if (extensionOf(path) != ".crf") return false;
  graphics::CharacterFont font;
  if (!graphics::readCharacterFont(bytes.data(), bytes.size(), font)) return false;
  const std::vector<graphics::FontGlyph>& glyphs = font.glyphs;
  int tallest = 0, widest = 0;
  for (auto& g : glyphs) {
    tallest = std::max<int>(tallest, g.rows);
    // The file stores an advance less 1, as makeCharacterFont writes it, so 10 is shown as 11.
    widest = std::max<int>(widest, g.advance + 1);
  }
  text = "character font: " + std::to_string(glyphs.size()) + " glyphs (characters 32 to " +
         std::to_string(31 + glyphs.size()) + "), line height " + std::to_string(font.lineHeight) +
         " (bytes 14..15: rows of a wrapped line, added to every glyph's row less 2), line feed " +
         std::to_string(glyphs.empty() ? 0 : glyphs[0].rows) + " rows (the blank's rows), tallest glyph " +
         std::to_string(tallest) + " rows, widest advance " + std::to_string(widest) + "; bytes 12..13 hold " +
         std::to_string(font.unread) + " (not read)\n";
  return true;
}

Register reg{"font", "character fonts from TrueType, and text rendered with them", runFont};
RegisterInfo probe{30, probeFont};

}  // namespace

bool makeCharacterFont(const std::string& ttf, int pixels, std::vector<uint8_t>& font, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!readWholeFile(ttf, bytes, error)) return false;
  FT_Library library;
  FT_Face face;
  if (FT_Init_FreeType(&library)) {
    error = "font from-ttf: FreeType does not start";
    return false;
  }
  // FreeType reads the face from bytes without copying them, so that vector must live until
  // FT_Done_Face.
  if (FT_New_Memory_Face(library, bytes.data(), FT_Long(bytes.size()), 0, &face)) {
    FT_Done_FreeType(library);
    error = ttf + ": " + kindName(kindOf(bytes)) + ", not a font FreeType can read (TrueType, OpenType)";
    return false;
  }
  FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixels));
  // FreeType gives these sizes in 64ths of a pixel, so 1216 becomes 19.
  int ascender = int(face->size->metrics.ascender >> 6);
  int lineHeight = int(face->size->metrics.height >> 6);
  // The engine draws a glyph at its y offset + the line height - 2 below the text's row: the
  // offsets take that back so that each glyph's top lies `ascender - top` rows below the row.
  int rowShift = 2 - lineHeight;
  std::vector<graphics::FontGlyph> glyphs;
  // Characters map to glyphs by position, so each of the 224 gets an entry, even a byte without a
  // character or one that fails to load.
  for (int c = 32; c <= 255; ++c) {
    graphics::FontGlyph g;
    uint32_t cp = graphics::unicodeOfByte(uint8_t(c));
    if (c == 32) {
      // The space glyph's rows are the line height that a line feed moves down.
      FT_Load_Char(face, cp, FT_LOAD_TARGET_MONO);
      g.rows = int16_t(lineHeight);
      g.advance = int16_t((face->glyph->advance.x >> 6) - 1);
    } else if (cp && FT_Load_Char(face, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) == 0 &&
               face->glyph->bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
      // glyphMask reads single bits, so only a monochrome bitmap gets this far.
      const FT_Bitmap& bm = face->glyph->bitmap;
      g.rows = int16_t(bm.rows);
      g.columns = int16_t(bm.width);
      g.xOffset = int16_t(face->glyph->bitmap_left);
      // With a line height of 20, an ascender of 15 and a top of 11 this is 15 - 11 - 18 = -14,
      // and the engine's 20 - 2 brings it to row 4, which is 15 - 11.
      g.yOffset = int16_t(ascender - face->glyph->bitmap_top + rowShift);
      g.advance = int16_t((face->glyph->advance.x >> 6) - 1);
      g.mask = glyphMask(bm);
    }
    glyphs.push_back(std::move(g));
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  font = graphics::writeCharacterFont(glyphs, int16_t(lineHeight));
  return true;
}

}  // namespace tool
