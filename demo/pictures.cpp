// The demo's flat pictures: the title and credits backdrops, the two maps, the encyclopedia's
// backgrounds and documents' pictures, the Senet board, the niche of the sanctuary and the
// pictures shown as places (the papyrus, the two clues).
#include <algorithm>

#include "demo/dmath.h"
#include "demo/layout.h"
#include "demo/painting.h"
#include "demo/parts.h"
#include "demo/world.h"

namespace demo {

namespace {

const Color kGold = rgb(236, 196, 96);
const Color kInk = rgb(52, 36, 24);

Image view(bool day, Vec eye, double yawDegrees, double pitchDegrees, double fov, int w, int h, WorldOptions o = {}) {
  // The day argument replaces whatever daylight value the options carried. Yaw and pitch are given
  // in degrees and converted here, while fov is handed on unchanged. Each call builds the world
  // anew, so views share no state.
  o.daylight = day;
  return renderView(buildWorld(o), eye, yawDegrees * kPi / 180, pitchDegrees * kPi / 180, fov, w, h, 2);
}

// ---- title and credits ----

Image titleBackdrop() {
  Image img = view(false, {1.5, 1.9, 7.6}, 188, 10, 74, 640, 480);
  // The lower part darkens for the menus; a glow behind the title.
  for (int y = 0; y < 480; ++y) {
    // Nothing changes above row 200; from there the darkening grows over 120 rows. Row 260 gets
    // 0.5 * 0.72 = 0.36, and from row 320 down the picture keeps 0.28 of its light.
    double k = y < 200 ? 0 : clamp01((y - 200) / 120.0) * 0.72;
    for (int x = 0; x < 640; ++x) img.set(x, y, img.at(x, y) * (1 - k));
  }
  // This ellipse is black at 0.45 with a wide feather, so it dims the view softly. It must come
  // before the texts, or it would dim the gold letters too.
  fillEllipse(img, 320, 80, 300, 60, rgb(0, 0, 0), 0.45, 30);
  shadowedText(img, Face::SerifBold, 54, 320, 96, "La Lampe du Scribe", kGold, 1);
  shadowedText(img, Face::Serif, 19, 320, 130, "Une nuit au temple du dieu-lune", rgb(230, 220, 200), 1);
  strokeLine(img, 200, 145, 440, 145, 1.5, kGold, 0.8);
  return img;
}

Image creditBackdrop() {
  Image img = view(false, {-57.5, 1.65, 0.5}, 270, 4, 70, 640, 480);
  // The view is dimmed before the border is painted, so the frame keeps its full colours.
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) img.set(x, y, img.at(x, y) * 0.45);
  paintBorder(img, 14, 1);
  return img;
}

// ---- the maps ----

void mapLabel(Image& img, double x, double y, const std::string& text, bool day) {
  Color c = day ? kInk : rgb(236, 226, 200);
  drawText(img, Face::SerifBold, 16, x, y, text, c, 1);
}

Image mapPicture(bool day) {
  Image img(640, 480);
  Color paper = day ? rgb(226, 200, 146) : rgb(54, 64, 96);
  paintPapyrus(img, day ? 3 : 4, paper);
  Color ink = day ? kInk : rgb(200, 210, 235);
  Color water = day ? rgb(70, 120, 170) : rgb(24, 40, 80);
  // The river, with its waves.
  std::vector<double> river;
  // The outline runs down the wavy bank, whose x stays between 36 and 64, and returns upwards at x
  // = -10. The second loop has to go in reverse, or the polygon would cross itself. The straight
  // side lies outside the image so that its smooth edge never shows.
  for (int y = 0; y <= 480; y += 20) river.insert(river.end(), {50 + 14 * dsin(y * 0.03), double(y)});
  for (int y = 480; y >= 0; y -= 20) river.insert(river.end(), {-10.0, double(y)});
  fillPolygon(img, river, water);
  for (int y = 20; y < 480; y += 28)
    for (int x = 6; x < 40; x += 16) strokeLine(img, x, y, x + 8, y - 4, 1.2, day ? rgb(200, 220, 240) : rgb(80, 100, 150), 0.8);
  // Fields by the river, the desert beyond.
  for (int i = 0; i < 40; ++i) {
    // The positions are hashed from i with a fixed seed, not drawn from a running generator, so
    // the day and night maps carry their tufts at the same places.
    double x = 240 + 380 * hashUnit(i, 1, 7), y = 300 + 170 * hashUnit(i, 2, 7);
    for (int k = 0; k < 3; ++k) strokeLine(img, x + 6 * k, y, x + 6 * k + 3, y - 5, 1, ink, 0.35);
  }
  // The path from the quay to the court.
  strokeLine(img, kMapQuay.x + kMapQuay.w - 10, 232, kMapCourt.x, 222, 9, day ? rgb(200, 170, 120) : rgb(90, 96, 120));
  // With the present boxes the dashes start at x = 198, 224, 250, 276 and 302. They follow the gap
  // between quay and court if layout.h moves either box, but their height, like that of the path,
  // is fixed here.
  for (int x = kMapQuay.x + kMapQuay.w; x < kMapCourt.x; x += 26) fillRect(img, x, 212, x + 8, 216, ink, 0.6);
  // The quay and its kiosk.
  fillRect(img, kMapQuay.x + 8, kMapQuay.y + 10, kMapQuay.x + kMapQuay.w - 8, kMapQuay.y + kMapQuay.h - 10,
           day ? rgb(205, 180, 135) : rgb(96, 100, 124));
  // The remainder picks the column and the quotient the row, which makes a square of four posts; i
  // = 3 lands at (154, 244).
  for (int i = 0; i < 4; ++i) fillEllipse(img, kMapQuay.x + 40 + 26 * (i % 2), kMapQuay.y + 34 + 24 * (i / 2), 4, 4, ink);
  // The temple: the court with its porticoes, the pylon, the hall and the sanctuary.
  const ScreenBox& c = kMapCourt;
  // The court's floor stops 40 pixels above the foot of its box. The pylon crosses there, at rows
  // 242 to 254, and the hall and sanctuary continue to row 362, well below the box that ends at
  // 286.
  fillRect(img, c.x, c.y, c.x + c.w, c.y + c.h - 40, day ? rgb(215, 190, 140) : rgb(84, 90, 116));
  strokeLine(img, c.x, c.y, c.x + c.w, c.y, 3, ink);
  strokeLine(img, c.x, c.y, c.x, c.y + c.h - 40, 3, ink);
  strokeLine(img, c.x + c.w, c.y, c.x + c.w, c.y + c.h - 40, 3, ink);
  for (int i = 0; i < 5; ++i) {
    fillEllipse(img, c.x + 14, c.y + 14 + 16 * i, 3.5, 3.5, ink);
    fillEllipse(img, c.x + c.w - 14, c.y + 14 + 16 * i, 3.5, 3.5, ink);
    fillEllipse(img, c.x + 28 + 20 * i, c.y + 12, 3.5, 3.5, ink);
  }
  // The two halves of the pylon stop 10 pixels short of the court's middle at x = 386, which
  // leaves a gateway 20 pixels wide between 376 and 396.
  fillRect(img, c.x - 8, c.y + c.h - 44, c.x + c.w / 2 - 10, c.y + c.h - 32, ink);
  fillRect(img, c.x + c.w / 2 + 10, c.y + c.h - 44, c.x + c.w + 8, c.y + c.h - 32, ink);
  fillRect(img, c.x + 14, c.y + c.h - 32, c.x + c.w - 14, c.y + c.h + 60, day ? rgb(200, 175, 128) : rgb(70, 76, 104));
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 3; ++j) fillEllipse(img, c.x + 34 + 22 * i, c.y + c.h - 10 + 22 * j, 5, 5, ink);
  fillRect(img, c.x + c.w / 2 - 10, c.y + c.h + 60, c.x + c.w / 2 + 10, c.y + c.h + 76, ink);
  // The village: houses in rows.
  for (int i = 0; i < 12; ++i) {
    // Twelve houses fall into four columns and three rows. House 5, for instance, is column 1, row
    // 1, at (522, 80).
    double x = kMapVillage.x + 14 + (i % 4) * 30, y = kMapVillage.y + 16 + (i / 4) * 24;
    fillRect(img, x, y, x + 22, y + 16, day ? rgb(180, 140, 100) : rgb(110, 100, 110));
    fillRect(img, x + 3, y + 3, x + 8, y + 8, ink, 0.7);
  }
  // Palms along the river.
  for (int i = 0; i < 6; ++i) {
    double x = 78 + 12 * (i % 2), y = 60 + 70 * i;
    strokeLine(img, x, y, x, y + 14, 2, ink);
    // Rows grow downwards, so a negative sine points up. The angles run from 3.6 to 6.8 radians:
    // the first four fronds rise and the last one droops to the right.
    for (int k = 0; k < 5; ++k) strokeLine(img, x, y, x + 8 * dcos(k * 0.8 + 3.6), y + 6 * dsin(k * 0.8 + 3.6), 1.5, ink);
  }
  mapLabel(img, kMapQuay.x + kMapQuay.w / 2, kMapQuay.y + kMapQuay.h + 20, "Le quai", day);
  mapLabel(img, c.x + c.w / 2, c.y - 10, "La cour du temple", day);
  mapLabel(img, c.x + c.w / 2 + 100, c.y + c.h + 30, "La salle", day);
  mapLabel(img, kMapVillage.x + kMapVillage.w / 2, kMapVillage.y + kMapVillage.h + 18, "Le village", day);
  mapLabel(img, 520, 440, "Le désert", day);
  drawText(img, Face::SerifBold, 26, 520, 230, day ? "Le jour" : "La nuit", ink, 1);
  // The compass: north is up.
  strokeLine(img, 590, 300, 590, 360, 2, ink);
  fillPolygon(img, {590, 290, 582, 310, 598, 310}, ink);
  drawText(img, Face::SerifBold, 14, 590, 378, "N", ink, 1);
  // The moon is a full disc partly covered by a second one in the paper's colour, shifted 8 right
  // and 6 up. What remains is a crescent open to the upper right, so the order of the two calls
  // matters.
  if (!day) {
    fillEllipse(img, 600, 36, 18, 18, rgb(240, 236, 210));
    fillEllipse(img, 608, 30, 16, 16, paper);
  }
  // The border goes on last and covers the ends of the river and of the other shapes that reach
  // the sides of the map.
  paintBorder(img, 10, day ? 0 : 2);
  return img;
}

