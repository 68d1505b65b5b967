// Fuzz target for the character font loader and text drawing, and for the sprite font: glyphs
// stay inside the file and inside the screen.
#include <cstring>

#include "core/arena.h"
#include "fuzz/fuzz_seeds.h"
#include "graphics/font_file.h"
#include "graphics/fonts.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  std::vector<graphics::FontGlyph> glyphs(40);
  for (size_t i = 0; i < glyphs.size(); ++i)
    glyphs[i] = {int16_t(i % 5 + 1), int16_t(i % 4), int16_t(i % 3 - 1), int16_t(i % 7 - 3), int16_t(i % 6),
                 std::vector<uint8_t>((i % 5 + 1) * (i % 4), uint8_t(i))};
  fuzz_support::writeSeeds(*argc, *argv, {graphics::writeCharacterFont(glyphs, 9)});
  core::allocateArena();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> file(data, data + size);
  graphics::resetFonts();
  graphics::installCharacterFont(file.data(), file.size(), 3);
  static const char* texts[] = {"Zorvat !\"#$%&'()*+,-./0123456789", "A\nB\r\x07?", "\xff\xe9\x82\\ end"};
  for (const char* t : texts) {
    for (auto [y, x] : {std::pair{0, 0}, {470, 630}, {-40, -40}, {479, 639}, {481, 0}, {200, 100000}})
      graphics::drawText(y, x, t, 3);
    graphics::textWidth(t, 3);
  }
  // The same bytes as the sprite font (one byte per pixel, frame table in front).
  graphics::setSpriteFont(data, size);
  for (const char* t : texts)
    for (auto [y, x] : {std::pair{0, 0}, {475, 635}, {-10, -10}, {479, 639}})
      graphics::drawSpriteFontText(y, x, t);
  graphics::resetFonts();
  return 0;
}
