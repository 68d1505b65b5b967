// The interface sprite file: the pointers, the panel's buttons and slots, the hourglass, every
// object as a held pointer, a matched pointer and a slot, the menu bullets and the
// encyclopedia's arrows; and the sprite part of the generator.
#include "demo/sprites.h"

#include <algorithm>
#include <string>

#include "demo/characters.h"
#include "demo/dmath.h"
#include "demo/painting.h"
#include "demo/parts.h"

namespace demo {

// Recovers transparency by painting the same thing on black and on white: the more the background
// shows, the more the two differ. A pixel half covered by red gives (0.5, 0, 0) and (1, 0.5, 0.5),
// hence alpha 0.5 and pure red. paint runs twice and must draw exactly the same both times. Its
// coordinates are scale times the sprite's, so a 32 x 32 sprite at scale 4 is painted on 128 x
// 128.
graphics::SpriteFrame paintSprite(int w, int h, int scale, const Painter& paint, bool rle) {
  Image black(w * scale, h * scale, {0, 0, 0}), white(w * scale, h * scale, {1, 1, 1});
  paint(black);
  paint(white);
  Image b = black.downsample(scale), wh = white.downsample(scale);
  graphics::SpriteFrame f;
  f.width = w;
  f.height = h;
  f.header = true;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Color cb = b.at(x, y), cw = wh.at(x, y);
      double alpha = clamp01(1 - ((cw.r - cb.r) + (cw.g - cb.g) + (cw.b - cb.b)) / 3);
      // A raw frame has no mask, so a pixel is either there or not, cut at half coverage. An rle
      // frame keeps faint edges too and records them in opaque.
      bool shown = rle ? alpha > 0.02 : alpha >= 0.5;
      // Dividing by alpha takes the black background out of the colour again, so edge pixels do
      // not turn dark.
      Color c = alpha > 0 ? cb * (1 / alpha) : Color{};
      uint16_t p = rgb565(c);
      if (shown && p == 0 && !rle) p = 0x0821;  // black stays visible in a raw frame
      // Hidden pixels are stored as 0 in both kinds, which is why a shown black needs another
      // value in a raw frame.
      f.pixels.push_back(shown ? p : 0);
      if (rle) f.opaque.push_back(shown ? 1 : 0);
    }
  return f;
}

// Takes a finished picture as it is, every pixel marked opaque, so black needs no replacement
// here. dx and dy must fit in 16 bits.
graphics::SpriteFrame pictureFrame(const Image& img, int dx, int dy) {
  graphics::SpriteFrame f;
  f.width = img.width();
  f.height = img.height();
  f.header = true;
  f.dx = int16_t(dx);
  f.dy = int16_t(dy);
  f.pixels = toRgb565(img);
  f.opaque.assign(f.pixels.size(), 1);
  return f;
}