// ---- the encyclopedia ----

// The encyclopedia writes in white: its pages are dark papyrus.
const Color kDarkPapyrus = rgb(78, 58, 40);

Image contentsPage() {
  Image img(640, 480);
  paintPapyrus(img, 11, kDarkPapyrus);
  paintBorder(img, 12, 3);
  drawText(img, Face::SerifBold, 26, 620, 40, "Encyclopédie", kGold, 2);
  strokeLine(img, 90, 44, 360, 44, 1.2, kGold, 0.5);
  // A picture of the court at the foot of the page.
  Image court = view(true, {7, 2.2, 8}, 222, 6, 64, 240, 150);
  // The gold rectangle is 246 x 156 and the view pasted over it 240 x 150, which leaves a frame of
  // 3 pixels on each side. A change of the view's size has to be carried over to both positions.
  fillRect(img, 382, 306, 628, 462, kGold);
  img.paste(court, 385, 309);
  drawText(img, Face::Serif, 13, 505, 476, "La cour du temple", kGold, 1);
  return img;
}

// The name becomes the file name under SPRITE/ in makePictures, and the band colours the title
// strip, the cartouche and the bottom bar of that category's page.
struct Theme {
  const char* name;
  Color band;
};
const Theme kThemes[6] = {{"FicheTer", rgb(120, 90, 40)}, {"FicheTem", rgb(40, 70, 130)}, {"FicheHom", rgb(140, 60, 40)},
                          {"FichePha", rgb(150, 120, 30)}, {"FicheDie", rgb(30, 50, 110)}, {"FichePer", rgb(40, 100, 70)}};

