// The Senet board's picture and its sprites: the four throwing sticks on both sides, the two
// pawns and the pointer that says a pawn cannot move.
#include "demo/dmath.h"
#include "demo/painting.h"
#include "demo/sprites.h"

namespace demo {

namespace {

// The top-left corners of squares 0 to 29, where the game looks for clicks (50 x 35 each).
const int kSquares[30][2] = {{49, 78},   {105, 79},  {162, 81},  {218, 83},  {272, 82},  {328, 83},  {385, 84},
                             {439, 85},  {496, 87},  {551, 88},  {556, 126}, {498, 126}, {441, 125}, {385, 124},
                             {328, 123}, {271, 121}, {214, 121}, {157, 119}, {99, 118},  {42, 117},  {35, 158},
                             {94, 158},  {152, 159}, {211, 160}, {269, 162}, {327, 163}, {385, 164}, {443, 165},
                             {502, 165}, {560, 167}};

const Color kWood = rgb(132, 84, 44);

void woodGrain(Image& img, int x0, int y0, int x1, int y1, Color base, uint32_t seed) {
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      double g = dsin(y * 0.25 + 6 * fbm(x * 0.01, y * 0.05, 3, seed)) * 0.5 + 0.5;
      img.set(x, y, base * (0.75 + 0.25 * g));
    }
}

// A stick lying at an angle: a long rounded bar, marked (dark, with painted bands) or plain.
graphics::SpriteFrame stick(bool marked, int drawing) {
  const int w = 132, h = 40;
  double angle = (-12 + 8 * drawing) * kPi / 180, c = dcos(angle), s = dsin(angle);
  double len = 118, thick = 9, cx = w, cy = h;
  Color base = marked ? rgb(70, 44, 24) : rgb(214, 180, 120);
  return paintSprite(w, h, 2, [=](Image& img) {
    paintShape(
        img, 0, 0, w * 2, h * 2,
        [=](double x, double y) {
          double u = (x - cx) * c + (y - cy) * s, v = -(x - cx) * s + (y - cy) * c;
          return std::max(std::abs(u) - len, std::abs(v) - thick);
        },
        [=](double x, double y) {
          double u = (x - cx) * c + (y - cy) * s, v = -(x - cx) * s + (y - cy) * c;
          Color k = base * (0.8 + 0.2 * (1 - std::abs(v) / thick));
          if (marked && std::abs(dsin(u * 0.12)) > 0.93) k = rgb(200, 160, 70);
          return k;
        });
  }, false);
}

graphics::SpriteFrame pawn(bool player) {
  return paintSprite(28, 32, 2, [=](Image& img) {
    if (player) {  // a tall cone with a round head, light
      fillPolygon(img, {14, 60, 42, 60, 34, 18, 22, 18}, rgb(236, 226, 200));
      fillEllipse(img, 28, 14, 9, 9, rgb(246, 238, 216));
      fillRect(img, 10, 54, 46, 62, rgb(200, 186, 156));
    } else {  // a spool, dark
      fillRect(img, 12, 16, 44, 58, rgb(60, 40, 30));
      fillEllipse(img, 28, 16, 16, 6, rgb(90, 60, 40));
      fillEllipse(img, 28, 58, 16, 6, rgb(50, 32, 24));
      fillRect(img, 18, 30, 38, 44, rgb(40, 26, 20));
    }
  }, false);
}

graphics::SpriteFrame noMove() {
  return paintSprite(24, 24, 2, [](Image& img) {
    strokeEllipse(img, 24, 24, 18, 18, 6, rgb(200, 30, 30));
    strokeLine(img, 12, 36, 36, 12, 6, rgb(200, 30, 30));
  }, false);
}

}  // namespace

Image senetBoard() {
  Image img(640, 480);
  woodGrain(img, 0, 0, 640, 480, rgb(90, 56, 32), 3);
  // The board, its squares, the mat for the sticks and the tray for the pawns taken off.
  fillRect(img, 24, 66, 622, 212, rgb(40, 26, 16));
  woodGrain(img, 28, 70, 618, 208, kWood, 5);
  for (int i = 0; i < 30; ++i) {
    int x = kSquares[i][0], y = kSquares[i][1];
    fillRect(img, x + 1, y + 1, x + 49, y + 34, (i % 2) ? rgb(222, 190, 130) : rgb(206, 170, 110));
    Color ink = rgb(60, 36, 20);
    double cx = x + 25, cy = y + 17;
    if (i == 14) {  // the return square: a sign of life
      strokeEllipse(img, cx, cy - 6, 5, 6, 2, ink);
      strokeLine(img, cx, cy, cx, cy + 12, 2.5, ink);
      strokeLine(img, cx - 8, cy + 2, cx + 8, cy + 2, 2.5, ink);
    } else if (i == 25) {  // the gate: a lute-like sign of beauty
      strokeEllipse(img, cx, cy + 5, 6, 7, 2, ink);
      strokeLine(img, cx, cy - 2, cx, cy - 12, 2.5, ink);
      strokeLine(img, cx - 5, cy - 8, cx + 5, cy - 8, 2, ink);
    } else if (i == 26) {  // the water
      for (int k = -1; k <= 1; ++k)
        for (int j = 0; j < 4; ++j)
          strokeLine(img, cx - 16 + 8 * j, cy + 7 * k + (j % 2 ? -3 : 3), cx - 8 + 8 * j, cy + 7 * k + (j % 2 ? 3 : -3), 2,
                     rgb(40, 80, 150));
    } else if (i >= 27) {  // three, two, one strokes
      for (int k = 0; k < 30 - i; ++k) strokeLine(img, cx - 8 + 8 * k, cy - 9, cx - 8 + 8 * k, cy + 9, 2.5, ink);
    }
  }
  fillRect(img, 12, 250, 320, 470, rgb(60, 40, 20));
  for (int y = 254; y < 466; ++y)
    for (int x = 16; x < 316; ++x) {
      double weave = (int64_t(x / 6) + int64_t(y / 6)) & 1 ? 0.9 : 1.05;
      img.set(x, y, rgb(190, 160, 100) * (weave * (0.85 + 0.15 * fbm(x * 0.05, y * 0.05, 2, 8))));
    }
  fillRect(img, 334, 256, 622, 430, rgb(40, 26, 16));
  woodGrain(img, 338, 260, 618, 426, rgb(110, 70, 38), 9);
  drawText(img, Face::SerifBold, 18, 478, 452, "Senet", rgb(236, 200, 120), 1);
  drawText(img, Face::Serif, 12, 478, 470, "Échap : abandonner", rgb(220, 200, 160), 1);
  return img;
}

std::vector<uint8_t> senetSprites() {
  std::vector<graphics::SpriteFrame> frames;
  for (int drawing = 0; drawing < 4; ++drawing) {
    frames.push_back(stick(false, drawing));
    frames.push_back(stick(true, drawing));
  }
  frames.push_back(pawn(true));
  frames.push_back(pawn(false));
  frames.push_back(noMove());
  return graphics::writeSpriteFile(frames, false);
}

}  // namespace demo
