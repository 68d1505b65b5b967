// Character fonts: loading into slots, glyph and text drawing, measuring; the sprite font; typed
// characters from held keys.
#include "graphics/fonts.h"

#include <algorithm>
#include <array>
#include <bit>

#include "core/arena.h"
#include "core/globals.h"
#include "core/input.h"
#include "graphics/draw.h"
#include "graphics/loaders.h"
#include "graphics/pixel_bytes.h"
#include "graphics/sprite_file.h"

namespace graphics {

namespace {

constexpr size_t kFontHeaderSize = 48;
constexpr size_t kGlyphHeaderSize = 10;

struct FontSlot {
  const uint8_t* file = nullptr;
  size_t length = 0;
  const uint8_t* glyphs[256] = {};  // characters 32 to 255
};
FontSlot slots[kFontSlots];

const uint8_t* spriteFont = nullptr;
size_t spriteFontLength = 0;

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
  spriteFont = nullptr;
  spriteFontLength = 0;
}

uint32_t loadCharacterFont(const std::string& path, uint8_t* dest, size_t capacity, int slot) {
  uint32_t length = loadDataFile(path, dest, capacity);
  if (slot < 0 || slot >= kFontSlots) return length;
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
    size_t size = rows < 0 || columns < 0 ? SIZE_MAX : size_t(rows) * size_t(columns);
    if (size > length - offset - kGlyphHeaderSize) break;
    s.glyphs[c] = g;
    offset += kGlyphHeaderSize + size;
  }
  return length;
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
  int px = std::max(x + glyph.xOffset, 0);
  int py = std::max(y + glyph.yOffset + fontBaseline(slot) - 2, 0);
  if (py > core::kScreenHeight) return 0;
  int rows = std::min(glyph.rows, core::kScreenHeight - py);
  // Cut at the right edge too, so that no row runs on into the next one or past the screen.
  int columns = std::min(glyph.columns, std::max(core::kScreenWidth - px, 0));
  uint16_t colour = core::textColour;
  for (int r = 0; r < rows; ++r) {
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
    if (*p == 10 || *p == 13)
      width = 0;
    else if (*p >= 32)
      width += glyphAdvance(*p, slot);
  }
  return width;
}

void setSpriteFont(const uint8_t* file, size_t length) {
  spriteFont = file;
  spriteFontLength = length;
}

int spriteFontGlyph(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return 26 + c - 'a';
  if (c >= '0' && c <= '9') return 60 + c - '0';
  switch (c) {
    case 0x83: return 26;
    case 0x87: return 28;
    case 0x85: return 52;
    case 0x82: return 53;
    case 0x8A: return 54;
    case 0x88: return 55;
    case 0x89: return 56;
    case 0x8C: return 57;
    case 0x97: return 58;
    case 0x93: return 59;
    case '\\': return 76;
  }
  static const char punctuation[] = ",;:!?./&-_()+=*'";
  for (int i = 0; punctuation[i]; ++i)
    if (c == static_cast<unsigned char>(punctuation[i])) return 70 + i;
  return -1;
}

void drawSpriteFontText(int y, int x, const char* text) {
  const int startX = x;
  const int targetRows = rowWidth == kPanoramaRowWidth ? 768 : core::kScreenHeight;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    if (*p == 10) {
      x = startX;
      y += 12;
      continue;
    }
    if (*p == 32) {
      x += 5;
      continue;
    }
    // Bytes without a glyph draw nothing and do not move x.
    FrameEntry e;
    int glyph = *p > 32 ? spriteFontGlyph(*p) : -1;
    if (glyph < 0 || !spriteFont || !readFrameEntry(spriteFont, spriteFontLength, glyph, e)) continue;
    // The glyph is cut to the file and to the target buffer.
    for (int r = 0; r < e.height; ++r) {
      size_t at = e.offset + size_t(r) * e.width;
      if (at + e.width > spriteFontLength) break;
      int ty = y + r;
      if (ty < 0 || ty >= targetRows) continue;
      for (int col = 0; col < e.width; ++col) {
        int tx = x + col;
        if (spriteFont[at + col] && tx >= 0 && tx < rowWidth)
          core::workScreen[size_t(ty) * rowWidth + tx] = core::textColour;
      }
    }
    x += e.width + 1;
  }
}

namespace {

struct TypedKey {
  uint8_t code;
  uint8_t character;
};

// The 55 (virtual-key code, character) pairs, searched in this order.
std::array<TypedKey, 55> typedKeys() {
  std::array<TypedKey, 55> keys{};
  size_t n = 0;
  auto add = [&](int code, int ch) { keys[n++] = {uint8_t(code), uint8_t(ch)}; };
  add(0x2E, 8);  // Delete
  add(0x08, 8);  // Backspace
  add(0x0D, 13);
  add(0x0D, 13);
  add(0x20, ' ');
  for (int c = 'A'; c <= 'Z'; ++c) add(c, c);
  for (int c = '0'; c <= '9'; ++c) add(c, c);
  add(0x6D, '-');
  add(0x6B, '+');
  add(0x6F, '/');
  add(0x6A, '*');
  for (int i = 0; i < 10; ++i) add(0x60 + i, '0' + i);
  return keys;
}

}  // namespace

int keyToChar() {
  static const std::array<TypedKey, 55> keys = typedKeys();
  for (const TypedKey& k : keys)
    if (core::isKeyDown(k.code)) return k.character;
  return 0;
}

}  // namespace graphics