// The seed only varies the papyrus, so the pages share one layout. The title band fades downwards,
// from a coverage of 0.85 at row 14 to about 0.6 at row 61, and lets more papyrus through at its
// foot.
Image documentPage(const Theme& t, int seed) {
  Image img(640, 480);
  paintPapyrus(img, 20 + uint32_t(seed), kDarkPapyrus);
  // The title band, where the title is written in white.
  for (int y = 14; y < 62; ++y)
    for (int x = 110; x < 630; ++x) img.blend(x, y, t.band, 0.85 * (1 - 0.3 * (y - 14) / 48.0));
  fillRect(img, 110, 60, 630, 63, kGold);
  // A cartouche at the left of the band, with the category's sign.
  fillEllipse(img, 60, 38, 38, 28, t.band);
  strokeEllipse(img, 60, 38, 38, 28, 3, kGold);
  fillEllipse(img, 60, 38, 12, 12, kGold, 0.9);
  // The status line and the bottom bar for the buttons.
  shadeRect(img, 90, 398, 630, 430, t.band, 0.12);
  fillRect(img, 0, 440, 640, 480, t.band);
  fillRect(img, 0, 440, 640, 443, kGold);
  // Coming last, the vignette darkens the band, the bar and the papyrus together towards the
  // corners.
  paintVignette(img, 0.25);
  return img;
}

