// The sprite font of the developer overlay: its glyph map and text drawing into the draw target.
#include "core/arena.h"
#include "core/globals.h"
#include "graphics/draw.h"
#include "graphics/fonts.h"
#include "graphics/sprite_file.h"

namespace graphics {

namespace {
const uint8_t* spriteFont = nullptr;
size_t spriteFontLength = 0;
}  // namespace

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

}  // namespace graphics
