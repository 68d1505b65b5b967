// The panorama places: the court, the hall and the quay rendered from the world, coded as
// panorama files, and the sprites pasted into them (the objects to take, the lamp's light).
#include <algorithm>

#include "demo/parts.h"
#include "demo/world.h"
#include "graphics/sprite_file.h"
#include "video/hnm_writer.h"

namespace demo {

namespace {

constexpr int kSamples = 2;
constexpr int kQuality = 80;

// 16-bit pixels in buffer order; pixel (column x, row t from the top).
struct Pano {
  std::vector<uint16_t> px;
  uint16_t at(int x, int t) const { return px[size_t(767 - t) * 2048 + x]; }
};

Pano render(const WorldOptions& o, Spot spot, const ZoneRect* only = nullptr) {
  Scene s = buildWorld(o);
  Image img = only ? renderPanorama(s, eyeAt(spot), kSamples, only->left, only->left + only->width + 1,
                                    767 - (only->top + only->height), 768 - only->top)
                   : renderPanorama(s, eyeAt(spot), kSamples);
  return {toRgb565(img)};
}

bool differs(uint16_t a, uint16_t b) {
  int dr = std::abs((a >> 11) - (b >> 11)), dg = std::abs(((a >> 5) & 63) - ((b >> 5) & 63)), db = std::abs((a & 31) - (b & 31));
  return dr > 1 || dg > 2 || db > 1;
}

// The smallest rectangle within r that holds every pixel where the two pictures differ.
ZoneRect differenceBounds(const Pano& a, const Pano& b, const ZoneRect& r) {
  int x0 = 2048, x1 = -1, t0 = 768, t1 = -1;
  for (int t = r.top; t <= r.top + r.height; ++t)
    for (int x = r.left; x <= r.left + r.width; ++x)
      if (differs(a.at(x, t), b.at(x, t))) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        t0 = std::min(t0, t);
        t1 = std::max(t1, t);
      }
  if (x1 < 0) return {r.top, r.left, 0, 0};
  return {t0, x0, t1 - t0, x1 - x0};
}

// A run-length frame of `with` over the rectangle, placed by its header at the rectangle's
// corner; with `whole` every pixel is drawn, otherwise only those that differ from the base.
graphics::SpriteFrame spriteOf(const Pano& base, const Pano& with, const ZoneRect& r, bool whole) {
  graphics::SpriteFrame f;
  f.width = r.width + 1;
  f.height = r.height + 1;
  f.header = true;
  f.dx = int16_t(r.left);
  f.dy = int16_t(r.top);
  for (int t = r.top; t <= r.top + r.height; ++t)
    for (int x = r.left; x <= r.left + r.width; ++x) {
      uint16_t p = with.at(x, t);
      f.pixels.push_back(p);
      f.opaque.push_back(whole || differs(p, base.at(x, t)) ? 1 : 0);
    }
  return f;
}

ZoneRect grown(ZoneRect r, int by) {
  r.left = std::max(0, r.left - by);
  r.top = std::max(0, r.top - by);
  r.width = std::min(2047 - r.left, r.width + 2 * by);
  r.height = std::min(767 - r.top, r.height + 2 * by);
  return r;
}

void addPanorama(GameFiles& files, const std::string& name, const Pano& p) {
  files.add("WARP/" + name + "_24.hnm", video::writePanoramaFile(p.px.data(), kQuality));
}

// An object lying in the place: its sprite is the difference its presence makes.
graphics::SpriteFrame objectSprite(const Pano& base, WorldOptions with, Spot spot, const char* mark) {
  Landmark m = landmark(mark);
  ZoneRect r = grown(panoramaRect(eyeAt(spot), m.lo, m.hi, 0), 24);
  Pano p = render(with, spot, &r);
  return spriteOf(base, p, grown(differenceBounds(base, p, r), 1), false);
}

}  // namespace

bool makePanoramas(GameFiles& files, std::string&) {
  Pano court = render({}, Spot::Court);
  addPanorama(files, "COUR", court);

  Pano hall = render({}, Spot::Hall);
  addPanorama(files, "SALLE", hall);
  // The hall's sprites: four flickers of the lit lamp over the sanctuary's end, then the papyrus.
  std::vector<graphics::SpriteFrame> hallSprites;
  Landmark lamp = landmark("lampStand");
  ZoneRect around = grown(panoramaRect(eyeAt(Spot::Hall), lamp.lo + Vec{-5, 0, -1.5}, lamp.hi + Vec{5, 3, 5}, 0), 8);
  std::vector<Pano> lit;
  ZoneRect bounds{0, 0, 0, 0};
  for (int phase = 0; phase < 4; ++phase) {
    WorldOptions o;
    o.hallLampLit = true;
    o.flamePhase = phase;
    lit.push_back(render(o, Spot::Hall, &around));
    ZoneRect b = differenceBounds(hall, lit.back(), around);
    if (phase == 0) bounds = b;
    int x1 = std::max(bounds.left + bounds.width, b.left + b.width), t1 = std::max(bounds.top + bounds.height, b.top + b.height);
    bounds.left = std::min(bounds.left, b.left);
    bounds.top = std::min(bounds.top, b.top);
    bounds.width = x1 - bounds.left;
    bounds.height = t1 - bounds.top;
  }
  for (const Pano& p : lit) hallSprites.push_back(spriteOf(hall, p, bounds, true));
  WorldOptions papyrus;
  papyrus.papyrusOnTable = true;
  hallSprites.push_back(objectSprite(hall, papyrus, Spot::Hall, "papyrus"));
  files.add("SPRITE/level1/SALLE.SPR", graphics::writeSpriteFile(hallSprites, true));

  Pano quay = render({}, Spot::Quay);
  addPanorama(files, "QUAI", quay);
  WorldOptions lampOn, towOn;
  lampOn.lampOnAltar = true;
  towOn.towInBoat = true;
  files.add("SPRITE/level1/QUAI.SPR", graphics::writeSpriteFile({objectSprite(quay, lampOn, Spot::Quay, "lamp"),
                                                                 objectSprite(quay, towOn, Spot::Quay, "tow")},
                                                                true));
  return true;
}

}  // namespace demo
