// The ".crf" font writer and reader.
#include "graphics/font_file.h"

namespace graphics {

namespace {
// Stores a font as a 48-byte header and then glyphs back to back, each five big-endian 16-bit
// values and a mask; no count or index is kept, so the reader finds a glyph only through the sizes
// of those before it.
void putBig16(std::vector<uint8_t>& out, int16_t v) {
  out.push_back(uint8_t(uint16_t(v) >> 8));
  out.push_back(uint8_t(v));
}
int16_t big16(const uint8_t* p) { return int16_t((p[0] << 8) | p[1]); }
}  // namespace

std::vector<uint8_t> writeCharacterFont(const std::vector<FontGlyph>& glyphs, int16_t lineHeight) {
  std::vector<uint8_t> out(14, 0);
  putBig16(out, lineHeight);
  out.resize(48, 0);
  for (size_t i = 0; i < glyphs.size() && i < 224; ++i) {
    const FontGlyph& g = glyphs[i];
    for (int16_t v : {g.rows, g.columns, g.xOffset, g.yOffset, g.advance}) putBig16(out, v);
    // The mask must hold exactly rows x columns bytes, since the reader works out where the next
    // glyph starts from those two values.
    out.insert(out.end(), g.mask.begin(), g.mask.end());
  }
  return out;
}

bool readCharacterFont(const uint8_t* file, size_t size, CharacterFont& font) {
  std::vector<FontGlyph>& glyphs = font.glyphs;
  glyphs.clear();
  if (size < 48) return false;
  font.unread = big16(file + 12);
  font.lineHeight = big16(file + 14);
  for (size_t offset = 48; offset + 10 <= size && glyphs.size() < 224;) {
    FontGlyph g{big16(file + offset), big16(file + offset + 2), big16(file + offset + 4),
                big16(file + offset + 6), big16(file + offset + 8), {}};
    if (g.rows < 0 || g.columns < 0) break;
    size_t n = size_t(g.rows) * size_t(g.columns);
    // The loop condition keeps this subtraction from wrapping below zero.
    if (n > size - offset - 10) break;
    g.mask.assign(file + offset + 10, file + offset + 10 + n);
    glyphs.push_back(std::move(g));
    offset += 10 + n;
  }
  return true;
}

}  // namespace graphics
