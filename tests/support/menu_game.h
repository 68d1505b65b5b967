// The scene game with what the menus, the saves and the encyclopedia add: the menus' messages, the
// interface sheet's encyclopedia buttons where the encyclopedia draws them, its files, backgrounds
// and pictures, the credits and the help. Written over a tree made by writeSceneGame.
// CAVE plays the music "nuit".
//
// The encyclopedia: the categories "Les terres" (100: "Le fleuve", with the sub-entries "Les
// sources" and "Les rochers", and "Le delta", which links back to "Le fleuve"), "Le temps",
// "Les hommes" (300: "La stele", document 331, which NUIT's zone 2 opens), "Les rois" and "Les
// dieux"; document 363, "La lampe", is the view button's for the stele object X11STELE.
#pragma once
#include <string>
#include <vector>

#include "audio/wav_file.h"
#include "graphics/sprite_file.h"
#include "graphics/tga_file.h"
#include "support/process.h"
#include "support/scene_game.h"

namespace testing_support {

// Messages 26 to 56, after the scene game's 26: the encyclopedia's categories (27 to 31), the
// in-game menu (32 to 34), the option labels (40 to 53), the visit menu (54, 55) and the empty slot.
inline std::string menuMessages() {
  const char* texts[] = {"Rien",         "Les terres", "Le temps",  "Les hommes", "Les rois",
                         "Les dieux",    "Sauver",     "Reprendre", "Quitter",    "m35",
                         "m36",          "m37",        "m38",       "m39",        "Vue 0",
                         "Vue un",       "Vue deux",   "Vue trois", "Vue quatre", "Sans sous-titres",
                         "Sous-titres",  "m47",        "m48",       "m49",        "Musique",
                         "Sans musique", "Aide",       "Retour",    "Visite",     "Fin de visite",
                         "Vide"};
  std::string d;
  for (const char* t : texts) d += std::string("message ") + t + "\n";
  return d;
}

// The width of a text in the box font of the game tree (letters 10 pixels, blanks 4).
inline int boxTextWidth(const std::string& text) {
  int w = 0;
  for (char c : text) w += c == ' ' ? 4 : 10;
  return w;
}

// Where the encyclopedia's buttons lie: the previous and next arrows (207, 209; 206 and 208
// hovered) above the bottom right corner, the index button (210) at the top right.
struct ButtonPlace {
  int frame, dy, dx;
};
constexpr ButtonPlace kEncyclopediaButtons[] = {
    {206, 446, 570}, {207, 446, 570}, {208, 446, 604}, {209, 446, 604}, {210, 6, 596}};

inline const char* kMenuTree =
    "0: 100 200 300 400 500\n"
    "100: 101 102\n"
    "101: 1011 1012\n"
    "300: 331\n";

inline const char* kMenuDocuments =
    "100. Les terres:\nLe pays.\n\n"
    "101. Le fleuve:\n<PCDfleuve,Le fleuve en crue>\n"
    "Le #fleuve# descend du sud vers le #delta#.\n*/1011//*\n*/102//*\n\n"
    "102. Le delta:\n#Fleuve# et mer se rejoignent au delta.\n*/101//*\n\n"
    "1011. Les sources:\nLa crue vient du sud.\n\n"
    "1012. Les rochers:\nDes rochers barrent le fleuve.\n\n"
    "200. Le temps:\nx\n\n"
    "300. Les hommes:\nx\n\n"
    "331. La stele:\nUne stele dressee dans la nuit.\n\n"
    "363. La lampe:\n<PCDlampe,Une lampe>\nUne lampe a huile.\n\n"
    "400. Les rois:\nx\n\n"
    "500. Les dieux:\nx\n\n";

inline const char* kMenuIndex = ";D\nDelta//102\n;F\nFleuve//101\n;R\nRochers//1012\n;S\nSources//1011\n";

// The encyclopedia's backgrounds (a colour each, RGB 565) and the credits' picture.
struct Backdrop {
  const char* name;
  uint16_t colour;
};
constexpr Backdrop kBackdrops[] = {{"sommaire", placeColour(4, 10, 20)}, {"FicheTer", placeColour(10, 30, 4)},
                                   {"FicheTem", placeColour(4, 40, 12)}, {"FicheHom", placeColour(12, 8, 12)},
                                   {"FichePha", placeColour(12, 40, 2)}, {"FicheDie", placeColour(2, 12, 28)},
                                   {"FichePer", placeColour(8, 8, 8)},   {"credit", placeColour(2, 4, 14)}};

// SPRITE\basedoc\NAME.TGA, a document's picture of the given size (the file's RGB 555).
inline void documentPicture(const GameTree& tree, const std::string& name, int width, int height,
                            const Picture& picture) {
  std::vector<uint16_t> pixels(size_t(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint16_t p = picture(x, y);
      pixels[size_t(y) * width + x] = static_cast<uint16_t>(((p >> 1) & 0x7FE0) | (p & 0x1F));
    }
  tree.write("SPRITE/basedoc/" + name + ".TGA", graphics::writeTga(pixels.data(), width, height));
}

inline void writeMenuGame(const GameTree& tree) {
  writeSceneGame(tree);
  tree.write("ref/FR/Zorvat.def", readFileText(tree.path() + "/ref/FR/Zorvat.def") + menuMessages());

  // The scene game's sheet, its encyclopedia buttons moved to their places.
  std::string sheet = readFileText(tree.path() + "/SPRITE/interfac.SPR");
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(sheet.data());
  std::vector<graphics::SpriteFrame> frames(kInterfaceFrames);
  for (int k = 0; k < kInterfaceFrames; ++k) graphics::decodeFrame(bytes, sheet.size(), k, false, frames[k]);
  for (const ButtonPlace& b : kEncyclopediaButtons) {
    frames[b.frame].dy = int16_t(b.dy);
    frames[b.frame].dx = int16_t(b.dx);
  }
  tree.write("SPRITE/interfac.SPR", graphics::writeSpriteFile(frames, false));

  std::string cave = readFileText(tree.path() + "/ref/FR/CAVE.def");
  cave.replace(cave.find("warpinit\r\n"), 10, "warpinit\r\nmusic nuit\r\n");
  tree.write("ref/FR/CAVE.def", cave);
  audio::WavSound music;  // a second of a square wave, mono at 22,050 Hz
  for (int i = 0; i < 22050; ++i) music.samples.push_back(int16_t(i & 64 ? 3000 : -3000));
  tree.write("music/nuit.wav", audio::wavBytes(music));

  tree.write("ref/FR/EspArbo.txt", kMenuTree);
  tree.write("ref/FR/EspDoc.txt", kMenuDocuments);
  tree.write("ref/FR/EspIndex.txt", kMenuIndex);
  for (const Backdrop& b : kBackdrops)
    tree.flatPicture(
        b.name, [&](int x, int y) { return x % 80 == 0 || y % 60 == 0 ? placeColour(15, 63, 31) : b.colour; },
        0);
  documentPicture(tree, "fleuve", 200, 150, [](int x, int y) { return placeColour(x / 16, y / 4, 20); });
  documentPicture(tree, "lampe", 120, 160, [](int x, int y) { return placeColour(14, x / 4, y / 8); });
  tree.write("ref/FR/credits.txt",
             "<<Zorvat>>\r\n<Programme>\r\nUn auteur\r\n//---\r\n<Images>\r\nUne artiste\r\n//---\r\n");
  tree.write("ref/FR/AIDE.TXT",
             "<Aide>\r\nCliquez sur une zone pour agir.\r\n\r\n<Menus>\r\nEchap ouvre le menu du jeu.\r\n");
}

}  // namespace testing_support
