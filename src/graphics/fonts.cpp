// Character fonts: loading into slots, glyph and text drawing, measuring.
#include "graphics/fonts.h"

#include <algorithm>
#include <bit>

#include "core/arena.h"
#include "core/globals.h"
#include "graphics/loaders.h"
#include "graphics/pixel_bytes.h"

namespace graphics {

namespace {

// Keeps fonts as pointers into buffers that the caller owns, so a buffer must outlive its use in a
// slot. installCharacterFont walks the file once, turns its 16-bit values native in place and
// records where each character's glyph starts; drawing and measuring then go from character to
// glyph through glyphOf and readGlyph. Because the swap is done in place, a little-endian host
// needs fresh file bytes in the buffer before it is installed again.
constexpr size_t kFontHeaderSize = 48;
constexpr size_t kGlyphHeaderSize = 10;

struct FontSlot {
  const uint8_t* file = nullptr;
  size_t length = 0;
  const uint8_t* glyphs[256] = {};  // characters 32 to 255
};
FontSlot slots[kFontSlots];

void makeNative(uint8_t* p) {
  if constexpr (std::endian::native == std::endian::little) std::swap(p[0], p[1]);
}

struct Glyph {
  int rows, columns, xOffset, yOffset, advance;
  const uint8_t* mask;
};

const uint8_t* glyphOf(unsigned char c, int slot) {
  return slot >= 0 && slot < kFontSlots ? slots[slot].glyphs[c] : nullptr;
}

Glyph readGlyph(const uint8_t* g) {
  return {loadNative16(g), loadNative16(g + 2), loadNative16(g + 4), loadNative16(g + 6), loadNative16(g + 8),
          g + kGlyphHeaderSize};
}

}  // namespace

void resetFonts() {
  for (FontSlot& s : slots) s = FontSlot{};
  setSpriteFont(nullptr, 0);
}

uint32_t loadCharacterFont(const std::string& path, uint8_t* dest, size_t capacity, int slot) {
  uint32_t length = loadDataFile(path, dest, capacity);
  // A file that cannot be opened gives length 0, which still empties the slot, so no pointers to
  // the previous font remain.
  installCharacterFont(dest, length, slot);
  return length;
}

void installCharacterFont(uint8_t* dest, size_t length, int slot) {
  if (slot < 0 || slot >= kFontSlots) return;
  FontSlot& s = slots[slot];
  s = FontSlot{};
  s.file = dest;
  s.length = length;
  if (length >= 16) {
    makeNative(dest + 14);
    makeNative(dest + 12);
  }
  // A glyph whose header or mask would pass the end of the file ends the list, as does one with
  // a negative size: later characters get no glyph.
  size_t offset = kFontHeaderSize;
  for (int c = 32; c <= 255 && offset + kGlyphHeaderSize <= length; ++c) {
    uint8_t* g = dest + offset;
    for (int i = 0; i < 5; ++i) makeNative(g + 2 * i);
    int rows = loadNative16(g), columns = loadNative16(g + 2);
    // SIZE_MAX makes a negative size fail the fit test below.
    size_t size = rows < 0 || columns < 0 ? SIZE_MAX : size_t(rows) * size_t(columns);
    if (size > length - offset - kGlyphHeaderSize) break;
    s.glyphs[c] = g;
    offset += kGlyphHeaderSize + size;
  }
}

int fontBaseline(int slot) {
  if (slot < 0 || slot >= kFontSlots || slots[slot].length < 16) return 0;
  return loadNative16(slots[slot].file + 14);
}

int drawGlyph(int y, int x, unsigned char c, int slot) {
  if (c < 32) c = '?';
  const uint8_t* g = glyphOf(c, slot);
  if (!g) return 0;
  Glyph glyph = readGlyph(g);
  // A glyph that would start left of the screen is moved to column 0, not cut: x 2 with xOffset -5
  // gives 0, not -3.
  int px = std::max(x + glyph.xOffset, 0);
  int py = std::max(y + glyph.yOffset + fontBaseline(slot) - 2, 0);
  if (py > core::kScreenHeight) return 0;
  int rows = std::min(glyph.rows, core::kScreenHeight - py);
  // Cut at the right edge too, so that no row runs on into the next one or past the screen.
  int columns = std::min(glyph.columns, std::max(core::kScreenWidth - px, 0));
  uint16_t colour = core::textColour;
  for (int r = 0; r < rows; ++r) {
    // Mask rows keep their full stored width even when columns has been cut.
    const uint8_t* m = glyph.mask + size_t(r) * glyph.columns;
    uint16_t* out = core::workScreen + size_t(py + r) * core::kScreenWidth + px;
    for (int col = 0; col < columns; ++col)
      if (m[col]) out[col] = colour;
  }
  return glyph.advance + 1;
}

void drawText(int y, int x, const char* text, int slot) {
  const int startX = x;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    if (*p == 10) {
      x = startX;
      // A line is as tall as the space glyph; without one, the next line starts at the same y.
      if (const uint8_t* space = glyphOf(32, slot)) y += readGlyph(space).rows;
    } else if (*p >= 32) {
      x += drawGlyph(y, x, *p, slot);
    }
  }
}

int glyphAdvance(unsigned char c, int slot) {
  const uint8_t* g = glyphOf(c < 32 ? '?' : c, slot);
  return g ? readGlyph(g).advance + 1 : 0;
}

int textWidth(const char* text, int slot) {
  int width = 0;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    // Starting again at a line break leaves the width of the last line alone: "AB", byte 10, "C"
    // gives only C's advance + 1.
    if (*p == 10 || *p == 13)
      width = 0;
    else if (*p >= 32)
      width += glyphAdvance(*p, slot);
  }
  return width;
}

}  // namespace graphics