// ---- pictures of the documents ----

Image objectPicture(int kind) {
  Image img(260, 200);
  paintPapyrus(img, 40 + uint32_t(kind), rgb(200, 176, 130));
  paintVignette(img, 0.4);
  if (kind == 0) {  // the seal: a green stone scarab on an oval base
    fillEllipse(img, 134, 120, 96, 50, rgb(40, 30, 20), 0.4, 6);
    fillEllipse(img, 130, 110, 92, 56, rgb(50, 110, 80));
    fillEllipse(img, 130, 102, 70, 42, rgb(70, 150, 110));
    strokeLine(img, 130, 64, 130, 140, 3, rgb(30, 70, 50));
    strokeEllipse(img, 130, 72, 24, 14, 3, rgb(30, 70, 50));
    // The sign mirrors one stroke around x = 130: it runs from 90 to 50 on the left and from 170
    // to 210 on the right.
    for (int s : {-1, 1}) strokeLine(img, 130 + s * 40, 100, 130 + s * 80, 80, 3, rgb(30, 70, 50));
  } else {  // the lamp: a clay dish, its spout, the tow and the flame
    fillEllipse(img, 130, 150, 90, 24, rgb(40, 30, 20), 0.4, 6);
    fillEllipse(img, 120, 130, 78, 30, rgb(170, 90, 50));
    fillEllipse(img, 120, 122, 64, 18, rgb(90, 50, 30));
    fillPolygon(img, {180, 116, 236, 108, 236, 124, 184, 134}, rgb(160, 84, 46));
    strokeLine(img, 200, 118, 232, 110, 6, rgb(220, 200, 140));
    fillEllipse(img, 240, 92, 10, 22, rgb(255, 200, 90), 1, 3);
    fillEllipse(img, 240, 98, 5, 12, rgb(255, 250, 210));
  }
  return img;
}

// The board must be 640 x 480. Each small pixel averages a 2 x 2 block taken at steps of 640 / 300
// = 2.13; the last block starts at (637, 477) and ends at (638, 478), still inside the board.
Image senetPicture(const Image& board) {
  Image small(300, 225);
  for (int y = 0; y < 225; ++y)
    for (int x = 0; x < 300; ++x) {
      Color s;
      for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) s = s + board.at(int(x * 640 / 300.0) + i, int(y * 480 / 225.0) + j);
      small.set(x, y, s * 0.25);
    }
  return small;
}

