// A small character font made in the test: every printable glyph a filled 8 x 8 box of fixed
// advance, loaded into a slot through the engine's own font loader.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/arena.h"
#include "graphics/font_file.h"
#include "graphics/fonts.h"
#include "platform/paths.h"
#include "support/capture.h"

namespace font_fixture {

constexpr int kLineHeight = 12;
constexpr int kLetter = 10;  // glyphAdvance of every character but the blank
constexpr int kBlank = 4;

// A ".crf" file with the line height (header bytes 14..15) and glyphs for 32 to 126.
inline std::vector<uint8_t> crfBytes() {
  std::vector<graphics::FontGlyph> glyphs;
  for (int c = 32; c <= 126; ++c) {
    graphics::FontGlyph g;
    g.rows = g.columns = c == ' ' ? 0 : 8;
    g.advance = static_cast<int16_t>((c == ' ' ? kBlank : kLetter) - 1);
    g.mask.assign(g.rows * g.columns, 1);
    glyphs.push_back(g);
  }
  return graphics::writeCharacterFont(glyphs, kLineHeight);
}

// Loads the font into the slot; the arena (and so workScreen) is allocated and cleared.
class Font {
 public:
  explicit Font(int slot = 0) {
    core::allocateArena();
    std::fill(core::workScreen, core::workScreen + 640 * 480, 0);
    std::vector<uint8_t> bytes = crfBytes();
    dir_.write("SPRITE/font01.crf", std::string(bytes.begin(), bytes.end()));
    platform::PathRoots roots;
    roots.gameDir = dir_.path();
    platform::setPathRoots(roots);
    memory_.resize(64 * 1024);
    graphics::loadCharacterFont("SPRITE\\font01.crf", memory_.data(), memory_.size(), slot);
    platform::setPathRoots({});
  }
  ~Font() { graphics::resetFonts(); }

 private:
  testing_support::TempDir dir_;
  std::vector<uint8_t> memory_;
};

}  // namespace font_fixture
