// The demo's world: geometry, materials and sky of the courtyard, the hall, the path and the quay.
#include "demo/world.h"

#include <algorithm>
#include <map>

#include "demo/dmath.h"

namespace demo {

namespace {

// ---- surface patterns ----

Color tint(Color c, double k) { return c * k; }

// Stone courses: joints every w x h (rows offset by half a block), per-block colour, grain.
Color blocks(double u, double v, double w, double h, Color base, uint32_t seed) {
  // Rows and columns come from floor, so fu and fv stay in 0 to 1 for negative coordinates too.
  // Odd rows shift by half a block: with w = 1.25 and h = 0.62, the point (1.0, 1.0) falls in row
  // 1, shifted = 0.8 + 0.5 = 1.3, so column 1 with fu = 0.3.
  double row = dfloor(v / h);
  double shifted = u / w + (int64_t(row) & 1 ? 0.5 : 0);
  double col = dfloor(shifted);
  double fu = shifted - col, fv = v / h - row;
  // The distance to the nearest block edge, scaled back by w and h to the units of u and v, so
  // upright and level joints come out equally wide whatever the block's proportions.
  double joint = std::min(std::min(fu, 1 - fu) * w, std::min(fv, 1 - fv) * h);
  double k = 0.86 + 0.22 * hashUnit(int32_t(col), int32_t(row), seed);
  k *= 0.9 + 0.2 * fbm(u * 3.1, v * 3.3, 3, seed + 7);
  // The factor starts at 0.55 on the edge itself and reaches exactly 1 at 0.018, so the joint
  // blends into the block without a step.
  if (joint < 0.018) k *= 0.55 + 0.45 * (joint / 0.018);
  return tint(base, k);
}

// A carved sign in a cell of w x h: a few strokes picked by the cell's hash; 0 outside strokes.
double glyph(double u, double v, double w, double h, uint32_t seed) {
  int32_t cx = int32_t(dfloor(u / w)), cy = int32_t(dfloor(v / h));
  // x and y run from 0 to 1 inside the cell, so the strokes below stretch with it: a cell that
  // isn't square gives signs of the same proportions as itself.
  double x = u / w - cx, y = v / h - cy;
  uint32_t k = hash2(cx, cy, seed);
  double d = 1e9, s = 0.07;
  switch (k % 7) {
    // Taking the absolute value of distance minus radius turns a disc into a ring outline; the
    // bird and the ankh use the same trick.
    case 0: d = std::abs(dsqrt((x - 0.5) * (x - 0.5) + (y - 0.55) * (y - 0.55)) - 0.22); break;
    case 1: d = std::min(segmentDistance(x, y, 0.5, 0.15, 0.5, 0.85), segmentDistance(x, y, 0.3, 0.75, 0.7, 0.75)); break;
    case 2:  // water
      d = std::min(segmentDistance(x, y, 0.15, 0.5, 0.35, 0.35), segmentDistance(x, y, 0.35, 0.35, 0.55, 0.5));
      d = std::min(d, segmentDistance(x, y, 0.55, 0.5, 0.75, 0.35));
      d = std::min(d, segmentDistance(x, y, 0.75, 0.35, 0.9, 0.5));
      break;
    case 3:  // a bird: body, head, legs
      d = std::abs(dsqrt((x - 0.45) * (x - 0.45) / 1.6 + (y - 0.5) * (y - 0.5)) - 0.16);
      d = std::min(d, std::abs(dsqrt((x - 0.68) * (x - 0.68) + (y - 0.72) * (y - 0.72)) - 0.07));
      d = std::min(d, segmentDistance(x, y, 0.45, 0.35, 0.4, 0.12));
      break;
    case 4: d = std::min(segmentDistance(x, y, 0.2, 0.2, 0.8, 0.2), segmentDistance(x, y, 0.2, 0.8, 0.8, 0.8)); break;
    case 5:  // an ankh
      d = std::abs(dsqrt((x - 0.5) * (x - 0.5) / 0.6 + (y - 0.72) * (y - 0.72)) - 0.12);
      d = std::min(d, segmentDistance(x, y, 0.5, 0.6, 0.5, 0.12));
      d = std::min(d, segmentDistance(x, y, 0.3, 0.55, 0.7, 0.55));
      break;
    default: d = std::min(segmentDistance(x, y, 0.2, 0.3, 0.8, 0.7), segmentDistance(x, y, 0.2, 0.7, 0.8, 0.3)); break;
  }
  // Inside a stroke the result runs from 1 on its centre line to just above 0.5 at its border (d =
  // 0.035 gives 0.75), so callers can test for a stroke with g > 0 and use g as the carving's
  // depth.
  return d < s ? 1 - d / s * 0.5 : 0;
}

const Color kSandstone = rgb(214, 184, 138);
const Color kDarkStone = rgb(150, 128, 100);
const Color kPaintBlue = rgb(40, 90, 150);
const Color kPaintRed = rgb(160, 60, 40);
const Color kPaintYellow = rgb(220, 170, 60);
const Color kPaintGreen = rgb(60, 130, 90);

// Frieze bands painted on walls between y0 and y1: stripes of the four colours.
Color frieze(double u, double v, Color base) {
  // Stripes are 0.3 wide. The index goes through an unsigned cast before hashing, so stripes at
  // negative u still give a valid index from 0 to 3. The dark edges take 8% on each side of a
  // stripe, 0.024.
  int32_t stripe = int32_t(dfloor(u / 0.3));
  static const Color paints[4] = {kPaintBlue, kPaintRed, kPaintYellow, kPaintGreen};
  Color p = paints[hash32(uint32_t(stripe) * 7 + 3) % 4];
  double edge = fract(u / 0.3);
  if (edge < 0.08 || edge > 0.92) p = rgb(30, 25, 20);
  return lerp(base, p, 0.75 * (0.85 + 0.15 * valueNoise(u * 9, v * 9, 5)));
}

// Walls: courses of blocks, a carved band of signs, a painted frieze under the top.
Color wallPattern(const Hit& h, double top, uint32_t seed) {
  // u must run along the face: a wall facing x is measured by z, the others by x. Otherwise u
  // would be constant over the east and west walls and the pattern would smear into level lines.
  double u = std::abs(h.n.x) > 0.5 ? h.p.z : h.p.x, v = h.p.y;
  if (h.n.y > 0.5) return blocks(h.p.x, h.p.z, 1.1, 0.7, kSandstone, seed);
  Color c = blocks(u, v, 1.25, 0.62, kSandstone, seed);
  // The bands hang from top while the signs start at a fixed 1.4. For the court, top = 7 puts the
  // frieze at 5.7 to 6.5, a dark line up to 6.5 + 0.15 and the signs between 1.4 and 5.4; a higher
  // wall gets more rows of signs.
  if (v > top - 1.3 && v < top - 0.5) return frieze(u, v, c);
  if (v > top - 0.5 && v < top - 0.35) return tint(c, 0.5);
  if (v > 1.4 && v < top - 1.6) {
    double g = glyph(u, v, 0.42, 0.5, seed + 11);
    if (g > 0) return tint(c, 1 - 0.3 * g);
  }
  return c;
}

Color pillarPattern(const Hit& h, double radius) {
  double angle = datan2(h.local.x, h.local.z);
  // Angle times radius is the length of the arc, so signs keep their size on the curved face
  // instead of widening with the pillar.
  double u = angle * radius, v = h.local.y;
  if (std::abs(h.n.y) > 0.5) return tint(kSandstone, 0.9);
  // With a block width of 10 and u scaled by 0.3, a whole turn covers only a small part of one
  // block. Odd courses thus show no upright joint and even ones a single joint at angle 0, as in a
  // pillar built of drums. The tag changes the seed, so pillars differ.
  Color c = blocks(u * 0.3, v, 10, 0.75, kSandstone, 31 + uint32_t(h.tag));
  // A column of signs on the face, painted rings under the capital.
  double g = glyph(u, v, 0.34, 0.4, 41 + uint32_t(h.tag));
  // The limit of 2.2 on the angle keeps signs off the back of the pillar, where the angle jumps
  // between pi and -pi and would cut a sign in two.
  if (g > 0 && v > 1.0 && v < 4.0 && std::abs(angle) < 2.2) c = tint(c, 1 - 0.4 * g);
  return c;
}

Color capitalPattern(const Hit& h, double radius) {
  double angle = datan2(h.local.x, h.local.z);
  double u = angle * radius;
  if (std::abs(h.n.y) > 0.5) return tint(kSandstone, 0.85);
  double rib = fract(u / 0.22);
  Color c = h.local.y > 0.9 ? kPaintBlue : h.local.y > 0.45 ? kPaintGreen : kPaintYellow;
  c = lerp(kSandstone, c, 0.7);
  if (rib < 0.12) c = tint(c, 0.6);
  return tint(c, 0.9 + 0.1 * valueNoise(u * 8, h.local.y * 8, 3));
}

Color paving(double x, double z) { return blocks(x, z, 1.3, 1.3, rgb(196, 176, 142), 17); }

Color sand(double x, double z) {
  double ripple = 0.5 + 0.5 * dsin(x * 1.7 + 2 * fbm(x * 0.2, z * 0.2, 3, 9) * 6);
  double k = 0.85 + 0.1 * ripple + 0.1 * fbm(x * 0.6, z * 0.6, 4, 12);
  return tint(rgb(206, 170, 118), k);
}

Color wood(const Hit& h) {
  double grain = dsin((h.p.x + h.p.z) * 9 + 5 * fbm(h.p.x * 2, h.p.y * 6, 3, 21));
  return tint(rgb(120, 76, 42), 0.8 + 0.15 * grain);
}

// ---- the night sky ----

const Vec kMoon = normalise(Vec{0.55, 0.62, 0.56});

double hillElevation(double theta, uint32_t seed, double base, double height) {
  return base + height * fbm(theta * 3.0, 0.5, 3, seed);
}

// d must be of unit length: d.y serves as the sine of the elevation, and the product with kMoon as
// a cosine. theta is 0 towards +z and positive towards +x. Layers are painted from far to near, so
// their order decides what hides what.
Color nightSky(Vec d, bool daylight) {
  double e = d.y;
  double theta = datan2(d.x, d.z);
  if (daylight) {
    // The square root makes the colour change fastest near the horizon: at e = 0.25 the blend is
    // already 0.65. Directions below the horizon are held at 0 and take the horizon's colour.
    Color c = lerp(rgb(222, 214, 190), rgb(70, 130, 200), clamp01(dsqrt(std::max(e, 0.0)) * 1.3));
    double hill = hillElevation(theta, 5, 0.01, 0.05);
    if (e < hill && e > -0.05) c = lerp(rgb(190, 150, 110), rgb(215, 190, 160), clamp01(e / hill));
    return c;
  }
  Color zenith = rgb(8, 14, 38), horizon = rgb(44, 58, 96);
  Color c = lerp(horizon, zenith, clamp01(dsqrt(std::max(e, 0.0)) * 1.15));
  // Stars: one per cell of a grid over the sphere, where the cell's hash lets it shine.
  if (e > 0.02) {
    double su = (theta + kPi) * 180, sv = e * 360;
    int32_t cu = int32_t(dfloor(su)), cv = int32_t(dfloor(sv));
    uint32_t h = hash2(cu, cv, 99);
    // The lowest byte lights 36 cells in 256, about one in seven. The three higher bytes then give
    // the star's two offsets and its brightness, so these don't depend on the bits that chose it.
    if ((h & 0xFF) < 36) {
      // The centre stays between 0.2 and 0.8 of the cell and the star's radius is 0.18, so a star
      // never reaches over its cell's border. That is why looking at the one cell holding the
      // direction is enough; a larger radius would show cut stars.
      double px = cu + 0.2 + 0.6 * ((h >> 8) & 0xFF) / 255.0, py = cv + 0.2 + 0.6 * ((h >> 16) & 0xFF) / 255.0;
      double dist = dsqrt((su - px) * (su - px) + (sv - py) * (sv - py));
      double bright = 0.3 + 0.7 * ((h >> 24) & 0xFF) / 255.0;
      c = c + rgb(230, 235, 255) * (bright * clamp01(1 - dist / 0.18) * clamp01(e * 8));
    }
    // A faint band of the Milky Way.
    double band = std::abs(d.x * 0.3 + d.y * 0.5 - d.z * 0.81);
    c = c + rgb(40, 44, 60) * (clamp01(1 - band / 0.25) * (0.4 + 0.6 * fbm(theta * 8, e * 8, 4, 51)));
  }
  // The moon, its halo, and its face.
  double m = dot(d, kMoon);
  // For small angles 2 * (1 - cos) is the angle squared, so the root gives radians close to the
  // moon without an arc cosine. The max guards against a dot product that rounding pushes just
  // above 1.
  double ang = dsqrt(std::max(0.0, 2 * (1 - m)));
  if (ang < 0.035) {
    double mottle = 0.85 + 0.15 * fbm(d.x * 90, d.y * 90 + d.z * 40, 4, 61);
    // The rim is softened over the last 0.004 of the disc's 0.035: at 0.033 the moon and the sky
    // behind it weigh half each.
    c = lerp(c, rgb(250, 244, 225) * mottle, clamp01((0.035 - ang) / 0.004));
  }
  c = c + rgb(70, 80, 110) * (0.6 * dexp(-ang * 9));
  // Thin clouds low over the horizon.
  if (e > 0 && e < 0.3) {
    double cloud = smooth(0.55, 0.8, fbm(theta * 4, e * 14, 3, 71)) * (1 - e / 0.3);
    c = lerp(c, rgb(60, 66, 92), cloud * 0.5);
  }
  // Far hills beyond the river (west) and the desert plateau (east).
  double hill = theta < 0 ? hillElevation(theta, 5, 0.012, 0.05) : hillElevation(theta, 8, 0.008, 0.025);
  // The hills come last because they must cover stars, halo and clouds. Below the horizon e / hill
  // is negative and clamps to 0, which leaves the hill's darkest colour down to e = -0.2.
  if (e < hill && e > -0.2) c = lerp(rgb(14, 16, 30), rgb(30, 34, 56), clamp01(e / hill));
  return c;
}

// ---- geometry ----

struct Box {
  Vec lo, hi;
};

// The court: x and z in [-12, 12]; the pylon on the south side (z = -12 to -14) with the gate
// into the hall; an opening in the west wall to the path; a small door in the east wall.
const double kWallTop = 7.0;
const double kPylonTop = 13.0;
const Box kPylonLeft{{-13, 0, -14.5}, {-2.2, kPylonTop, -12}}, kPylonRight{{2.2, 0, -14.5}, {13, kPylonTop, -12}};
const Box kLintel{{-2.2, 6.2, -14.5}, {2.2, kPylonTop, -12}};
// buildWorld doesn't read this box: it writes the gap in the west wall as plain numbers, as it
// does for the east door, the hall gate and the niche door. Moving one of these openings means
// changing both places, or its landmark no longer matches the wall.
const Box kWestOpening{{-12.8, 0, -2}, {-12, 5, 2}};
const Box kEastDoor{{12, 0, -1}, {12.8, 3.2, 1}};
const Box kRelief{{-5, 1.5, 12}, {5, 6, 12.2}};
const Box kStele{{-5.4, 0, -6.6}, {-4.4, 2.3, -6.2}};
const Box kSenetTable{{6.1, 0, -4.3}, {7.1, 0.75, -3.3}};
// A point on the ground. The figure and its landmark are both offset from it, so moving this
// constant moves both together; the brazier's point below also places its light.
const Vec kKeeper{6.2, 0, -6.0};
const Vec kBrazier{3.6, 0, -7.0};

// The hall: x in [-10, 10], z in [-30, -14.5]; roof at 8 m with slits; the sanctuary door in
// the south wall; the lamp stand beside it; an offering table between the pillars.
const double kHallRoof = 8.0;
const Box kHallGate{{-2.2, 0, -14.6}, {2.2, 6.2, -14.4}};
const Box kNicheDoor{{-1.1, 0, -30.2}, {1.1, 3.0, -29.8}};
const Vec kLampStand{-2.2, 0, -28.6};
const Box kOfferingTable{{-2.2, 0, -21.6}, {-1.2, 0.9, -20.6}};
const Box kPainting{{9.8, 1.5, -21}, {10, 5, -16}};

// The path west to the quay; the quay's edge at x = -62; the river beyond.
const double kQuayEdge = -62;
const Box kAltar{{-56.9, 0, -3.0}, {-56.1, 0.9, -2.2}};
const Box kBoat{{-64.6, -1.0, 1.0}, {-63.0, -0.2, 6.0}};
const Box kQuayPath{{-50, 0, -2}, {-40, 2.5, 2}};
const Box kQuayNorth{{-58, 0, 9}, {-54, 2.5, 11}};

bool inCourt(double x, double z) { return x > -12 && x < 12 && z > -12 && z < 12; }
bool inHall(double x, double z) { return x > -10 && x < 10 && z > -30 && z < -14; }
bool onPath(double x, double z) { return x > -56 && x < -12 && z > -2.2 && z < 2.2; }
bool onQuay(double x, double z) { return x > kQuayEdge && x < -52 && z > -12 && z < 12; }

Part boxPart(const Box& b, int m, int tag = 0) { return box(b.lo, b.hi, m, tag); }

void addPillar(Scene& s, double x, double z, double radius, double height, int shaft, int capital, int abacus,
               int tag) {
  // The pieces are stacked so that each one's upper height is where the next begins: for height 6
  // they meet at 0.25, 4.4 and 5.65. The capital is therefore 1.25 high on every pillar, and only
  // the shaft grows with the height.
  s.add({cylinder({x, 0, z}, radius * 1.18, 0.25, shaft, tag), cylinder({x, 0.25, z}, radius, height - 1.6, shaft, tag),
         cylinder({x, height - 1.6, z}, radius * 1.3, height - 0.35, capital, tag),
         box({x - radius * 1.25, height - 0.35, z - radius * 1.25}, {x + radius * 1.25, height, z + radius * 1.25},
             abacus, tag)});
}

// A palm: trunk and a crown of leaves as flattened balls.
void addPalm(Scene& s, double x, double z, double height, int trunk, int leaves) {
  std::vector<Part> parts = {cylinder({x, 0, z}, 0.2, height, trunk)};
  for (int i = 0; i < 6; ++i) {
    double a = i * kTwoPi / 6;
    // Neighbouring balls have centres 1.1 apart and radii of 0.75, so the six overlap into a
    // closed ring around the trunk's top.
    parts.push_back(sphere({x + 1.1 * dcos(a), height - 0.3, z + 1.1 * dsin(a)}, 0.75, leaves));
  }
  parts.push_back(sphere({x, height + 0.1, z}, 0.7, leaves));
  s.add(parts);
}

}  // namespace

std::string ZoneRect::text() const {
  return std::to_string(top) + "-" + std::to_string(left) + "-" + std::to_string(height) + "-" + std::to_string(width);
}

Vec eyeAt(Spot spot) {
  switch (spot) {
    case Spot::Court: return {0, 1.65, 0};
    case Spot::Hall: return {1.2, 1.65, -16.8};
    default: return {-57.5, 1.65, 0.5};
  }
}

// Columns grow as the yaw falls, 2048 to a full turn: column 1024 gives pi and column 512 gives
// three quarters of a turn. Column 0 gives 2 pi rather than 0, which is the same direction.
double yawForColumn(double column) { return (2048 - column) * kTwoPi / 2048; }

ZoneRect panoramaRect(Vec eye, Vec lo, Vec hi, int margin) {
  Vec centre = (lo + hi) * 0.5;
  // The centre's column is the reference that tells on which side of the seam each corner belongs;
  // the corners must lie within half a turn of it.
  double mid = panoramaColumn(centre - eye);
  double c0 = 1e9, c1 = -1e9, r0 = 1e9, r1 = -1e9;
  for (int i = 0; i < 8; ++i) {
    Vec p = {i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
    double c = panoramaColumn(p - eye);
    // Brings a corner next to the centre when the box crosses column 0. With mid = 2040, a corner
    // at column 5 becomes 2053, so the minimum and maximum span the box and not the rest of the
    // panorama. The clamps after the loop then cut off what lies past the seam.
    if (c - mid > 1024) c -= 2048;
    if (mid - c > 1024) c += 2048;
    c0 = std::min(c0, c);
    c1 = std::max(c1, c);
    double r = panoramaRowFromTop(p - eye);
    r0 = std::min(r0, r);
    r1 = std::max(r1, r);
  }
  if (c0 < 0) c0 = 0;
  if (c1 > 2047) c1 = 2047;
  ZoneRect z;
  z.left = std::max(0, int(c0) - margin);
  z.top = std::max(0, int(r0) - margin);
  // The width is taken from the left edge already clamped, so left must be set first. With c0 =
  // 100.7, c1 = 200.2 and a margin of 4, left is 96, the right edge 204 and the width 108.
  z.width = std::min(2047, int(c1) + margin) - z.left;
  z.height = std::min(767, int(r1) + margin) - z.top;
  return z;
}

Landmark landmark(const std::string& name) {
  // Boxes built from the constants follow the geometry, but those written as numbers (papyrus,
  // tow, river) must be changed by hand along with buildWorld. The altar's top is lowered by 0.2
  // to 0.7 so that its box ends below the lamp's, which starts at 0.9.
  static const std::map<std::string, Landmark> marks = {
      {"gate", {{-2.2, 0, -12.2}, {2.2, 6.2, -12}}},
      {"westOpening", {kWestOpening.lo, kWestOpening.hi}},
      {"eastDoor", {kEastDoor.lo, kEastDoor.hi}},
      {"relief", {kRelief.lo, kRelief.hi}},
      {"stele", {kStele.lo, kStele.hi}},
      {"senetTable", {kSenetTable.lo, kSenetTable.hi}},
      {"keeper", {kKeeper + Vec{-0.45, 0, -0.45}, kKeeper + Vec{0.45, 1.5, 0.45}}},
      {"brazier", {kBrazier + Vec{-0.45, 0, -0.45}, kBrazier + Vec{0.45, 1.4, 0.45}}},
      {"hallGate", {kHallGate.lo, kHallGate.hi}},
      {"niche", {kNicheDoor.lo, kNicheDoor.hi}},
      {"lampStand", {kLampStand + Vec{-0.35, 0, -0.35}, kLampStand + Vec{0.35, 1.55, 0.35}}},
      {"offeringTable", {kOfferingTable.lo, kOfferingTable.hi + Vec{0, 0.2, 0}}},
      {"papyrus", {Vec{-2.0, 0.9, -21.3}, Vec{-1.4, 1.08, -20.9}}},
      {"painting", {kPainting.lo, kPainting.hi}},
      {"quayPath", {kQuayPath.lo, kQuayPath.hi}},
      {"quayNorth", {kQuayNorth.lo, kQuayNorth.hi}},
      {"altar", {kAltar.lo, kAltar.hi - Vec{0, 0.2, 0}}},
      {"lamp", {kAltar.lo + Vec{0.1, 0.9, 0.1}, kAltar.hi + Vec{-0.1, 0.25, -0.1}}},
      {"boat", {kBoat.lo, Vec{kBoat.hi.x, kBoat.hi.y, 3.4}}},
      {"tow", {Vec{-64.3, -0.45, 4.5}, Vec{-63.3, 0.1, 5.4}}},
      {"river", {Vec{-120, -1, -14}, Vec{-76, -0.9, 14}}},
  };
  auto it = marks.find(name);
  // An unknown name gives a default Landmark and no error, so a misspelt name shows only in what
  // the caller makes of it.
  return it == marks.end() ? Landmark{} : it->second;
}

// Materials are registered first, since the parts refer to them by the numbers returned. The
// options add or leave out parts and change lights and sky, but move no fixed part, so two scenes
// built with one object's option changed line up exactly.
Scene buildWorld(const WorldOptions& o) {
  Scene s;
  const bool day = o.daylight;
  int wall = s.material([](const Hit& h) { return wallPattern(h, kWallTop, 3); });
  int pylon = s.material([](const Hit& h) {
    // The towers and the lintel share this material and are measured in world coordinates, so
    // courses, signs and frieze run on across all three boxes.
    if (h.n.z < -0.5 || h.n.z > 0.5) {
      // Great figures carved on the pylon's face: two tall signs, lighter frames.
      double u = h.p.x, v = h.p.y;
      Color c = blocks(u, v, 1.4, 0.7, kSandstone, 5);
      if (v > 11 && v < 12.2) return frieze(u, v, c);
      double g = glyph(u, v, 0.55, 0.65, 19);
      if (g > 0 && v > 1.5 && v < 10.5) c = tint(c, 1 - 0.35 * g);
      return c;
    }
    return blocks(h.p.z, h.p.y, 1.4, 0.7, kSandstone, 5);
  });
  int hallWall = s.material([](const Hit& h) { return wallPattern(h, kHallRoof, 13); });
  int floorStone = s.material([](const Hit& h) {
    double x = h.p.x, z = h.p.z;
    if (inCourt(x, z) || inHall(x, z) || onQuay(x, z)) {
      Color c = paving(x, z);
      if (inCourt(x, z) && std::abs(x) < 1.6) c = tint(c, 1.08);  // the processional way
      return c;
    }
    // Tested after the quay because the two overlap from x = -56 to -52, where the quay's paving
    // wins. Scaling the coordinates by 0.8 makes the path's slabs larger, 1.3 / 0.8 = 1.625.
    if (onPath(x, z)) return paving(x * 0.8, z * 0.8);
    return sand(x, z);
  });
  int water = s.material([](const Hit& h) { return tint(rgb(14, 30, 44), 0.8 + 0.2 * valueNoise(h.p.x, h.p.z, 4)); });
  int shaft = s.material([](const Hit& h) { return pillarPattern(h, 0.7); });
  int hallShaft = s.material([](const Hit& h) { return pillarPattern(h, 0.95); });
  int capital = s.material([](const Hit& h) { return capitalPattern(h, 0.9); });
  int abacus = s.material([](const Hit&) { return tint(kSandstone, 0.9); });
  int roof = s.material([](const Hit& h) {
    if (h.n.y < -0.5) {
      // Ceilings painted blue with yellow stars.
      double u = h.p.x / 0.7, v = h.p.z / 0.7;
      double fu = fract(u) - 0.5, fv = fract(v) - 0.5;
      // The smaller of two stretched diamonds makes a star with four points. Along an axis it
      // reaches 0.25 of a cell, but on the diagonal only 0.05: fu = 0.2, fv = 0.01 gives 0.24 and
      // is inside, while 0.06 for both gives 0.3 and is outside.
      double star = std::min(std::abs(fu) + 4 * std::abs(fv), 4 * std::abs(fu) + std::abs(fv));
      Color c = tint(rgb(30, 50, 110), 0.85 + 0.15 * valueNoise(u, v, 8));
      return star < 0.25 ? rgb(220, 180, 70) : c;
    }
    return blocks(h.p.x, h.p.y + h.p.z, 1.3, 0.6, kSandstone, 23);
  });
  int steleStone = s.material([](const Hit& h) {
    Color c = blocks(h.p.x + h.p.z, h.p.y, 3, 3, kDarkStone, 29);
    double g = glyph(h.p.x * 1.6 + h.p.z, h.p.y * 1.6, 0.32, 0.36, 33);
    // Other parts share this stone, but only the stele and the last 5 cm of the path's pedestals
    // rise above 1.85 and take the blue.
    if (h.p.y > 1.85) c = lerp(c, kPaintBlue, 0.5);
    return g > 0 ? tint(c, 1 - 0.5 * g) : c;
  });
  int woodM = s.material(wood);
  int board = s.material([](const Hit& h) {
    if (h.n.y < 0.5) return wood(h);
    double u = (h.p.x - kSenetTable.lo.x) / 1.2 * 10, v = (h.p.z - kSenetTable.lo.z) / 0.8 * 3;
    bool dark = (int64_t(dfloor(u)) + int64_t(dfloor(v))) & 1;
    double edge = std::min(fract(u), fract(v));
    Color c = dark ? rgb(150, 100, 50) : rgb(210, 170, 110);
    return edge < 0.08 ? rgb(60, 40, 20) : c;
  });
  int linen = s.material([](const Hit& h) { return tint(rgb(226, 218, 196), 0.9 + 0.1 * dsin(h.p.y * 40)); });
  int skin = s.material([](const Hit&) { return rgb(150, 95, 60); });
  int bronze = s.material([](const Hit& h) { return tint(rgb(150, 105, 50), 0.8 + 0.2 * valueNoise(h.p.y * 20, h.p.x * 20, 2)); });
  int fire = s.material([](const Hit&) { return Color{}; }, rgb(255, 190, 90) * 1.4);
  int leaves = s.material([](const Hit& h) { return tint(rgb(40, 70, 36), 0.7 + 0.3 * valueNoise(h.p.x * 4, h.p.y * 4, 6)); });
  int trunk = s.material([](const Hit& h) { return tint(rgb(100, 80, 55), 0.8 + 0.2 * fract(h.p.y * 3)); });
  int papyrus = s.material([](const Hit& h) { return tint(rgb(225, 205, 150), 0.9 + 0.1 * fract(h.p.x * 30)); });
  int flax = s.material([](const Hit& h) { return tint(rgb(200, 180, 120), 0.75 + 0.25 * fract(h.p.x * 17 + h.p.z * 11)); });
  int dark = s.material([](const Hit&) { return rgb(40, 34, 28); });
  int clay = s.material([](const Hit& h) { return tint(rgb(170, 90, 50), 0.85 + 0.15 * valueNoise(h.p.y * 30, 0, 4)); });

  // The ground is cut out between x = -220 and -62, so the water 0.9 lower shows there as a river
  // with a far bank.
  s.floors.push_back({0, floorStone, [](double x, double) { return x > kQuayEdge || x < -220; }, false});
  s.floors.push_back({-0.9, water, {}, true});

  s.beginCluster();
  // The court's walls: north, east (with its door), west (with its opening), and the pylon.
  s.add({box({-13, 0, 12}, {13, kWallTop, 12.8}, wall), boxPart(kRelief, wall, 1)});
  // An opening is made by leaving it out: one box on each side and one above it. The numbers must
  // agree with kEastDoor, z from -1 to 1 and 3.2 high.
  s.add({box({12, 0, -12}, {12.8, kWallTop, -1}, wall), box({12, 0, 1}, {12.8, kWallTop, 12}, wall),
         box({12, 3.2, -1}, {12.8, kWallTop, 1}, wall)});
  s.add({box({-12.8, 0, -12}, {-12, kWallTop, -2}, wall), box({-12.8, 0, 2}, {-12, kWallTop, 12}, wall),
         box({-12.8, 5, -2}, {-12, kWallTop, 2}, wall)});
  s.add({boxPart(kPylonLeft, pylon), boxPart(kPylonRight, pylon), boxPart(kLintel, pylon)});
  // Porticoes on three sides: pillars and a roof slab from the wall to beyond them.
  int tag = 0;
  // The running tag gives each pillar its own number, 1 to 29 over court, hall and quay, and the
  // shaft's pattern is seeded from it. A pillar inserted here would change the look of all those
  // added later.
  for (double x : {9.4, -9.4}) {
    s.beginCluster();
    for (double z : {-7.6, -3.8, 3.8, 7.6}) addPillar(s, x, z, 0.7, 6.0, shaft, capital, abacus, ++tag);
  }
  s.beginCluster();
  for (double x : {-7.6, -3.8, 0.0, 3.8, 7.6}) addPillar(s, x, 9.4, 0.7, 6.0, shaft, capital, abacus, ++tag);
  s.beginCluster();
  // The north slab spans only the gap between the two side slabs, so they meet without
  // overlapping. Their underside at 6.0 is the pillars' height.
  s.add({box({8.4, 6.0, -12}, {12, 6.7, 12}, roof), box({-12, 6.0, -12}, {-8.4, 6.7, 12}, roof),
         box({-8.4, 6.0, 8.4}, {8.4, 6.7, 12}, roof)});
  s.add({boxPart(kStele, steleStone)});
  s.add({boxPart(kSenetTable, board)});
  // The keeper, seated beside his board.
  if (o.keeper)
    s.add({cylinder(kKeeper, 0.32, 1.0, linen), sphere(kKeeper + Vec{0, 1.22, 0}, 0.15, skin),
         cylinder(kKeeper + Vec{0, 1.0, 0}, 0.12, 1.1, skin), box(kKeeper + Vec{-0.4, 0, -0.4}, kKeeper + Vec{0.4, 0.45, 0.4}, woodM)});
  s.add({cylinder(kBrazier, 0.08, 0.9, bronze), cylinder(kBrazier + Vec{0, 0.9, 0}, 0.42, 1.05, bronze),
         sphere(kBrazier + Vec{0, 1.12, 0}, 0.26, fire)});

  // The hall behind the gate.
  s.beginCluster();
  s.add({box({-10.6, 0, -30}, {-10, kHallRoof, -14.5}, hallWall), box({10, 0, -30}, {10.6, kHallRoof, -14.5}, hallWall),
         box({-10.6, 0, -30.8}, {-1.1, kHallRoof, -30}, hallWall), box({1.1, 0, -30.8}, {10.6, kHallRoof, -30}, hallWall),
         box({-1.1, 3.0, -30.8}, {1.1, kHallRoof, -30}, hallWall), box({-10, 0, -14.6}, {-2.2, kHallRoof, -14.4}, hallWall),
         box({2.2, 0, -14.6}, {10, kHallRoof, -14.4}, hallWall), box({-2.2, 6.2, -14.6}, {2.2, kHallRoof, -14.4}, hallWall),
         boxPart(kPainting, hallWall, 2)});
  // The roof, with two slits along the aisle that let moonlight in.
  s.add({box({-10.6, kHallRoof, -30.8}, {-1.6, kHallRoof + 0.8, -14.4}, roof),
         box({-1.2, kHallRoof, -30.8}, {1.2, kHallRoof + 0.8, -14.4}, roof),
         box({1.6, kHallRoof, -30.8}, {10.6, kHallRoof + 0.8, -14.4}, roof)});
  // The sanctuary: a dark room behind its door.
  s.add({box({-3, 0, -35}, {3, 4, -34.5}, dark), box({-3.5, 0, -35}, {-3, 4, -30.8}, dark),
         box({3, 0, -35}, {3.5, 4, -30.8}, dark), box({-3.5, 4, -35}, {3.5, 4.5, -30.8}, dark)});
  for (double z : {-19.0, -23.0, -27.0}) {
    s.beginCluster();
    for (double x : {-6.5, -3.2, 3.2, 6.5}) addPillar(s, x, z, 0.95, kHallRoof, hallShaft, capital, abacus, ++tag);
  }
  s.beginCluster();
  s.add({boxPart(kOfferingTable, steleStone)});
  for (double z : {-16.5, -21.0, -25.5})
    for (double x : {-9.3, 9.3}) {
      // side points from the wall into the hall. The min and max keep the bracket's low corner
      // below its high one on both walls: -10 to -9.5 in the west, 9.5 to 10 in the east. The
      // torches' lights are placed by a second loop with the same z values, which must stay in
      // step.
      double wallX = x < 0 ? -10.0 : 10.0, side = x < 0 ? 1.0 : -1.0;
      s.add({box({std::min(wallX, wallX + side * 0.5), 2.7, z - 0.08}, {std::max(wallX, wallX + side * 0.5), 2.8, z + 0.08}, bronze),
             sphere({wallX + side * 0.45, 2.95, z}, 0.12, fire)});
    }
  s.add({cylinder(kLampStand, 0.1, 1.2, bronze), cylinder(kLampStand + Vec{0, 1.2, 0}, 0.3, 1.35, bronze)});
  if (o.papyrusOnTable)
    s.add({box({-1.95, 0.9, -21.18}, {-1.45, 1.0, -21.02}, papyrus), sphere({-1.7, 1.0, -21.1}, 0.035, clay)});

  // The path to the quay, its sphinx-like pedestals, the quay's kiosk, palms and the boat.
  s.beginCluster();
  for (double x : {-20.0, -28.0, -36.0, -44.0})
    for (double z : {-3.4, 3.4}) s.add({box({x - 1.2, 0, z - 0.5}, {x + 1.2, 1.2, z + 0.5}, steleStone),
                                        box({x + 0.4, 1.2, z - 0.35}, {x + 1.1, 1.9, z + 0.35}, steleStone)});
  s.beginCluster();
  // The four pillars are centred on x = -57.5, z = 0.5, the player's position on the quay, so he
  // looks out from the middle of the kiosk.
  for (double x : {-59.7, -55.3})
    for (double z : {-1.7, 2.7}) addPillar(s, x, z, 0.35, 4.2, shaft, capital, abacus, ++tag);
  s.add({box({-60.4, 4.2, -2.4}, {-54.6, 4.6, 3.4}, roof)});
  // The quay's face goes down to -1.0, just under the water at -0.9, so no gap shows at the
  // waterline.
  s.add({box({kQuayEdge - 0.3, -1.0, -12}, {kQuayEdge, 0, 12}, wall)});
  s.add({boxPart(kAltar, steleStone)});
  if (o.lampOnAltar)
    s.add({sphere({-56.5, 0.98, -2.6}, 0.12, clay), cylinder({-56.5, 0.98, -2.6}, 0.05, 1.12, clay),
           box({-56.5, 0.95, -2.65}, {-56.25, 1.0, -2.55}, clay)});
  s.add({boxPart(kBoat, woodM), box({-64.4, -0.8, 0.6}, {-63.2, 0.2, 1.1}, woodM),
         box({-64.4, -0.8, 5.9}, {-63.2, 0.3, 6.4}, woodM), cylinder({-63.8, -0.2, 3.0}, 0.06, 3.0, woodM)});
  if (o.towInBoat)
    s.add({sphere({-63.9, -0.15, 4.9}, 0.26, flax), sphere({-63.6, -0.12, 5.1}, 0.2, flax)});
  addPalm(s, -54, 7.5, 6.5, trunk, leaves);
  addPalm(s, -51, -7, 7.5, trunk, leaves);
  s.beginCluster();
  addPalm(s, 18, 6, 7, trunk, leaves);
  addPalm(s, -16, -10, 6, trunk, leaves);

  // Light: the moon, the brazier, torches in the hall, the lamp when lit.
  Color moon = day ? rgb(255, 244, 220) * 1.1 : rgb(150, 165, 215) * 0.85;
  // At night the light comes from the same vector at which nightSky paints the moon, so shadows
  // agree with the visible disc.
  s.lights.push_back({day ? normalise(Vec{0.3, 0.8, -0.5}) : kMoon, moon, true, true});
  // The light sits at 1.4, just above the fire ball's top at 1.12 + 0.26 = 1.38, so the ball
  // doesn't enclose it.
  s.lights.push_back({kBrazier + Vec{0, 1.4, 0}, rgb(255, 150, 70) * (day ? 0.3 : 2.6), false, true, 0.25});
  for (double z : {-16.5, -21.0, -25.5})
    for (double x : {-9.3, 9.3}) s.lights.push_back({{x, 3.2, z}, rgb(255, 150, 70) * 3.0, false, true, 0.35});
  if (o.hallLampLit) {
    // Odd phases are brighter and the level creeps up: phases 0 to 3 give 0.92, 1.12, 1.00 and
    // 1.20, an uneven flicker from a plain counter.
    double flicker = 1.0 + 0.08 * (o.flamePhase % 2 ? 1 : -1) + 0.04 * o.flamePhase;
    s.lights.push_back({kLampStand + Vec{0, 1.6, 0.3}, rgb(255, 170, 80) * (2.4 * flicker), false, true, 3.0});
    // The flame's tip climbs by 0.03 and leans by 0.01 with each phase, so its shape changes along
    // with its light.
    double h = 0.18 + 0.03 * o.flamePhase;
    s.beginCluster();
    s.add({sphere(kLampStand + Vec{0, 1.45, 0}, 0.13, fire), sphere(kLampStand + Vec{0.01 * o.flamePhase, 1.45 + h, 0}, 0.08, fire)});
  }
  // day is captured by value because the scene outlives this call, while the options are only a
  // reference to the caller's object.
  s.sky = [day](Vec d) { return nightSky(d, day); };
  s.skyAmbient = day ? rgb(150, 160, 180) : rgb(52, 60, 88);
  s.groundAmbient = day ? rgb(120, 100, 80) : rgb(22, 20, 24);
  s.fogColour = day ? rgb(220, 210, 190) : rgb(30, 38, 64);
  s.fogDistance = 160;
  return s;
}

}  // namespace demo