Image villagePicture() {
  Image img(300, 200);
  verticalGradient(img, 0, 120, rgb(120, 170, 220), rgb(230, 220, 190));
  for (int y = 120; y < 200; ++y)
    for (int x = 0; x < 300; ++x) img.set(x, y, rgb(200, 170, 120) * (0.9 + 0.1 * fbm(x * 0.05, y * 0.05, 3, 4)));
  for (int i = 0; i < 9; ++i) {
    // Every second house stands 10 pixels higher, as if further back. The jitter in x can make
    // neighbours overlap, and then the later house covers the earlier one.
    double x = 10 + 32 * i + 6 * hashUnit(i, 0, 3), h = 40 + 30 * hashUnit(i, 1, 3), y = 150 - 10 * (i % 2);
    fillRect(img, x, y - h, x + 30, y, rgb(190, 150, 105) * (0.85 + 0.2 * hashUnit(i, 2, 3)));
    fillRect(img, x + 20, y - h * 0.6, x + 30, y, rgb(150, 115, 80));
    fillRect(img, x + 8, y - h + 10, x + 14, y - h + 18, rgb(60, 40, 30));
  }
  for (int i = 0; i < 3; ++i) {
    double x = 40 + 100 * i;
    strokeLine(img, x, 160, x + 4, 70, 4, rgb(100, 80, 55));
    // Seven fronds spread over nearly a full turn on a flat ellipse. The extra 8 pixels lower all
    // their tips, so the crown hangs: the frond for k = 0 ends 34 to the right and 8 below the top
    // of the trunk.
    for (int k = 0; k < 7; ++k) strokeLine(img, x + 4, 70, x + 4 + 34 * dcos(k * 0.9), 70 + 18 * dsin(k * 0.9) + 8, 3, rgb(50, 90, 40));
  }
  return img;
}

// ---- the niche of the sanctuary, a flat place ----

Image nichePicture() {
  Image img(640, 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      double stone = 0.7 + 0.3 * fbm(x * 0.02, y * 0.02, 4, 17);
      // Courses are 48 pixels high and blocks 96 wide, and each odd course is shifted by half a
      // block so that the joints alternate. The thresholds below make joints of 2 pixels: rows 0
      // and 1 of a course, and the first two columns of a block.
      double row = fract(y / 48.0), col = fract(x / 96.0 + (int64_t(y / 48) & 1) * 0.5);
      if (row < 0.03 || col < 0.02) stone *= 0.6;
      // Lit by the lamp from below left: warm near it, dark at the edges.
      double dx = (x - 250) / 420.0, dy = (y - 380) / 380.0;
      // Distances are scaled to an ellipse around (250, 380). Full light holds up to 0.15 and
      // falls to nothing at 1.15; the 0.12 in the next line keeps the stone faintly visible even
      // there.
      double light = clamp01(1.15 - dsqrt(dx * dx + dy * dy));
      img.set(x, y, rgb(190, 150, 100) * (stone * (0.12 + 0.9 * light)));
    }
  // The niche: a recess with a cornice, the god's shrine painted in it.
  fillRect(img, 200, 70, 440, 330, rgb(40, 28, 20), 0.85);
  fillRect(img, 184, 52, 456, 74, rgb(120, 90, 60));
  for (int i = 0; i < 12; ++i) fillRect(img, 188 + 22 * i, 54, 200 + 22 * i, 70, i % 2 ? rgb(40, 90, 150) : rgb(200, 160, 60), 0.7);
  fillEllipse(img, 320, 150, 34, 34, rgb(220, 200, 140), 0.5);
  strokeEllipse(img, 320, 150, 30, 30, 4, rgb(230, 190, 90), 0.8);
  fillPolygon(img, {300, 200, 340, 200, 350, 300, 290, 300}, rgb(70, 50, 36), 0.9);
  // The cushion on its ledge (the seal lies on it while it is there).
  fillRect(img, 220, 300, 420, 318, rgb(130, 100, 70));
  // The cushion is centred on x = 322, the middle of both kNicheCushion and kNicheSeal, but its
  // numbers are written out here. If those boxes move in layout.h, these two ellipses and the
  // ledge must be moved by hand.
  fillEllipse(img, 322, 296, 50, 14, rgb(150, 40, 40));
  fillEllipse(img, 322, 292, 44, 9, rgb(180, 60, 56));
  // The chest below.
  const ScreenBox& k = kNicheChest;
  fillRect(img, k.x, k.y, k.x + k.w, k.y + k.h, rgb(110, 70, 40));
  // The lid is painted after the body, overlaps its top by 6 pixels and sticks out 6 on either
  // side. Unlike the cushion, the chest follows its box in layout.h.
  fillRect(img, k.x - 6, k.y - 10, k.x + k.w + 6, k.y + 6, rgb(140, 95, 55));
  for (int i = 0; i < 5; ++i) {
    double cx = k.x + 30 + 60 * i;
    fillEllipse(img, cx, k.y + 55, 16, 11, rgb(50, 110, 80));
    strokeLine(img, cx, k.y + 45, cx, k.y + 65, 2, rgb(30, 60, 40));
  }
  fillEllipse(img, 320, k.y + 20, 10, 10, rgb(150, 40, 30));
  // The lamp on its stand at the left, its light.
  fillRect(img, 92, 330, 100, 470, rgb(120, 90, 40));
  fillEllipse(img, 96, 326, 24, 8, rgb(150, 105, 50));
  fillEllipse(img, 100, 300, 14, 26, rgb(255, 190, 90), 0.9, 8);
  fillEllipse(img, 100, 306, 6, 12, rgb(255, 248, 210));
  // The strip begins at the top of the zone that leads back. It is shaded before the caption is
  // drawn, so the letters keep their brightness.
  shadeRect(img, 0, kNicheBack.y, 640, 480, rgb(0, 0, 0), 0.35);
  drawText(img, Face::Serif, 14, 320, 470, "Revenir dans la salle", rgb(230, 210, 170), 1, 0.8);
  return img;
}

