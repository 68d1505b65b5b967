// The game the scene tests walk through, built on a GameTree: the night map NUIT and the day map
// JOUR, two HNM panoramas SALLE and COUR, the flat place CAVE, the first place of level 2 D01, two
// pictures shown as places, and a short video. Tests of other screens walk into these places
// (the zones and the spots below are where to point) and add files of their own.
//
// The walk: the title's new game leads to NUIT; NUIT zone 1 (the middle) goes to SALLE; SALLE
// has a zone of every type (13 and 14 name a character and an object that are not declared, 15
// starts a conversation that ends at once); SALLE zone 9
// goes to COUR, COUR zone 2 to CAVE, where the objects are taken; CAVE zone 5 goes back to COUR, zone 7 to
// the day map JOUR, zone 6 starts visit mode, zone 8 sets FonduWarp, zone 9 has a label wider than the
// screen, zone 10 puts the object 500 (there is none) in the hand. COUR zone 3 leads to GARDE, whose arrival
// starts a conversation. D01 shows the hourglass; its zone 1 ends the game.
#pragma once
#include <string>
#include <vector>

#include "audio/apc_encoder.h"
#include "support/game_tree.h"
#include "video/hnm_writer.h"

namespace testing_support {

// A screen position and the panorama pixel under it at the arrival camera (yaw 1.57, pitch 0.426).
struct Spot {
  int x, y;
  int column, row;
};

// SALLE's and COUR's zones lie on these spots: a 5 x 3 grid inside the still area of the view
// (x 100 to 540, y 100 to 380), so that pointing at them does not turn the camera.
constexpr Spot kSpots[15] = {
    {140, 150, 1403, 460}, {220, 150, 1459, 464}, {300, 150, 1520, 467}, {380, 150, 1582, 466},
    {460, 150, 1642, 462}, {140, 250, 1390, 540}, {220, 250, 1451, 550}, {300, 250, 1518, 554},
    {380, 250, 1587, 553}, {460, 250, 1652, 546}, {140, 350, 1374, 613}, {220, 350, 1441, 626},
    {300, 350, 1516, 632}, {380, 350, 1594, 630}, {460, 350, 1665, 620},
};

// Object numbers of the scene game (object 0 is the hand, 1 to 8 the engine's): X09CLEF, X10LAMPE,
// X12ETOUPE; X11STELE has a document, X23HYPOS and X30CODE pictures shown as places.
enum SceneObject { kClef = 9, kLampe = 10, kStele = 11, kEtoupe = 12, kHypos = 23, kCode = 30 };

// The zone line "Zone-N" around a spot (24 x 24 panorama pixels), type and fields.
inline std::string spotZone(int n, int spot, const std::string& rest) {
  const Spot& s = kSpots[spot];
  return "Zone-" + std::to_string(n) + " " + std::to_string(s.row - 12) + "-" +
         std::to_string(s.column - 12) + "-24-24 " + rest + "\r\n";
}

// A zone line of a flat place, in screen pixels.
inline std::string flatZone(int n, int top, int left, int height, int width, const std::string& rest) {
  return "Zone-" + std::to_string(n) + " " + std::to_string(top) + "-" + std::to_string(left) + "-" +
         std::to_string(height) + "-" + std::to_string(width) + " " + rest + "\r\n";
}

// The places' pictures (RGB 565; the flat ones are stored in RGB 555, see shownFlat).
inline uint16_t nuitPicture(int x, int y) {
  return placeColour(1, (x / 40) & 15, 12 + (y / 120));
}
inline uint16_t jourPicture(int x, int y) {
  return placeColour(8, 40 + (x / 80), (y / 40) & 31);
}
inline uint16_t sallePicture(int x, int y) {
  return placeColour((x / 128) & 15, (y / 48) & 63, 4);
}
inline uint16_t courPicture(int x, int y) {
  return placeColour(12, (x / 64) & 63, (y / 24) & 31);
}
inline uint16_t cavePicture(int x, int y) {
  return placeColour(3, 20 + (y / 20), x / 21);
}

// A flat picture's pixel as the game shows it at depth 16: through the file's RGB 555.
constexpr uint16_t shownFlat(uint16_t p) {
  uint16_t stored = static_cast<uint16_t>(((p >> 1) & 0x7FE0) | (p & 0x1F));
  return static_cast<uint16_t>((stored & 0x1F) | ((stored & 0xFFE0) << 1));
}

inline std::string sceneDefinitions() {
  std::string d;
  for (int o = 9; o <= 30; ++o) {
    std::string word = "CHOSE", description = "chose " + std::to_string(o);
    switch (o) {
      case kClef:
        word = "CLEF", description = "une clef";
        break;
      case kLampe:
        word = "LAMPE", description = "une lampe";
        break;
      case kEtoupe:
        word = "ETOUPE", description = "de l'etoupe";
        break;
      case kStele:
        word = "STELE", description = "une stele";
        break;
      case kHypos:
        word = "HYPOS", description = "un hypocephale";
        break;
      case kCode:
        word = "CODE", description = "un code";
        break;
      default:
        break;
    }
    d += std::string("objet X") + (o < 10 ? "0" : "") + std::to_string(o) + word + " 0 \"" + description +
         "\"\n";
  }
  // Clue 4's text and MSGGARDE are wider than the screen.
  const std::string wide = " plus large que tout l'ecran, bien plus large que tout l'ecran, bien plus";
  for (int k = 0; k < 16; ++k)
    d += "message MSGINDICE" + std::to_string(k) + " Indice " + std::to_string(k) + (k == 4 ? wide : "") +
         "\n";
  d += "message MSGGARDE Vers le gardien" + wide + "\n";
  d += "message MSGGARDIEN Parler au gardien\n"
       "message MSGSERRURE La serrure\n"
       "message MSGDOC Une stele //331\n"
       "message MSGVENT Le vent\n"
       "message MSGALLER Vers la cour\n"
       "message MSGFILM Un film\n"
       "message MSGCAVE Vers la cave\n"
       "message MSGSALLE Vers la salle //204\n"
       "message MSGRETOUR Retour\n"
       "personnage GARDIEN 0 \"le gardien\"\n"
       "variable porte 0\n";
  return d;
}

inline void writeSceneGame(const GameTree& tree) {
  tree.basics(
      sceneDefinitions(),
      {{"ObjetLampe", kLampe}, {"ObjetEtoupe", kEtoupe}, {"IndiceVisuel01", 1}, {"IndiceVisuel05", 1}});
  const std::string sections = "warpinit\r\nendinit\r\n";

  tree.flatPicture("NUIT", nuitPicture);
  tree.script("NUIT", flatZone(1, 200, 260, 80, 120, "9 ALLER:SALLE MSGALLER") +
                          flatZone(2, 100, 100, 60, 100, "6 MSGDOC") + sections +
                          "zoneactive 1\r\nzoneactive 2\r\nendwarp\r\n");
  tree.flatPicture("JOUR", jourPicture);
  tree.script("JOUR", flatZone(1, 200, 260, 80, 120, "9 ALLER:SALLE MSGSALLE") + sections +
                          "zoneactive 1\r\nendwarp\r\n");

  tree.panorama("SALLE", sallePicture);
  tree.script("SALLE",
              spotZone(1, 0, "1 GARDIEN-a-DPT01 MSGGARDIEN") + spotZone(2, 1, "2 X09CLEF") +
                  spotZone(3, 2, "3 Une belle vue") + spotZone(4, 3, "4 levier") +
                  spotZone(5, 4, "5 X09CLEF MSGSERRURE") + spotZone(6, 5, "6 MSGDOC") +
                  spotZone(7, 6, "7 DOC331 Papyrus") + spotZone(8, 7, "8 SON:vent MSGVENT") +
                  spotZone(9, 8, "9 ALLER:COUR MSGALLER") +
                  spotZone(10, 9, "10 HNM1:FADE_OUT HNM2:intro HNM3:FADE_IN :COUR MSGFILM") +
                  spotZone(11, 10, "10 :NULL Rien") + spotZone(12, 2, "3 Detail") +
                  spotZone(13, 11, "1 INCONNU-a-rien") + spotZone(14, 12, "2 FANTOME") +
                           spotZone(15, 13, "1 GARDIEN-a-DPT03 Adieu") + sections +
                  "if zoneclic=1 dialoguer 1\r\nzoneactive 2\r\nzoneactive 3\r\nzoneactive 12\r\n"
                  "zoneactive 4\r\nif zoneclic=5 let porte=1\r\nzoneactive 6\r\nzoneactive 7\r\n"
                  "if zoneclic=8 son_3d 8\r\nzoneactive 9\r\nif zoneclic=10 aller_hnm_warp 10\r\n"
                  "if zoneclic=11 aller_hnm_warp 11\r\nzoneactive 13\r\nzoneactive 14\r\n"
                           "if zoneclic=15 dialoguer 15\r\nendwarp\r\n");
  tree.panorama("COUR", courPicture);
  tree.script("COUR", spotZone(1, 5, "9 ALLER:OLD MSGRETOUR") + spotZone(2, 9, "9 ALLER:CAVE MSGCAVE") +
                          spotZone(3, 7, "9 ALLER:GARDE MSGGARDE") + sections +
                          "zoneactive 1\r\nzoneactive 2\r\nzoneactive 3\r\nendwarp\r\n");
  // A conversation as soon as one arrives.
  tree.flatPicture("GARDE", [](int x, int) { return placeColour(5, 5, x / 40); });
  tree.script("GARDE", flatZone(1, 0, 0, 100, 100, "1 GARDIEN-a-DPT01") +
                           flatZone(2, 200, 260, 80, 120, "9 ALLER:OLD") +
                           "warpinit\r\ndialoguer 1\r\nendinit\r\nzoneactive 2\r\nendwarp\r\n");

  tree.flatPicture("CAVE", cavePicture);
  tree.script("CAVE",
              flatZone(1, 100, 100, 40, 40, "2 X10LAMPE") + flatZone(2, 100, 200, 40, 40, "2 X12ETOUPE") +
                  flatZone(3, 100, 300, 40, 40, "2 X23HYPOS") + flatZone(4, 100, 400, 40, 40, "2 X11STELE") +
                  flatZone(5, 300, 100, 40, 40, "9 ALLER:COUR MSGALLER") +
                  flatZone(6, 300, 200, 40, 40, "4 visite") +
                  flatZone(7, 300, 300, 40, 40, "9 ALLER:JOUR Carte") +
                  flatZone(8, 300, 400, 40, 40, "4 fondu") + flatZone(9, 100, 500, 40, 40, "3 MSGGARDE") +
                  flatZone(10, 300, 500, 40, 40, "4 bizarre") + sections +
                  "zoneactive 1\r\nzoneactive 2\r\nzoneactive 3\r\nzoneactive 4\r\nzoneactive 5\r\n"
                  "if zoneclic=6 let FlagVisite=1\r\nif zoneclic=8 let FonduWarp=1\r\nzoneactive 7\r\n"
                  "zoneactive 9\r\nif zoneclic=10 let MAIN=500\r\nendwarp\r\n");

  tree.flatPicture(
      "D01", [](int x, int) { return placeColour(6, 6, x / 40); }, 2);
  // The hourglass runs here.
  tree.script("D01", flatZone(1, 200, 260, 80, 120, "4 fin") +
                         "warpinit\r\nlet FlagSablier=1\r\nendinit\r\n" +
                         "fonction 5\r\nif zoneclic=1 let endgame=1\r\nendwarp\r\n");

  // Pictures shown as places: the first clue's and the hypocephalus's, each left by a click.
  for (const char* picture : {"S03CART", "HYPOS"}) {
    tree.flatPicture(std::string("ALL/") + picture, [](int, int y) { return placeColour(9, y / 8, 9); });
    tree.script(std::string("ALL/") + picture,
                flatZone(1, 0, 0, 480, 640, "9 ALLER:OLD Retour") + sections + "zoneactive 1\r\nendwarp\r\n");
  }

  // The conversation of SALLE's zone 1 and of GARDE's arrival: one line, a second of silence; and
  // that of SALLE's zone 15, which ends at its first block.
  tree.write("ref/FR/Level.txt",
             "dpt01:\r\n<Bonjour.>\r\ngoto dpt02\r\ndpt02:\r\n<>\r\nend\r\ndpt03:\r\n<Adieu.>\r\nend\r\n");
  std::vector<int16_t> silence(22050);
  tree.write("sound/FR/dpt01.apc", audio::apcEncode(silence.data(), silence.size(), 22050, false));

  video::VideoWriter writer({}, {});
  std::vector<uint16_t> frame(640 * 480, placeColour(2, 2, 2));
  writer.addFrame(frame.data());
  writer.addFrame(frame.data());
  tree.write("HNM/intro.hns", writer.finish());
}

}  // namespace testing_support
