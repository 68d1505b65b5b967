// Fuzzes the help and credits text files: the line reader over the input, and the help's wrapping
// into its buffer with a font whose advances come from the input.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "encyclopedia/credits_help.h"
#include "fuzz/fuzz_seeds.h"
#include "fuzz/game_folder.h"
#include "graphics/font_file.h"
#include "graphics/fonts.h"

using namespace encyclopedia;

namespace {

// Font slot 10 with advances from 0 to 700 pixels, so that single characters can pass the width.
void loadFont(uint8_t seed, std::vector<uint8_t>& memory) {
  std::vector<graphics::FontGlyph> glyphs(224);
  for (size_t i = 0; i < glyphs.size(); ++i) {
    glyphs[i].advance = int16_t((seed * 7 + i * 13) % 701);
    glyphs[i].rows = glyphs[i].columns = 1;
    glyphs[i].mask.assign(1, 1);
  }
  std::vector<uint8_t> bytes = graphics::writeCharacterFont(glyphs, 12);
  std::ofstream(fuzz_support::gameFolder() + "/font.crf", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  memory.resize(bytes.size() + 16);
  graphics::loadCharacterFont("font.crf", memory.data(), memory.size(), 10);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz_support::writeSeeds(
      *argc, *argv,
      std::vector<std::string>{"\x05<Aide>\r\nUne ligne assez longue pour passer la largeur\r\n",
                               "\x20mot mot mot\nsans fin", "\x01<<Titre>>\r\n//---\r\na\rb\r\n"});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  std::vector<uint8_t> memory;
  loadFont(data[0], memory);
  std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  FILE* file = fmemopen(text.empty() ? nullptr : text.data(), text.size(), "rb");
  if (!file) file = std::tmpfile();
  char line[257];
  while (!readTextLine(line, file, 256))
    if (std::strlen(line) > 256) __builtin_trap();
  std::rewind(file);
  int count = loadHelpText(file);
  std::fclose(file);
  if (helpText[kHelpTextBytes - 1] != '\0') __builtin_trap();
  size_t shown = 0;
  for (int k = 0; k < count; ++k) shown += std::strlen(helpLine(k)) + 1;
  if (shown > kHelpTextBytes) __builtin_trap();
  graphics::resetFonts();
  return 0;
}