// ---- pictures shown as places ----

void inkLines(Image& img, double x, double y, const std::vector<std::string>& lines, double size) {
  // Lines are 1.5 times the size apart, 25.5 pixels at size 17. An empty string draws nothing but
  // still takes its step, which is how the letter separates its paragraphs.
  for (size_t i = 0; i < lines.size(); ++i) drawText(img, Face::Serif, size, x, y + i * size * 1.5, lines[i], kInk, 0, 0.9);
}

Image letterPicture() {
  Image img(640, 480);
  fillRect(img, 0, 0, 640, 480, rgb(20, 16, 14));
  // The letter is made as an image of its own, so that papyrus and vignette end at the sheet's
  // edges. Until the paste its coordinates count from the sheet's corner: the wax at (80, 370)
  // ends up at (140, 390). The paste position centres the sheet and leaves 40 rows below for the
  // caption.
  Image sheet(520, 420);
  paintPapyrus(sheet, 51);
  paintVignette(sheet, 0.35);
  inkLines(sheet, 40, 60,
           {"Au gardien Hori, salut !", "", "Le grand prêtre te fait savoir que le sceau", "du temple repose dans le sanctuaire, sur",
            "son coussin rouge. Qu'il soit porté au fleuve", "à l'aube du premier jour de la crue, comme", "le veut la coutume.", "",
            "Veille à ce que la lampe du sanctuaire", "ne s'éteigne pas : sans lumière, nul ne", "doit franchir sa porte."},
           17);
  drawText(sheet, Face::SerifBold, 17, 480, 390, "Le grand prêtre", kInk, 2);
  fillEllipse(sheet, 80, 370, 26, 26, rgb(150, 30, 30));
  strokeEllipse(sheet, 80, 370, 18, 18, 2, rgb(100, 20, 20));
  img.paste(sheet, 60, 20);
  drawText(img, Face::Serif, 13, 320, 468, "Cliquez pour reposer le papyrus", rgb(200, 190, 170), 1);
  return img;
}

// A sheet of papyrus with a title in ink: Hori's sketches.
Image sketchPage(uint32_t seed, double titleY, const char* title) {
  Image img(640, 480);
  paintPapyrus(img, seed);
  paintVignette(img, 0.3);
  drawText(img, Face::SerifBold, 22, 320, titleY, title, kInk, 1);
  return img;
}

Image planSketch() {
  Image img = sketchPage(61, 40, "La salle hypostyle");
  strokeLine(img, 120, 70, 520, 70, 2, kInk);
  strokeLine(img, 120, 70, 120, 420, 2, kInk);
  strokeLine(img, 520, 70, 520, 420, 2, kInk);
  // The lower wall is drawn in two pieces; the opening from 290 to 350 is the door named
  // underneath.
  strokeLine(img, 120, 420, 290, 420, 2, kInk);
  strokeLine(img, 350, 420, 520, 420, 2, kInk);
  drawText(img, Face::Serif, 14, 320, 445, "la porte de la cour", kInk, 1);
  for (int i = 0; i < 3; ++i)
    for (double x : {170.0, 250.0, 390.0, 470.0}) strokeEllipse(img, x, 150 + 90 * i, 16, 16, 2, kInk);
  // The filled block lies across the upper wall line at y = 70, so it has to follow the walls to
  // stand out as the sanctuary's entrance.
  fillRect(img, 295, 62, 345, 78, kInk);
  drawText(img, Face::SerifBold, 15, 320, 56, "le sanctuaire", kInk, 1);
  fillEllipse(img, 270, 94, 7, 7, rgb(160, 40, 30));
  strokeLine(img, 276, 98, 330, 130, 1.5, rgb(160, 40, 30));
  drawText(img, Face::Serif, 14, 335, 140, "le porte-lampe", rgb(140, 30, 20));
  return img;
}