namespace {

const Color kGold = rgb(236, 196, 96);
const Color kDark = rgb(24, 18, 12);
const Color kStone = rgb(150, 128, 100);

// ---- pointers ----

// A turn arrow pointing at angle (0 up, clockwise in eighths of a turn), in 32 x 32.
graphics::SpriteFrame turnArrow(int eighth) {
  double a = eighth * kPi / 4;
  return paintSprite(32, 32, 4, [=](Image& img) {
    // Rotates about the centre (64, 64) of the canvas. The tip at(52, 0) lands on (64, 12), the
    // top, for eighth 0, and on (116, 64), the right, for eighth 2.
    auto at = [&](double u, double v) {  // u along the arrow, v across, from the centre
      double x = 64 + u * dsin(a) + v * dcos(a), y = 64 - u * dcos(a) + v * dsin(a);
      return std::vector<double>{x, y};
    };
    std::vector<double> poly;
    for (auto p : {at(52, 0), at(14, 30), at(14, 12), at(-44, 12), at(-44, -12), at(14, -12), at(14, -30)})
      poly.insert(poly.end(), p.begin(), p.end());
    // The dark arrow goes first and the smaller gold one over it, which leaves a dark rim.
    fillPolygon(img, poly, kDark);
    std::vector<double> inner;
    for (auto p : {at(42, 0), at(18, 20), at(18, 6), at(-38, 6), at(-38, -6), at(18, -6), at(18, -20)})
      inner.insert(inner.end(), p.begin(), p.end());
    fillPolygon(img, inner, kGold);
  }, false);
}

graphics::SpriteFrame arrowPointer() {
  // Drawn with its corner at the pointer: the tip at (0, 0).
  return paintSprite(16, 24, 4, [](Image& img) {
    // Painted on 64 x 96 and reduced by 4, so the tip at (2, 2) falls within the sprite's first
    // pixel.
    fillPolygon(img, {2, 2, 2, 80, 22, 62, 36, 92, 48, 86, 34, 56, 60, 56}, kDark);
    fillPolygon(img, {8, 14, 8, 66, 24, 52, 38, 82, 42, 80, 28, 50, 46, 50}, kGold);
  }, false);
}

// The pointers over zones: talk, take, look, go, document.
graphics::SpriteFrame zonePointer(int kind) {
  // kind is also the frame's number in the interface sprites, 8 to 12; 12 takes the default case.
  // The disc's opacity of 0.85 is above the raw cut, so it comes out solid behind the sign.
  return paintSprite(32, 32, 4, [=](Image& img) {
    fillEllipse(img, 64, 64, 58, 58, kDark, 0.85);
    strokeEllipse(img, 64, 64, 56, 56, 5, kGold);
    switch (kind) {
      case 8:  // a speech bubble
        fillEllipse(img, 64, 56, 34, 24, kGold);
        fillPolygon(img, {48, 70, 40, 98, 66, 76}, kGold);
        for (int i = -1; i <= 1; ++i) fillEllipse(img, 64 + 16 * i, 56, 5, 5, kDark);
        break;
      case 9:  // an open hand
        fillEllipse(img, 64, 78, 24, 22, kGold);
        // The tops of the fingers lie at 30, 34, 38 and 30.
        for (int i = 0; i < 4; ++i) fillRect(img, 42 + 12 * i, 30 + (i % 3) * 4, 52 + 12 * i, 72, kGold);
        fillPolygon(img, {40, 78, 22, 58, 30, 52, 48, 70}, kGold);
        break;
      case 10:  // an eye, painted the old way
        fillPolygon(img, {18, 62, 64, 40, 110, 62, 64, 84}, kGold);
        fillEllipse(img, 64, 62, 16, 16, kDark);
        strokeLine(img, 64, 84, 56, 104, 5, kGold);
        strokeLine(img, 88, 74, 100, 100, 5, kGold);
        break;
      case 11:  // a way forward
        fillPolygon(img, {34, 48, 70, 48, 70, 30, 104, 64, 70, 98, 70, 80, 34, 80}, kGold);
        break;
      default:  // a scroll
        fillRect(img, 36, 40, 92, 88, kGold);
        fillEllipse(img, 36, 64, 8, 26, rgb(200, 150, 60));
        fillEllipse(img, 92, 64, 8, 26, rgb(200, 150, 60));
        for (int i = 0; i < 3; ++i) fillRect(img, 46, 50 + 12 * i, 82, 54 + 12 * i, kDark);
        break;
    }
  }, false);
}

// ---- objects ----

enum class Shape { Jar, Ring, Rod, Disc, Leaf, Cloth, Bird, Scarab, Scroll, Lamp, Tow, Cup, Snake };
// shape selects the drawing in paintObject and colour its main tint; details use a darker shade of
// the same colour.
struct ObjectLook {
  Shape shape;
  Color colour;
};
// By object number (0, the hand, has none).
const ObjectLook kLooks[30] = {
    {Shape::Disc, kGold},          {Shape::Jar, rgb(190, 160, 90)},  {Shape::Disc, rgb(60, 120, 200)},
    {Shape::Ring, kGold},          {Shape::Rod, rgb(150, 110, 60)},  {Shape::Ring, rgb(60, 140, 160)},
    {Shape::Rod, kStone},          {Shape::Cup, rgb(200, 180, 120)}, {Shape::Ring, rgb(230, 200, 90)},
    {Shape::Jar, rgb(60, 60, 70)}, {Shape::Tow, rgb(214, 190, 130)}, {Shape::Lamp, rgb(170, 90, 50)},
    {Shape::Disc, rgb(200, 200, 190)}, {Shape::Ring, rgb(170, 50, 50)}, {Shape::Disc, rgb(70, 110, 190)},
    {Shape::Rod, rgb(60, 130, 100)}, {Shape::Rod, rgb(120, 120, 130)}, {Shape::Rod, rgb(140, 100, 60)},
    {Shape::Cloth, rgb(236, 230, 210)}, {Shape::Scroll, rgb(180, 150, 100)}, {Shape::Leaf, rgb(80, 140, 60)},
    {Shape::Cup, rgb(170, 130, 70)}, {Shape::Cloth, rgb(200, 150, 60)}, {Shape::Leaf, rgb(60, 120, 150)},
    {Shape::Bird, rgb(230, 190, 80)}, {Shape::Scroll, rgb(226, 204, 150)}, {Shape::Scarab, rgb(50, 90, 160)},
    {Shape::Scarab, rgb(60, 140, 100)}, {Shape::Snake, rgb(160, 110, 50)}, {Shape::Bird, rgb(220, 180, 70)},
};

// An object drawn in a box of 128 x 128 (painting coordinates), centred.
void paintObject(Image& img, int object, double ox, double oy, double k) {
  // object indexes the table unchecked and must be 0 to 29; interfaceSprites maps higher numbers
  // to 0 before calling.
  ObjectLook look = kLooks[object];
  Color c = look.colour, d = look.colour * 0.55;
  // X and Y place a point of the 128 x 128 design on the canvas. Radii and line widths do not pass
  // through them, so each must be multiplied by k itself or it would not shrink with the rest.
  auto X = [&](double x) { return ox + x * k; };
  auto Y = [&](double y) { return oy + y * k; };
  switch (look.shape) {
    case Shape::Jar:
      fillEllipse(img, X(64), Y(76), 30 * k, 36 * k, c);
      fillRect(img, X(52), Y(24), X(76), Y(48), c);
      fillRect(img, X(46), Y(20), X(82), Y(28), d);
      break;
    case Shape::Ring:
      strokeEllipse(img, X(64), Y(64), 36 * k, 30 * k, 12 * k, c);
      // The stone has a fixed colour, so the table's colour changes only the band.
      fillEllipse(img, X(64), Y(34), 10 * k, 10 * k, rgb(60, 120, 200));
      break;
    case Shape::Rod:
      strokeLine(img, X(30), Y(104), X(96), Y(24), 12 * k, c);
      fillEllipse(img, X(96), Y(24), 12 * k, 12 * k, d);
      break;
    case Shape::Disc:
      fillEllipse(img, X(64), Y(56), 34 * k, 34 * k, c);
      strokeLine(img, X(64), Y(90), X(64), Y(116), 10 * k, d);
      break;
    case Shape::Leaf:
      fillEllipse(img, X(64), Y(60), 20 * k, 46 * k, c);
      strokeLine(img, X(64), Y(20), X(64), Y(116), 4 * k, d);
      break;
    case Shape::Cloth:
      fillPolygon(img, {X(24), Y(30), X(104), Y(30), X(96), Y(104), X(32), Y(104)}, c);
      for (int i = 0; i < 4; ++i) strokeLine(img, X(40 + 16 * i), Y(36), X(38 + 16 * i), Y(98), 3 * k, d);
      break;
    case Shape::Bird:
      fillEllipse(img, X(60), Y(70), 34 * k, 22 * k, c);
      fillEllipse(img, X(92), Y(50), 12 * k, 12 * k, c);
      fillPolygon(img, {X(100), Y(48), X(116), Y(54), X(100), Y(56)}, d);
      fillPolygon(img, {X(30), Y(64), X(8), Y(40), X(50), Y(56)}, d);
      break;
    case Shape::Scarab:
      fillEllipse(img, X(64), Y(70), 32 * k, 38 * k, c);
      fillEllipse(img, X(64), Y(30), 16 * k, 12 * k, d);
      strokeLine(img, X(64), Y(40), X(64), Y(104), 4 * k, d);
      // s mirrors the three legs: they run from 28 to 46 units left and right of the middle line.
      for (int s : {-1, 1})
        for (int i = 0; i < 3; ++i) strokeLine(img, X(64 + s * 28), Y(50 + 20 * i), X(64 + s * 46), Y(44 + 24 * i), 4 * k, d);
      break;
    case Shape::Scroll:
      fillRect(img, X(30), Y(40), X(98), Y(88), c);
      fillEllipse(img, X(30), Y(64), 10 * k, 26 * k, c * 0.8);
      fillEllipse(img, X(98), Y(64), 10 * k, 26 * k, c * 0.8);
      strokeLine(img, X(64), Y(36), X(64), Y(92), 6 * k, rgb(150, 30, 30));
      fillEllipse(img, X(64), Y(64), 12 * k, 12 * k, rgb(170, 30, 30));
      break;
    case Shape::Lamp:
      fillEllipse(img, X(56), Y(80), 40 * k, 18 * k, c);
      fillEllipse(img, X(56), Y(74), 30 * k, 9 * k, d);
      fillPolygon(img, {X(88), Y(72), X(118), Y(66), X(118), Y(78), X(90), Y(86)}, c);
      strokeEllipse(img, X(22), Y(72), 8 * k, 10 * k, 5 * k, c);
      break;
    case Shape::Tow:
      // Nine loops, with centres, radii and shades varied by i, look tangled. They are computed,
      // not random, because paintSprite needs two identical paintings.
      for (int i = 0; i < 9; ++i) {
        double a = i * 0.7;
        strokeEllipse(img, X(64 + 10 * dcos(a)), Y(66 + 8 * dsin(a)), (26 + 3 * i % 9) * k, (14 + i % 5) * k, 4 * k,
                      c * (0.8 + 0.05 * (i % 4)));
      }
      break;
    case Shape::Cup:
      fillPolygon(img, {X(26), Y(36), X(102), Y(36), X(84), Y(80), X(44), Y(80)}, c);
      fillRect(img, X(58), Y(80), X(70), Y(102), d);
      fillEllipse(img, X(64), Y(106), 26 * k, 8 * k, c);
      break;
    case Shape::Snake:
      for (int i = 0; i < 10; ++i)
        fillEllipse(img, X(24 + 8 * i), Y(64 + 20 * dsin(i * 0.9)), 9 * k, 9 * k, i % 2 ? c : d);
      fillEllipse(img, X(106), Y(64 + 20 * dsin(9.9)), 12 * k, 9 * k, c);
      break;
  }
}

// The matched version only adds a glow and a gold ring, drawn first so that the object lies over
// them.
graphics::SpriteFrame heldObject(int object, bool matched) {
  return paintSprite(40, 40, 3, [=](Image& img) {
    if (matched) {
      fillEllipse(img, 60, 60, 58, 58, rgb(255, 220, 120), 0.35, 6);
      strokeEllipse(img, 60, 60, 54, 54, 5, kGold);
    }
    fillEllipse(img, 64, 66, 40, 30, rgb(0, 0, 0), 0.3, 10);
    // The canvas is 120 wide but the design 128, so an offset of -4 puts the design's centre, 64,
    // on the canvas centre, 60.
    paintObject(img, object, -4, -4, 1.0);
  }, false);
}

// The two rectangles fill the whole canvas, so a slot has no transparent pixels. Object 0 means an
// empty slot.
graphics::SpriteFrame slot(int object) {
  return paintSprite(32, 30, 4, [=](Image& img) {
    fillRect(img, 0, 0, 128, 120, rgb(60, 48, 34));
    fillRect(img, 6, 6, 122, 114, rgb(110, 90, 62));
    // A light edge above and a dark one below give the slot a raised look.
    strokeLine(img, 6, 6, 122, 6, 4, kGold);
    strokeLine(img, 6, 114, 122, 114, 4, rgb(40, 30, 20));
    // At 0.82 the design is about 105 wide; the offsets 12 and 6 centre it on the 128 x 120 canvas
    // to within 2 units.
    if (object > 0) paintObject(img, object, 12, 6, 0.82);
  }, false);
}

// ---- the panel, the hourglass, the menus, the encyclopedia ----

graphics::SpriteFrame roundButton(int w, const std::function<void(Image&, double c, double r)>& sign, Color face) {
  // The canvas is 4w wide, so 2w is its centre; 3 units are left free around the rim. sign is
  // called last, over the finished face, with that centre and radius, and it must draw the same on
  // both calls.
  return paintSprite(w, w, 4, [=](Image& img) {
    double c = w * 2.0, r = w * 2.0 - 3;
    fillEllipse(img, c, c, r, r, kDark);
    fillEllipse(img, c, c, r - 6, r - 6, face);
    strokeEllipse(img, c, c, r - 6, r - 6, 4, kGold);
    sign(img, c, r);
  }, false);
}

// sandTenths runs from 0, all the sand below, to 10, all above. Everything is symmetrical about x
// = 56 on a canvas of 112 x 160, with the neck at y = 80.
graphics::SpriteFrame hourglass(int sandTenths) {
  return paintSprite(28, 40, 4, [=](Image& img) {
    fillRect(img, 8, 4, 104, 16, rgb(120, 80, 40));
    fillRect(img, 8, 144, 104, 156, rgb(120, 80, 40));
    std::vector<double> glass = {20, 16, 92, 16, 60, 80, 92, 144, 20, 144, 52, 80};
    // The glass's opacity of 0.55 is just over the raw cut of 0.5; below it, the empty parts of
    // the glass would become holes.
    fillPolygon(img, glass, rgb(180, 200, 220), 0.55);
    double top = sandTenths / 10.0;
    // Sand left above, grown below.
    if (top > 0) {
      // The surface sinks towards the neck and narrows with it: full gives y = 20 and 36 to each
      // side, half full y = 50 and 20 to each side.
      double y = 80 - 60 * top;
      double half = 4 + 32 * top;
      fillPolygon(img, {56 - half, y, 56 + half, y, 58, 80, 54, 80}, rgb(230, 190, 100));
    }
    double bottom = 1 - top;
    // The pile's top edge rises and narrows as it grows: half the sand gives y = 117 and 15 to
    // each side, all of it a point at y = 92.
    if (bottom > 0) fillPolygon(img, {24, 142, 88, 142, 56 + 30 * (1 - bottom), 142 - 50 * bottom, 56 - 30 * (1 - bottom), 142 - 50 * bottom}, rgb(230, 190, 100));
    // The falling stream gets opacity 0 once nothing is left above.
    strokeLine(img, 56, 80, 56, 140, 2, rgb(230, 190, 100), top > 0 ? 1.0 : 0.0);
    // The outline comes after the sand, so it covers the sand's edges.
    strokeLine(img, 20, 16, 52, 80, 3, kDark);
    strokeLine(img, 92, 16, 60, 80, 3, kDark);
    strokeLine(img, 52, 80, 20, 144, 3, kDark);
    strokeLine(img, 60, 80, 92, 144, 3, kDark);
  }, false);
}

// Both states share one outline and differ only in colour, so lighting a bullet does not move it.
graphics::SpriteFrame menuBullet(bool lit) {
  return paintSprite(18, 12, 4, [=](Image& img) {
    fillPolygon(img, {4, 24, 36, 4, 68, 24, 36, 44}, lit ? kGold : rgb(120, 100, 70));
    fillEllipse(img, 36, 24, 8, 8, lit ? rgb(255, 250, 220) : rgb(60, 50, 40));
  }, false);
}

// x and y go into the frame's dx and dy once it is painted, since paintSprite takes no position.
graphics::SpriteFrame pageArrow(bool next, bool hovered, int x, int y) {
  graphics::SpriteFrame f = paintSprite(40, 28, 4, [=](Image& img) {
    fillRect(img, 2, 2, 158, 110, kDark);
    fillRect(img, 8, 8, 152, 104, hovered ? rgb(120, 90, 40) : rgb(70, 56, 40));
    // s mirrors the arrow about the canvas middle, 80: the tip is at 124 for next and at 36 for
    // back.
    double s = next ? 1 : -1, c = 80;
    fillPolygon(img, {c + s * 44, 56, c - s * 16, 20, c - s * 16, 44, c - s * 48, 44, c - s * 48, 68, c - s * 16, 68, c - s * 16, 92},
                hovered ? rgb(255, 230, 150) : kGold);
  }, false);
  f.dx = int16_t(x);
  f.dy = int16_t(y);
  return f;
}

// Uses the size and border of pageArrow so that the three buttons match; there is no hovered
// version.
graphics::SpriteFrame indexButton(int x, int y) {
  graphics::SpriteFrame f = paintSprite(40, 28, 4, [](Image& img) {
    fillRect(img, 2, 2, 158, 110, kDark);
    fillRect(img, 8, 8, 152, 104, rgb(70, 56, 40));
    for (int i = 0; i < 4; ++i) {
      fillRect(img, 30, 22 + 20 * i, 46, 32 + 20 * i, kGold);
      fillRect(img, 56, 24 + 20 * i, 130, 30 + 20 * i, kGold);
    }
  }, false);
  f.dx = int16_t(x);
  f.dy = int16_t(y);
  return f;
}

// White at an opacity of 0.01 is far below the raw cut, so all 16 pixels are stored as 0: a frame
// with a size that shows nothing.
graphics::SpriteFrame blank() {
  return paintSprite(4, 4, 1, [](Image& img) { fillRect(img, 0, 0, 4, 4, rgb(255, 255, 255), 0.01); }, false);
}

}  // namespace

