// The ".crf" character font file (16-bit values most significant byte first): its writer and a
// reader of its glyphs for the tools.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace graphics {

struct FontGlyph {
  int16_t rows = 0, columns = 0, xOffset = 0, yOffset = 0, advance = 0;
  std::vector<uint8_t> mask;  // rows x columns, nonzero paints
};

// glyphs[i] is the glyph of character 32 + i (at most 224). lineHeight goes to header bytes
// 14..15, which the engine reads both as the line height of wrapped text and as the offset added
// to every glyph's row (less 2); the rest of the header, which it does not read, is zero.
std::vector<uint8_t> writeCharacterFont(const std::vector<FontGlyph>& glyphs, int16_t lineHeight);

// A font file as stored (big-endian): the value at 14..15, the one at 12..13 (not read by the
// engine) and the glyphs.
struct CharacterFont {
  int16_t lineHeight = 0;
  int16_t unread = 0;
  std::vector<FontGlyph> glyphs;
};
// Stops at the end of the file or at a glyph that does not fit. False when the header is short.
bool readCharacterFont(const uint8_t* file, size_t size, CharacterFont& font);

}  // namespace graphics