Image lampSketch() {
  Image img = sketchPage(71, 50, "Pour que la lampe brûle");
  Image lamp = objectPicture(1);
  // The pasted picture brings its own papyrus and vignette and shows as a darker inset. Being 260
  // wide, it is centred at x = 190.
  img.paste(lamp, 190, 120);
  drawText(img, Face::Serif, 18, 320, 380, "une lampe + de l'étoupe = la lumière", kInk, 1);
  drawText(img, Face::Serif, 14, 320, 410, "(tenir l'étoupe et cliquer sur la lampe, dans le bandeau)", kInk, 1);
  return img;
}

}  // namespace

// The Senet board: wood, the 30 squares at the places the game tests, its special squares.
Image senetBoard();

bool makePictures(GameFiles& files, std::string& error) {
  // The fonts are checked before anything is rendered, so a missing one stops the work at once.
  // The call leaves its finding in error, and the next line extends that text.
  if (!facesAvailable(error)) {
    error = error + ": missing (the Debian package fonts-dejavu-core provides it)";
    return false;
  }
  addFlatPicture(files, "SPRITE/acc_fr.TGA", titleBackdrop());
  addFlatPicture(files, "SPRITE/credit.TGA", creditBackdrop());
  addFlatPicture(files, "SPRITE/level1/NUIT.TGA", mapPicture(false));
  addFlatPicture(files, "SPRITE/level1/JOUR.TGA", mapPicture(true));
  addFlatPicture(files, "SPRITE/level1/NICHE.TGA", nichePicture());
  addFlatPicture(files, "SPRITE/level1/ALL/LETTRE.TGA", letterPicture());
  addFlatPicture(files, "SPRITE/level1/ALL/S03CART.TGA", planSketch());
  addFlatPicture(files, "SPRITE/level1/ALL/S06DJED.TGA", lampSketch());
  addFlatPicture(files, "SPRITE/sommaire.TGA", contentsPage());
  // The index doubles as the papyrus seed, so reordering kThemes changes the grain of the pages as
  // well as their order.
  for (int i = 0; i < 6; ++i) addFlatPicture(files, std::string("SPRITE/") + kThemes[i].name + ".TGA", documentPage(kThemes[i], i));
  // The board is kept in a variable because it is used twice: at full size for the game and
  // reduced for its document.
  Image board = senetBoard();
  addFlatPicture(files, "SPRITE/senet.TGA", board);
  addFlatPicture(files, "SPRITE/basedoc/Fsenet.TGA", senetPicture(board));
  addFlatPicture(files, "SPRITE/basedoc/Fsceau.TGA", objectPicture(0));
  addFlatPicture(files, "SPRITE/basedoc/Flampe.TGA", objectPicture(1));
  addFlatPicture(files, "SPRITE/basedoc/Fvillage.TGA", villagePicture());
  addFlatPicture(files, "SPRITE/basedoc/Fcour.TGA", view(true, {8, 2.0, 8}, 222, 6, 66, 300, 200));
  addFlatPicture(files, "SPRITE/basedoc/Fsalle.TGA", view(false, {0.5, 1.7, -15.5}, 180, 14, 70, 300, 220));
  addFlatPicture(files, "SPRITE/basedoc/Fquai.TGA", view(true, {-54, 1.8, -4}, 300, 2, 66, 300, 200));
  addFlatPicture(files, "SPRITE/basedoc/Fpylone.TGA", view(true, {0, 1.7, 10}, 180, 18, 70, 260, 260));
  addFlatPicture(files, "SPRITE/basedoc/Fdesert.TGA", view(true, {13.5, 1.8, 0}, 90, 2, 70, 300, 180));
  return true;
}

}  // namespace demo