// A frame's position in the list is its identity, so frames must not be moved or inserted. The
// assignments together fill all of 0 to 210; a number without a picture of its own gets blank() or
// an empty slot, which keeps the later ones in place.
std::vector<uint8_t> interfaceSprites() {
  std::vector<graphics::SpriteFrame> f(211);
  for (int i = 0; i < 8; ++i) f[size_t(i)] = turnArrow(i);  // top, then clockwise
  for (int k = 8; k <= 12; ++k) f[size_t(k)] = zonePointer(k);
  f[13] = arrowPointer();
  f[14] = blank();
  f[15] = slot(0);
  auto eye = [](bool lit) {
    // lit is captured by value because this painter is still used after eye has returned.
    return [lit](Image& img, double c, double) {
      Color s = lit ? kGold : rgb(100, 90, 80);
      fillPolygon(img, {c - 26, c, c, c - 14, c + 26, c, c, c + 14}, s);
      fillEllipse(img, c, c, 7, 7, kDark);
    };
  };
  f[16] = roundButton(20, eye(false), rgb(70, 60, 50));
  f[17] = roundButton(20, eye(true), rgb(110, 80, 40));
  f[18] = roundButton(20, [](Image& img, double c, double) {
    fillRect(img, c - 18, c - 14, c + 18, c + 14, rgb(230, 210, 160));
    for (int i = 0; i < 3; ++i) fillRect(img, c - 12, c - 8 + 8 * i, c + 12, c - 5 + 8 * i, kDark);
  }, rgb(110, 80, 40));
  // A turning arrow: a ring whose upper left part is painted over, then a head at the gap. The
  // covering rectangle must have the button's face colour, or it would show.
  f[19] = roundButton(24, [](Image& img, double c, double) {
    strokeEllipse(img, c, c + 4, 22, 20, 7, kGold);
    fillRect(img, c - 30, c - 30, c + 2, c + 2, rgb(110, 80, 40));
    fillPolygon(img, {c - 26, c - 20, c + 2, c - 38, c + 2, c - 2}, kGold);
  }, rgb(110, 80, 40));
  f[20] = blank();
  f[21] = blank();
  // Frames 22 to 32 run from an empty upper half to a full one.
  for (int k = 1; k <= 11; ++k) f[size_t(21 + k)] = hourglass(k - 1);
  for (int o = 1; o <= 56; ++o) {
    // The look table ends at object 29, so objects 30 to 56 share look 0: a gold disc as pointers,
    // an empty slot in the panel.
    int look = o < 30 ? o : 0;
    // Three runs of frames, 57 apart, indexed by object: object 5 has frame 37 when held, 94 when
    // matched and 151 as a slot.
    f[size_t(32 + o)] = heldObject(look, false);
    f[size_t(89 + o)] = heldObject(look, true);
    f[size_t(146 + o)] = slot(look);
  }
  // Frames 89 and 146 are the places of object 0 in the matched and slot runs, which the loop from
  // 1 leaves out.
  f[89] = blank();
  f[146] = slot(0);
  f[203] = slot(0);
  f[204] = menuBullet(false);
  f[205] = menuBullet(true);
  // In each pair of arrows the hovered one comes first, the reverse of the menu bullets, where the
  // unlit one does.
  f[206] = pageArrow(false, true, 486, 446);
  f[207] = pageArrow(false, false, 486, 446);
  f[208] = pageArrow(true, true, 536, 446);
  f[209] = pageArrow(true, false, 536, 446);
  f[210] = indexButton(590, 446);
  return graphics::writeSpriteFile(f, false);
}

// Adds the interface and Senet sprites, then lets addCharacters add to the same files. It reports
// no errors: the text argument is ignored and the result is true.
bool makeSprites(GameFiles& files, std::string&) {
  files.add("SPRITE/interfac.SPR", interfaceSprites());
  files.add("SPRITE/Senet.SPR", senetSprites());
  addCharacters(files);
  return true;
}

}  // namespace demo
