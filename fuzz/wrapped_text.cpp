// Fuzzes the wrapped-text routines: a font with advances from the input, then line breaking,
// plain, justified and column layouts with links, link lookups and the helpers over the input text.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "encyclopedia/wrapped_text.h"
#include "fuzz/game_folder.h"
#include "fuzz/fuzz_seeds.h"
#include "graphics/font_file.h"
#include "graphics/fonts.h"

using namespace encyclopedia;

namespace {

void loadFont(const uint8_t* data, size_t size, std::vector<uint8_t>& memory) {
  std::vector<graphics::FontGlyph> glyphs(95);
  for (size_t i = 0; i < glyphs.size(); ++i) {
    graphics::FontGlyph& g = glyphs[i];
    g.rows = g.columns = 3;
    g.mask.assign(9, 1);
    g.advance = static_cast<int16_t>(i < size ? static_cast<int8_t>(data[i]) % 24 : 5);
  }
  std::vector<uint8_t> bytes = graphics::writeCharacterFont(glyphs, static_cast<int16_t>(size ? data[0] % 20 : 10));
  std::ofstream(fuzz_support::gameFolder() + "/font.crf", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  memory.resize(bytes.size() + 16);
  graphics::loadCharacterFont("font.crf", memory.data(), memory.size(), 0);
}

}  // namespace

// Seeds: the eight layout bytes (width, position, columns, a pointer) and texts with line breaks,
// cells and links, as documents and subtitles hold them.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  std::string layout = {60, 10, 10, 2, 30, 25, 40, 20}, narrow = {12, 0, 0, 0, 8, 1, 2, 2};
  fuzz_support::writeSeeds(
      *argc, *argv,
      std::vector<std::string>{
          layout + "Le #Nil# coule vers le nord$et #la mer Rouge# attend les bateaux du roi",
          narrow + "col1&col2&#lien#&fin$ligne suivante avec des mots assez longs pour couper",
          layout + "$$#a##b# c$"});
  return 0;
}
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 8) return 0;
  std::vector<uint8_t> memory;
  loadFont(data + 8, size - 8, memory);
  int width = static_cast<int8_t>(data[0]) * 5;
  int y = data[1] * 2, x = data[2] * 3;
  std::vector<int> widths(1 + data[3] % 4);
  for (size_t c = 0; c < widths.size(); ++c) widths[c] = static_cast<int8_t>(data[4 + c]) * 4;
  int lastColumn = static_cast<int8_t>(data[5]) % 6;
  std::string text(reinterpret_cast<const char*>(data) + 8, size - 8);
  const char* t = text.c_str();

  LinkTable links;
  breakLine(t, width, 0);
  measureWrappedText(width, t, 0);
  drawWrappedText(y, x, width, t, 0, &links);
  drawJustifiedText(y, x, width, t, 0, &links);
  linkAt(links, data[6] * 3, data[7] * 2);
  measureColumns(lastColumn, widths, t, 0);
  drawColumns(y, x, lastColumn, widths, t, 0, &links);
  drawLinks(links, 0, 1, 2, data[6] % 4);
  char first[64];
  firstLine(t, first, sizeof first);
  afterFirstLine(t);
  drawFittedText(y, x, width, t, 0);
  graphics::resetFonts();
  return 0;
}
