// The demo's fonts: the eleven character fonts from the system's DejaVu faces, made by the
// toolkit's font maker, and the sprite fonts of the developer overlay.
#include <algorithm>
#include <cstdio>

#include "demo/dmath.h"
#include "demo/image.h"
#include "demo/parts.h"
#include "tools/font_maker.h"

namespace demo {

namespace {

// Slot by slot, what the game writes with each font and the face and size chosen for it.
struct FontChoice {
  Face face;
  int pixels;
};
const FontChoice kFonts[11] = {
    {Face::Serif, 13},      // 0: list page titles and details
    {Face::Sans, 13},       // 1: narrow document bodies, the status line, credits' subheadings
    {Face::SerifBold, 18},  // 2: menus, the contents page's categories, credits' headings
    {Face::SerifBold, 20},  // 3: document titles
    {Face::Sans, 11},       // 4: picture labels
    {Face::SansBold, 11},   // 5: picture labels
    {Face::Sans, 12},       // 6
    {Face::Serif, 14},      // 7: encyclopedia lists and wide bodies
    {Face::Serif, 12},      // 8: captions
    {Face::SansBold, 15},   // 9: subtitles, replies, Senet remarks
    {Face::Sans, 12},       // 10: zone labels, the help, credits' lines, the index
};

// The sprite font's 86 glyphs in order: letters, the accented letters (code page 850 in the
// game's texts), digits, punctuation.
std::vector<std::string> spriteFontCharacters() {
  std::vector<std::string> c;
  for (char ch = 'A'; ch <= 'Z'; ++ch) c.push_back(std::string(1, ch));
  for (char ch = 'a'; ch <= 'z'; ++ch) c.push_back(std::string(1, ch));
  for (const char* s : {"à", "é", "è", "ê", "ë", "î", "ù", "ô"}) c.push_back(s);
  for (char ch = '0'; ch <= '9'; ++ch) c.push_back(std::string(1, ch));
  for (char ch : std::string(",;:!?./&-_()+=*'")) c.push_back(std::string(1, ch));
  return c;
}

// A sprite font: a frame table (offset, height, width per glyph) and one byte per pixel.
std::vector<uint8_t> spriteFont(double pixels) {
  std::vector<std::string> chars = spriteFontCharacters();
  const int height = int(pixels) + 3;
  std::vector<std::vector<uint8_t>> glyphs;
  std::vector<int> widths;
  for (const std::string& ch : chars) {
    int w = std::max(2, int(dfloor(measureText(Face::SansBold, pixels, ch) + 0.5)));
    Image img(w + 2, height);
    drawText(img, Face::SansBold, pixels, 0, pixels, ch, {1, 1, 1});
    std::vector<uint8_t> mask;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < w; ++x) mask.push_back(img.at(x, y).r > 0.45 ? 1 : 0);
    glyphs.push_back(mask);
    widths.push_back(w);
  }
  std::vector<uint8_t> out(chars.size() * 8, 0);
  for (size_t i = 0; i < chars.size(); ++i) {
    uint32_t offset = uint32_t(out.size());
    for (int b = 0; b < 4; ++b) out[i * 8 + size_t(b)] = uint8_t(offset >> (8 * b));
    out[i * 8 + 4] = uint8_t(height);
    out[i * 8 + 6] = uint8_t(widths[i]);
    out.insert(out.end(), glyphs[i].begin(), glyphs[i].end());
  }
  return out;
}

}  // namespace

bool makeFonts(GameFiles& files, std::string& error) {
  for (int i = 0; i < 11; ++i) {
    std::vector<uint8_t> font;
    if (!tool::makeCharacterFont(facePath(kFonts[i].face), kFonts[i].pixels, font, error)) return false;
    char name[32];
    std::snprintf(name, sizeof name, "SPRITE/font%02d.crf", i + 1);
    files.add(name, std::move(font));
  }
  std::vector<uint8_t> overlay = spriteFont(9);
  files.add("SPRITE/font2.spr", overlay);
  files.add("SPRITE/font1.spr", spriteFont(12));
  // The two fonts read after a 512-byte preamble.
  std::vector<uint8_t> withPreamble(512, 0);
  withPreamble.insert(withPreamble.end(), overlay.begin(), overlay.end());
  files.add("SPRITE/font.spr", withPreamble);
  files.add("SPRITE/charset.spr", withPreamble);
  return true;
}

}  // namespace demo
