// A small game folder made by a test with the project's own writers: the definitions with every
// name the engine looks up, place scripts, HNM panoramas, flat pictures, the interface sprites,
// the fonts and the title picture. Tests of other screens extend it with files of their own.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "encyclopedia/font_fixture.h"
#include "graphics/sprite_file.h"
#include "graphics/tga_file.h"
#include "support/capture.h"
#include "video/hnm_writer.h"

namespace testing_support {

// Frame k of the test's interface sprites is a box of this colour (RGB 565): unique, with the top
// bit set, which the places' pictures made here never have.
constexpr uint16_t interfaceFrameColour(int k) {
  return static_cast<uint16_t>(0x8000 | k);
}
constexpr int kInterfaceFrames = 211;

// A picture colour by pixel (RGB 565, x across, y down from the top).
using Picture = std::function<uint16_t(int x, int y)>;

// A picture colour with red, green and blue in 0..15, 0..63, 0..31 (red kept below 16).
constexpr uint16_t placeColour(int r, int g, int b) {
  return static_cast<uint16_t>(((r & 15) << 11) | ((g & 63) << 5) | (b & 31));
}

class GameTree {
 public:
  const std::string& path() const { return dir_.path(); }
  std::string write(const std::string& relative, const std::string& bytes) const {
    return dir_.write(relative, bytes);
  }
  std::string write(const std::string& relative, const std::vector<uint8_t>& bytes) const {
    return dir_.write(relative, std::string(bytes.begin(), bytes.end()));
  }

  // Every name the engine itself looks up (the hand, the game variables, sixteen clue variables),
  // each with the value given for it in `values` or 0. The objects come first, so that objects
  // in `extra` are numbered from 9; names of objects after the first must stand in ascending
  // order (the lookup is a binary search), so those of `extra` must sort after "VAUTOUR".
  // Messages in `extra` are numbered from 0.
  static std::string engineDefinitions(const std::string& extra = "",
                                       const std::map<std::string, uint32_t>& values = {}) {
    auto value = [&](const std::string& name) {
      auto it = values.find(name);
      return std::to_string(it == values.end() ? 0 : it->second);
    };
    std::string d = "objet MAIN 0 \"main\"\n";
    for (const char* o :
         {"CollierL", "Colonne", "NoeudTit", "OeilOudj", "Ouadj", "Scarabe", "Serpent", "Vautour"})
      d += std::string("objet ") + o + " " + value(o) + " \"" + o + "\"\n";
    d += extra;
    std::vector<std::string> variables = {"Level",
                                          "TIMER",
                                          "FlagVisite",
                                          "FonduWarp",
                                          "passwarp",
                                          "endgame",
                                          "FlagDialScreen",
                                          "FlagMouseVisee",
                                          "FlagSablier",
                                          "FlagNbButinMontre",
                                          "FlagTeleporteK12",
                                          "IndiceVisuel",
                                          "Etoupe_Sur_Lampe",
                                          "ObjetLampe",
                                          "ObjetEtoupe",
                                          "ObjetOuadj",
                                          "ObjetColonne",
                                          "ObjetNoeudTit",
                                          "ObjetOeilOudj",
                                          "ObjetScarabe",
                                          "ObjetVautour",
                                          "ObjetCollierL",
                                          "ObjetSerpent"};
    // Sorted right after "IndiceVisuel": clue k is the (k + 1)-th of them.
    for (int k = 1; k <= 16; ++k)
      variables.push_back("IndiceVisuel" + std::string(k < 10 ? "0" : "") + std::to_string(k));
    for (const std::string& v : variables) d += "variable " + v + " " + value(v) + "\n";
    return d;
  }

  // ref\FR\Zorvat.def.
  void definitions(const std::string& extra = "", const std::map<std::string, uint32_t>& values = {}) const {
    write("ref/FR/Zorvat.def", engineDefinitions(extra, values));
  }
  // ref\FR\PLACE.def.
  void script(const std::string& place, const std::string& text) const {
    write("ref/FR/" + place + ".def", text);
  }
  // WARP\PLACE_24.hnm, a 2048 x 768 picture.
  void panorama(const std::string& place, const Picture& picture) const {
    std::vector<uint16_t> pixels(2048 * 768);
    for (int y = 0; y < 768; ++y)
      for (int x = 0; x < 2048; ++x) pixels[size_t(y) * 2048 + x] = picture(x, y);
    write("WARP/" + place + "_24.hnm", video::writePanoramaFile(pixels.data(), 75));
  }
  // SPRITE\levelN\PLACE.TGA (or SPRITE\NAME.TGA with level 0), a flat 640 x 480 picture.
  void flatPicture(const std::string& name, const Picture& picture, int level = 1) const {
    std::vector<uint16_t> pixels(640 * 480);
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        uint16_t p = picture(x, y);
        pixels[size_t(y) * 640 + x] =
            static_cast<uint16_t>(((p >> 1) & 0x7FE0) | (p & 0x1F));  // the file's 555
      }
    std::string folder = level ? "SPRITE/level" + std::to_string(level) + "/" : "SPRITE/";
    write(folder + name + ".TGA", graphics::writeTga(pixels.data(), 640, 480));
  }
  // SPRITE\interfac.SPR: raw frames, each a box of interfaceFrameColour(k): 16 x 16 pointers, 30 x
  // 32 slots (15 and 146 on), 20 x 20 buttons (16 to 18), a 24 x 24 menu button (19).
  void interfaceSprites() const {
    std::vector<graphics::SpriteFrame> frames;
    for (int k = 0; k < kInterfaceFrames; ++k) {
      graphics::SpriteFrame f;
      f.header = true;
      if (k == 15 || (k >= 146 && k < 203)) {
        f.height = 30, f.width = 32;
      } else if (k >= 16 && k <= 18) {
        f.height = f.width = 20;
      } else if (k == 19) {
        f.height = f.width = 24;
      } else {
        f.height = f.width = 16;
      }
      f.pixels.assign(size_t(f.width) * f.height, interfaceFrameColour(k));
      frames.push_back(f);
    }
    write("SPRITE/interfac.SPR", graphics::writeSpriteFile(frames, false));
  }
  // SPRITE\font01.crf to font11.crf: the box font of the text tests (8 x 8 boxes, 10 apart), its
  // boxes from the row the text is drawn at down.
  void fonts() const {
    std::vector<uint8_t> box = font_fixture::crfBytes();
    graphics::CharacterFont read;
    graphics::readCharacterFont(box.data(), box.size(), read);
    for (graphics::FontGlyph& g : read.glyphs) g.yOffset = static_cast<int16_t>(2 - read.lineHeight);
    std::vector<uint8_t> font = graphics::writeCharacterFont(read.glyphs, read.lineHeight);
    for (int i = 1; i <= 11; ++i)
      write(std::string("SPRITE/font") + (i < 10 ? "0" : "") + std::to_string(i) + ".crf", font);
  }
  // What every game needs: definitions, fonts, interface sprites and the title picture "acc_fr".
  void basics(const std::string& extra = "", const std::map<std::string, uint32_t>& values = {}) const {
    definitions(extra, values);
    fonts();
    interfaceSprites();
    flatPicture(
        "acc_fr", [](int, int y) { return placeColour(y / 60, 0, 8); }, 0);
  }

 private:
  TempDir dir_;
};

}  // namespace testing_support
