// A small character font made in the test: every printable glyph a filled box of fixed advance,
// loaded into a slot through the engine's own font loader.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/arena.h"
#include "graphics/fonts.h"
#include "platform/paths.h"
#include "support/capture.h"

namespace font_fixture {

constexpr int kLineHeight = 12;
constexpr int kLetter = 10;  // glyphAdvance of every character but the blank
constexpr int kBlank = 4;

inline void put16(std::string& s, int v) {
  s.push_back(static_cast<char>((v >> 8) & 0xFF));
  s.push_back(static_cast<char>(v & 0xFF));
}

// A ".crf" file: 48-byte header with the line height at bytes 14..15, glyphs for 32 to 126.
inline std::string crfBytes() {
  std::string s(14, '\0');
  put16(s, kLineHeight);
  s.resize(48, '\0');
  for (int c = 32; c <= 126; ++c) {
    int rows = c == ' ' ? 0 : 8, columns = c == ' ' ? 0 : 8;
    for (int v : {rows, columns, 0, 0, (c == ' ' ? kBlank : kLetter) - 1}) put16(s, v);
    s.append(rows * columns, '\1');
  }
  return s;
}

// Loads the font into the slot; the arena (and so workScreen) is allocated and cleared.
class Font {
 public:
  explicit Font(int slot = 0) {
    core::allocateArena();
    std::fill(core::workScreen, core::workScreen + 640 * 480, 0);
    path_ = dir_.write("SPRITE/font01.crf", crfBytes());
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
  std::string path_;
  std::vector<uint8_t> memory_;
};

}  // namespace font_fixture
