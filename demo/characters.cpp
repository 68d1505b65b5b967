// Hori's portrait and its eye and mouth banks.
#include "demo/characters.h"

#include <algorithm>

#include "demo/dmath.h"
#include "demo/painting.h"
#include "demo/sprites.h"
#include "demo/world.h"

namespace demo {

namespace {

const Color kSkin = rgb(150, 98, 62);
const Color kLinen = rgb(232, 224, 204);
const Color kWhiteHair = rgb(236, 232, 222);

// The parts that move: the eyes' rectangle and the mouth's, in screen pixels.
constexpr int kEyesX = 258, kEyesY = 166, kEyesW = 124, kEyesH = 40;
constexpr int kMouthX = 286, kMouthY = 244, kMouthW = 68, kMouthH = 40;

// Paints Hori into img, whose pixel (0, 0) is the portrait's (ox, oy) at twice the screen's
// scale; closure 0 (open) to 1 (closed) for the eyelids.
void paintHori(Image& img, double ox, double oy, double closure, Mouth mouth) {
  auto X = [&](double x) { return x * 2 - ox; };
  auto Y = [&](double y) { return y * 2 - oy; };
  auto ellipse = [&](double cx, double cy, double rx, double ry, Color c, double a = 1, double f = 0) {
    fillEllipse(img, X(cx), Y(cy), rx * 2, ry * 2, c, a, f);
  };
  auto poly = [&](std::vector<double> p, Color c, double a = 1) {
    for (size_t i = 0; i < p.size(); ++i) p[i] = i % 2 ? Y(p[i]) : X(p[i]);
    fillPolygon(img, p, c, a);
  };
  auto line = [&](double x0, double y0, double x1, double y1, double w, Color c, double a = 1) {
    strokeLine(img, X(x0), Y(y0), X(x1), Y(y1), w * 2, c, a);
  };
  // Light comes from the brazier at the left.
  auto shaded = [&](double cx, double cy, double rx, double ry, Color base) {
    paintShape(
        img, X(cx - rx), Y(cy - ry), X(cx + rx), Y(cy + ry),
        [&](double x, double y) { return ellipseDistance(x, y, X(cx), Y(cy), rx * 2, ry * 2); },
        [&](double x, double y) {
          double u = (x - X(cx)) / (rx * 2), v = (y - Y(cy)) / (ry * 2);
          double light = 0.55 + 0.5 * clamp01(0.6 - u * 0.8 - v * 0.3) - 0.25 * clamp01(u * u + v * v - 0.5);
          return base * light + rgb(255, 140, 60) * (0.12 * clamp01(-u));
        });
  };
  // The robe and its folds, the broad collar.
  shaded(320, 540, 236, 180, kLinen);
  for (int i = 0; i < 6; ++i) line(210 + 40 * i, 420, 200 + 44 * i, 480, 2, rgb(180, 170, 150), 0.6);
  static const Color bands[5] = {rgb(40, 90, 150), rgb(220, 170, 60), rgb(170, 60, 40), rgb(60, 130, 90), rgb(220, 170, 60)};
  // The neck, then the collar's rows of beads below it.
  poly({288, 270, 352, 270, 362, 350, 278, 350}, kSkin * 0.82);
  for (int i = 4; i >= 0; --i) {
    double rx = (96 + 14 * i) * 2, ry = (66 + 12 * i) * 2;
    Color c = bands[i];
    paintShape(
        img, X(320) - rx, Y(330), X(320) + rx, Y(352) + ry,
        [&, rx, ry](double x, double y) { return std::max(ellipseDistance(x, y, X(320), Y(336), rx, ry), Y(338) - y); },
        [c](double, double) { return c; });
  }
  paintShape(
      img, X(228), Y(330), X(412), Y(400),
      [&](double x, double y) { return std::max(ellipseDistance(x, y, X(320), Y(336), 184, 100), Y(338) - y); },
      [](double, double) { return kSkin * 0.75; });
  // The ears, the head.
  shaded(242, 212, 15, 27, kSkin);
  shaded(398, 212, 15, 27, kSkin * 0.9);
  shaded(320, 200, 80, 100, kSkin);
  for (int i = 0; i < 3; ++i) line(284, 128 + 9 * i, 356, 128 + 9 * i, 1.2, kSkin * 0.7, 0.6);
  // The eyes: whites, irises, the lids that close, painted lines to the temples.
  for (int s : {-1, 1}) {
    double cx = 320 + s * 31, cy = 186;
    poly({cx - 22, cy, cx - 8, cy - 9, cx + 10, cy - 9, cx + 22, cy, cx + 8, cy + 8, cx - 10, cy + 8}, rgb(235, 228, 210));
    ellipse(cx, cy, 8, 8, rgb(70, 45, 25));
    ellipse(cx, cy, 3.5, 3.5, rgb(15, 10, 8));
    ellipse(cx - 2.5, cy - 2.5, 1.6, 1.6, rgb(255, 255, 255), 0.9);
    if (closure > 0) {
      double lid = cy - 10 + 19 * closure;
      poly({cx - 24, cy - 12, cx + 24, cy - 12, cx + 24, lid, cx - 24, lid}, kSkin * 0.95);
      line(cx - 22, lid, cx + 22, lid, 1.5, rgb(60, 36, 22));
    }
    line(cx - 20, cy - 4, cx + 20, cy - 4, 1.6, rgb(30, 20, 14), 0.8 * (1 - closure));
    line(cx + s * 22, cy, cx + s * 38, cy - 3, 2.2, rgb(30, 20, 14));
    line(cx - 22, cy - 20, cx + 22, cy - 22, 5, kWhiteHair);
  }
  // The nose and its shadow.
  poly({316, 182, 326, 182, 338, 236, 302, 236}, kSkin * 0.92);
  line(328, 188, 336, 232, 3, kSkin * 0.7, 0.8);
  ellipse(309, 236, 6, 4, rgb(60, 36, 24));
  ellipse(331, 236, 6, 4, rgb(60, 36, 24));
  // The mouth by shape: the opening's width and height, and whether teeth show.
  struct Shape {
    double w, h;
    bool teeth;
  };
  static const Shape shapes[11] = {{22, 14, true}, {20, 9, true}, {21, 0, false}, {26, 4, true}, {10, 6, false},
                                   {14, 10, false}, {22, 3, true}, {19, 6, false}, {21, 0, false}, {20, 2, true},
                                   {16, 6, false}};
  Shape m = shapes[int(mouth)];
  double mx = 320, my = 262;
  ellipse(mx, my + 2, m.w + 8, m.h + 9, kSkin * 0.88);
  if (m.h > 0) {
    ellipse(mx, my + m.h * 0.35, m.w, m.h, rgb(50, 18, 16));
    if (m.teeth) poly({mx - m.w * 0.7, my - m.h * 0.5, mx + m.w * 0.7, my - m.h * 0.5, mx + m.w * 0.6, my, mx - m.w * 0.6, my}, rgb(230, 222, 200));
    line(mx - m.w, my - m.h * 0.6, mx + m.w, my - m.h * 0.6, 4, rgb(120, 60, 48));
    line(mx - m.w * 0.9, my + m.h * 1.2, mx + m.w * 0.9, my + m.h * 1.2, 4.5, rgb(130, 70, 54));
  } else {
    line(mx - m.w, my, mx + m.w, my, mouth == Mouth::Pressed ? 5 : 3.5, rgb(110, 56, 44));
  }
  // The beard under the chin.
  poly({298, 288, 342, 288, 334, 334, 306, 334}, kWhiteHair);
  for (int i = 0; i < 4; ++i) line(304 + 11 * i, 292, 308 + 8 * i, 330, 1.2, rgb(190, 186, 176), 0.8);
}

Image portrait(const Image& background, double closure, Mouth mouth, int x, int y, int w, int h) {
  Image big(w * 2, h * 2);
  for (int j = 0; j < h * 2; ++j)
    for (int i = 0; i < w * 2; ++i) big.set(i, j, background.at(x + i / 2, y + j / 2));
  paintHori(big, x * 2, y * 2, closure, mouth);
  return big.downsample(2);
}

// The court behind him, out of focus.
Image background() {
  WorldOptions o;
  o.keeper = false;
  Image img = renderView(buildWorld(o), {4.4, 1.35, -4.4}, 131 * kPi / 180, 2 * kPi / 180, 62, 320, 240, 2).upscale2();
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) img.set(x, y, img.at(x, y) * 0.9);
  return img;
}

std::vector<uint8_t> bank(const Image& bg, bool eyes, bool speaks) {
  std::vector<graphics::SpriteFrame> frames;
  if (eyes) {
    for (double closure : {0.0, 0.35, 0.7, 1.0})
      frames.push_back(pictureFrame(portrait(bg, closure, Mouth::Rest, kEyesX, kEyesY, kEyesW, kEyesH), kEyesX, kEyesY));
  } else {
    for (int m = 0; m <= int(Mouth::Narrow); ++m)
      frames.push_back(pictureFrame(portrait(bg, 0, speaks ? Mouth(m) : Mouth::Rest, kMouthX, kMouthY, kMouthW, kMouthH),
                                    kMouthX, kMouthY));
  }
  return graphics::writeSpriteFile(frames, true);
}

}  // namespace

int mouthShape(Mouth m) {
  static const int shapes[11] = {25, 0, 1, 8, 17, 24, 18, 14, 3, 9, 23};
  return shapes[int(m)];
}

void addCharacters(GameFiles& files) {
  Image bg = background();
  Image whole = portrait(bg, 0, Mouth::Rest, 0, 0, 640, 480);
  // He speaks (VIEUX) and listens to the player (RAMOSE): the same picture, moving lips or not.
  for (const char* who : {"VIEUX", "RAMOSE"}) {
    std::string base = std::string("SPRITE/level1/COUR/") + who;
    addFlatPicture(files, base + ".TGA", whole);
    files.add(base + ".SPA", bank(bg, true, false));
    files.add(base + ".SPB", bank(bg, false, std::string(who) == "VIEUX"));
  }
  // His picture in the encyclopedia: head and shoulders.
  Image head = whole.crop(200, 70, 240, 260);
  addFlatPicture(files, "SPRITE/basedoc/Fhori.TGA", head);
}

}  // namespace demo
