// The demo's ray tracer: intersections, lighting, fog, water and the panorama's row mapping.
#include "demo/raytrace.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "demo/dmath.h"

namespace demo {

namespace {

// The least ray parameter the shape tests accept, so that a ray leaving a surface does not hit it
// again at t near 0. Floors and the ceiling compare heights instead.
constexpr double kEpsilon = 1e-4;
// Buffer row r holds elevation e with r = 384 + R sin e, R = 384 / sin(77.5 degrees).
const double kRowRadius = 384.0 / dsin(77.5 * kPi / 180);

// Narrows the stretch [t0, t1] of the ray that lies between each pair of faces; the last pair
// entered gives the hit face. Example: a box from x = 2 to 4 seen from x = 0 along +x gives t0 =
// 2, t1 = 4 and the normal (-1, 0, 0).
bool boxHit(const Part& b, Vec o, Vec d, double maxT, Hit& hit) {
  double t0 = kEpsilon, t1 = maxT;
  int axis = -1;
  double sign = 0;
  const double lo[3] = {b.lo.x, b.lo.y, b.lo.z}, hi[3] = {b.hi.x, b.hi.y, b.hi.z};
  const double oo[3] = {o.x, o.y, o.z}, dd[3] = {d.x, d.y, d.z};
  for (int a = 0; a < 3; ++a) {
    // A ray parallel to these faces is either outside them for good or not limited by them.
    // Dividing would yield 0 x infinity for an origin exactly on a face.
    if (dd[a] == 0) {
      if (oo[a] < lo[a] || oo[a] > hi[a]) return false;
      continue;
    }
    double inv = 1 / dd[a];
    double ta = (lo[a] - oo[a]) * inv, tb = (hi[a] - oo[a]) * inv;
    // Going up the axis, the ray enters by the low face, whose normal is negative; the swap below
    // means it goes down and enters by the high one.
    double s = -1;
    if (ta > tb) {
      std::swap(ta, tb);
      s = 1;
    }
    if (ta > t0) {
      t0 = ta;
      axis = a;
      sign = s;
    }
    if (tb < t1) t1 = tb;
    if (t0 > t1) return false;
  }
  if (axis < 0) return false;  // the origin is inside
  hit.t = t0;
  hit.p = o + d * t0;
  hit.n = {axis == 0 ? sign : 0, axis == 1 ? sign : 0, axis == 2 ? sign : 0};
  hit.local = hit.p - b.lo;
  return true;
}

// Solves the side as a circle in x and z, then tries both caps, which must be nearer than the side
// hit to replace it. A vertical ray has a = 0 and can meet only the caps.
bool cylinderHit(const Part& c, Vec o, Vec d, double maxT, Hit& hit) {
  double ox = o.x - c.lo.x, oz = o.z - c.lo.z;
  double a = d.x * d.x + d.z * d.z, best = maxT;
  Vec n;
  bool found = false;
  if (a > 0) {
    double b = ox * d.x + oz * d.z, k = ox * ox + oz * oz - c.radius * c.radius;
    double disc = b * b - a * k;
    if (disc >= 0) {
      double s = dsqrt(disc);
      // The near root comes first, hence the break. If it lies above or below the side, the far
      // root is still tried.
      for (double t : {(-b - s) / a, (-b + s) / a}) {
        if (t <= kEpsilon || t >= best) continue;
        double y = o.y + d.y * t;
        if (y < c.lo.y || y > c.hi.y) continue;
        best = t;
        n = {(ox + d.x * t) / c.radius, 0, (oz + d.z * t) / c.radius};
        found = true;
        break;
      }
    }
  }
  if (d.y != 0)
    for (double cap : {c.hi.y, c.lo.y}) {
      double t = (cap - o.y) / d.y;
      if (t <= kEpsilon || t >= best) continue;
      double px = ox + d.x * t, pz = oz + d.z * t;
      if (px * px + pz * pz > c.radius * c.radius) continue;
      best = t;
      n = {0, cap == c.hi.y ? 1.0 : -1.0, 0};
      found = true;
    }
  if (!found) return false;
  hit.t = best;
  hit.p = o + d * best;
  hit.n = n;
  hit.local = hit.p - c.lo;
  return true;
}

// Solves a t^2 + 2 b t + k = 0, so d need not have unit length. From 3 units before the centre of
// a sphere of radius 1: b = -3, k = 8, disc = 1, and t is 2 or 4.
bool sphereHit(const Part& s, Vec o, Vec d, double maxT, Hit& hit) {
  Vec oc = o - s.lo;
  double a = dot(d, d), b = dot(oc, d), k = dot(oc, oc) - s.radius * s.radius;
  double disc = b * b - a * k;
  if (disc < 0) return false;
  double r = dsqrt(disc), t = (-b - r) / a;
  // The near root is behind the origin, as when the ray begins inside; the far wall counts then.
  if (t <= kEpsilon) t = (-b + r) / a;
  if (t <= kEpsilon || t >= maxT) return false;
  hit.t = t;
  hit.p = o + d * t;
  hit.n = (hit.p - s.lo) * (1 / s.radius);
  hit.local = hit.p - s.lo;
  return true;
}

// The slab test against a bounding box, with the ray's inverse direction.
inline bool boundsHit(const Vec& lo, const Vec& hi, const Vec& o, const Vec& inv, double maxT) {
  double tx0 = (lo.x - o.x) * inv.x, tx1 = (hi.x - o.x) * inv.x;
  double t0 = std::min(tx0, tx1), t1 = std::max(tx0, tx1);
  double ty0 = (lo.y - o.y) * inv.y, ty1 = (hi.y - o.y) * inv.y;
  t0 = std::max(t0, std::min(ty0, ty1));
  t1 = std::min(t1, std::max(ty0, ty1));
  double tz0 = (lo.z - o.z) * inv.z, tz1 = (hi.z - o.z) * inv.z;
  t0 = std::max(t0, std::min(tz0, tz1));
  t1 = std::min(t1, std::max(tz0, tz1));
  // A box around the origin passes (t0 is negative), one wholly behind fails, and so does one that
  // begins no nearer than the hit already found.
  return t1 >= std::max(t0, 0.0) && t0 < maxT;
}

Color shadeSurface(const Scene& scene, const Hit& hit, Vec dir, int depth);

}  // namespace

// A zero vector comes back unchanged instead of being divided by zero.
Vec normalise(Vec v) {
  double l = dsqrt(dot(v, v));
  return l > 0 ? v * (1 / l) : v;
}

void Scene::add(const std::vector<Part>& parts) {
  Group g;
  g.parts = parts;
  // The box starts inside out, so the first part sets both corners. A group without parts keeps it
  // so and leaves the cluster's box as it was.
  g.lo = {1e30, 1e30, 1e30};
  g.hi = {-1e30, -1e30, -1e30};
  for (const Part& p : parts) {
    Vec lo = p.lo, hi = p.hi;
    if (p.kind == PartKind::Cylinder) {
      // A cylinder's corners hold only its axis, so the radius widens x and z: base (5, 0, 5),
      // radius 1, top 3 gives (4, 0, 4) to (6, 3, 6).
      lo = {p.lo.x - p.radius, p.lo.y, p.lo.z - p.radius};
      hi = {p.lo.x + p.radius, p.hi.y, p.lo.z + p.radius};
    } else if (p.kind == PartKind::Sphere) {
      lo = p.lo - Vec{p.radius, p.radius, p.radius};
      hi = p.lo + Vec{p.radius, p.radius, p.radius};
    }
    g.lo = {std::min(g.lo.x, lo.x), std::min(g.lo.y, lo.y), std::min(g.lo.z, lo.z)};
    g.hi = {std::max(g.hi.x, hi.x), std::max(g.hi.y, hi.y), std::max(g.hi.z, hi.z)};
  }
  groups.push_back(g);
  // intersect reaches groups only through clusters, so the first group needs one even if
  // beginCluster was not called.
  if (clusters.empty()) beginCluster();
  Cluster& c = clusters.back();
  c.end = groups.size();
  c.lo = {std::min(c.lo.x, g.lo.x), std::min(c.lo.y, g.lo.y), std::min(c.lo.z, g.lo.z)};
  c.hi = {std::max(c.hi.x, g.hi.x), std::max(c.hi.y, g.hi.y), std::max(c.hi.z, g.hi.z)};
}

// Opens an empty range at the end of the groups. Only the last cluster grows, so the groups of one
// region must be added one after another.
void Scene::beginCluster() {
  Cluster c;
  c.first = c.end = groups.size();
  clusters.push_back(c);
}

// Returns the index that parts and floors store, so the order of the materials must not change
// afterwards. An empty albedo is shaded as mid grey.
int Scene::material(std::function<Color(const Hit&)> albedo, Color emission) {
  materials.push_back({std::move(albedo), emission});
  return int(materials.size()) - 1;
}

// lo must be the lower corner on every axis, since boxHit compares a parallel ray's origin with it
// directly.
Part box(Vec lo, Vec hi, int material, int tag) { return {PartKind::Box, lo, hi, 0, material, tag}; }

// top is a height in the world, not a length: a base at y = 2 with top 5 makes a cylinder 3 tall.
Part cylinder(Vec base, double radius, double top, int material, int tag) {
  return {PartKind::Cylinder, base, {base.x, top, base.z}, radius, material, tag};
}

Part sphere(Vec centre, double radius, int material, int tag) {
  return {PartKind::Sphere, centre, centre, radius, material, tag};
}

// hit.t serves as the running limit: each nearer hit lowers it, so later boxes, parts and planes
// beyond it drop out. Without a hit it is left at maxT. t counts lengths of d, which is a distance
// only for a unit d.
bool intersect(const Scene& scene, Vec o, Vec d, Hit& hit, double maxT, bool anyHit) {
  bool found = false;
  hit.t = maxT;
  // A zero component gives an infinite inverse, which the slab test takes as it should.
  const Vec inv = {1 / d.x, 1 / d.y, 1 / d.z};
  for (const Cluster& c : scene.clusters) {
    if (!boundsHit(c.lo, c.hi, o, inv, hit.t)) continue;
    for (size_t gi = c.first; gi < c.end; ++gi) {
    const Group& g = scene.groups[gi];
    if (!boundsHit(g.lo, g.hi, o, inv, hit.t)) continue;
    for (const Part& p : g.parts) {
      Hit h;
      bool ok = p.kind == PartKind::Box        ? boxHit(p, o, d, hit.t, h)
                : p.kind == PartKind::Cylinder ? cylinderHit(p, o, d, hit.t, h)
                                               : sphereHit(p, o, d, hit.t, h);
      // The shape tests fill in only geometry, so the material and tag are added here before the
      // hit is replaced. The strict comparison keeps the earlier of two equal hits.
      if (ok && h.t < hit.t) {
        h.material = p.material;
        h.tag = p.tag;
        hit = h;
        found = true;
        if (anyHit) return true;
      }
    }
    }
  }
  if (d.y < 0)
    for (const Floor& f : scene.floors) {
      // A plane is invisible from its own level and from below, so a ray starting on a floor does
      // not meet it.
      if (o.y <= f.height) continue;
      double t = (f.height - o.y) / d.y;
      if (t >= hit.t) continue;
      Vec p = o + d * t;
      if (f.region && !f.region(p.x, p.z)) continue;
      hit.t = t;
      hit.p = p;
      hit.n = {0, 1, 0};
      hit.local = p;
      hit.material = f.material;
      // The tag -1 is what makes shadeSurface add a reflection; a part given that tag would
      // reflect as well.
      hit.tag = f.mirror ? -1 : 0;
      found = true;
    }
  if (scene.ceiling != 0 && d.y > 0 && o.y < scene.ceiling) {
    double t = (scene.ceiling - o.y) / d.y;
    if (t < hit.t) {
      hit.t = t;
      hit.p = o + d * t;
      hit.n = {0, -1, 0};
      hit.local = hit.p;
      hit.material = scene.ceilingMaterial;
      hit.tag = 0;
      found = true;
    }
  }
  return found;
}

namespace {

bool shadowed(const Scene& scene, Vec p, Vec toLight, double distance) {
  Hit h;
  return intersect(scene, p, toLight, h, distance, true);
}

// Gathers ambient light, then each lamp, multiplies by the albedo and adds emission; water then
// blends in a reflection by calling trace again. dir must be a unit vector, as its y is used as a
// sine.
Color shadeSurface(const Scene& scene, const Hit& hit, Vec dir, int depth) {
  const Material& m = scene.materials[size_t(hit.material)];
  Color albedo = m.albedo ? m.albedo(hit) : Color{0.5, 0.5, 0.5};
  Vec n = hit.n;
  // Secondary rays start a little off the surface, or rounding could make it shadow itself.
  Vec p = hit.p + n * 1e-3;
  Color light = lerp(scene.groundAmbient, scene.skyAmbient, n.y * 0.5 + 0.5);
  if (n.y > 0.9 && scene.contactShadow > 0) {
    // Floors darken beside walls and pillars standing on them.
    double occlusion = 1;
    for (const Group& g : scene.groups) {
      // Groups that hang more than 0.3 above the point do not darken it.
      if (g.lo.y > hit.p.y + 0.3) continue;
      double dx = std::max(std::max(g.lo.x - hit.p.x, hit.p.x - g.hi.x), 0.0);
      double dz = std::max(std::max(g.lo.z - hit.p.z, hit.p.z - g.hi.z), 0.0);
      double dist = dsqrt(dx * dx + dz * dz);
      // With contactShadow 0.5 the factor is 0.5 at the wall, 0.875 at 0.6 and 1 from 1.2 on.
      // Factors multiply, so corners get darker; only ambient light is affected, as the lamps come
      // later.
      if (dist < 1.2) occlusion *= 1 - scene.contactShadow * (1 - dist / 1.2) * (1 - dist / 1.2);
    }
    light = light * occlusion;
  }
  for (const Light& l : scene.lights) {
    Vec to = l.directional ? normalise(l.position) : l.position - p;
    double dist = l.directional ? 1e30 : dsqrt(dot(to, to));
    if (!l.directional) to = to * (1 / dist);
    double diffuse = dot(n, to);
    if (diffuse <= 0) continue;
    double falloff = l.directional ? 1 : 1 / (1 + l.falloff * dist * dist);
    // With the default falloff of 0.15 this cuts a point light off at a distance of about 20.9.
    if (falloff < 0.015) continue;  // too far to matter: no shadow ray
    // The ray stops 0.05 short of a point light, so that what lies right at the light does not
    // block it.
    if (l.shadows && shadowed(scene, p, to, l.directional ? 1e30 : dist - 0.05)) continue;
    light = light + l.color * (diffuse * falloff);
  }
  Color c = albedo * light + m.emission;
  if (hit.tag == -1 && depth < 2) {
    // Water: the reflection of what lies above, rippled, stronger at grazing angles.
    double rx = valueNoise(hit.p.x * 3.1, hit.p.z * 0.7, 77) - 0.5;
    double rz = valueNoise(hit.p.x * 0.9, hit.p.z * 2.3, 78) - 0.5;
    Vec rn = normalise(Vec{rx * 0.12, 1, rz * 0.12});
    Vec r = dir - rn * (2 * dot(dir, rn));
    // A ripple can tilt the reflection below the horizon; it is forced upwards so that it leaves
    // the water.
    if (r.y < 0.01) r.y = 0.01;
    // Looking straight down gives 0.25, a level view 0.95.
    double fresnel = 0.25 + 0.7 * dpow(1 - std::max(0.0, -dir.y), 4);
    c = lerp(c, trace(scene, p, normalise(r), depth + 1), fresnel);
  }
  return c;
}

}  // namespace

// Fog covers surfaces only, not the sky. At a distance of fogDistance about 63% of the colour is
// fog, which assumes a unit d.
Color trace(const Scene& scene, Vec o, Vec d, int depth) {
  Hit hit;
  if (!intersect(scene, o, d, hit)) return scene.sky ? scene.sky(d) : Color{};
  Color c = shadeSurface(scene, hit, d, depth);
  if (scene.fogDistance > 0) {
    c = lerp(c, scene.fogColour, 1 - dexp(-hit.t / scene.fogDistance));
  }
  return c;
}

// Column 0 faces +z, 512 +x; row 384 is the horizon. The clamp keeps the square root real for rows
// outside the mapping, and the result has unit length.
Vec panoramaDirection(double column, double bufferRow) {
  double theta = column / 2048 * kTwoPi;
  double s = clampTo((bufferRow - 384) / kRowRadius, -1, 1);
  double c = dsqrt(1 - s * s);
  return {c * dsin(theta), s, c * dcos(theta)};
}

// Directions with negative x come out negative and are wrapped: -x gives -512, hence 1536.
double panoramaColumn(Vec d) {
  double a = datan2(d.x, d.z) / kTwoPi * 2048;
  return a < 0 ? a + 2048 : a;
}

double panoramaRowFromTop(Vec d) {
  double s = d.y / dsqrt(dot(d, d));
  return 768 - (384 + kRowRadius * s);
}

// Workers take the next row from a shared counter, so slow rows do not hold up the others. f runs
// on several threads at once and must not throw, since an exception leaving a thread ends the
// program.
void parallelRows(int rows, const std::function<void(int)>& f) {
  // hardware_concurrency may return 0 when the count is unknown.
  unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  std::atomic<int> next{0};
  std::vector<std::thread> workers;
  for (unsigned i = 0; i < n; ++i)
    workers.emplace_back([&] {
      for (int r; (r = next.fetch_add(1)) < rows;) f(r);
    });
  for (auto& w : workers) w.join();
}

namespace {
// Sample offsets inside a pixel: 1, 2 (diagonal) or 4 (rotated grid).
const double kOffsets[3][4][2] = {{{0.5, 0.5}},
                                  {{0.25, 0.25}, {0.75, 0.75}},
                                  {{0.375, 0.125}, {0.875, 0.375}, {0.125, 0.625}, {0.625, 0.875}}};
// Rounds down to a set that exists, so 3 samples give 2. offsetCount must use the same thresholds,
// or unset offsets would be read.
int offsetSet(int samples) { return samples >= 4 ? 2 : samples >= 2 ? 1 : 0; }
int offsetCount(int samples) { return samples >= 4 ? 4 : samples >= 2 ? 2 : 1; }
}  // namespace

Image renderPanorama(const Scene& scene, Vec eye, int samples, int c0, int c1, int r0, int r1) {
  Image img(2048, 768);
  int set = offsetSet(samples), count = offsetCount(samples);
  parallelRows(r1 - r0, [&](int i) {
    // parallelRows counts from 0, so the first wanted row is added back. Each row writes only its
    // own pixels.
    int row = r0 + i;
    for (int c = c0; c < c1; ++c) {
      Color sum;
      for (int s = 0; s < count; ++s)
        sum = sum + trace(scene, eye, panoramaDirection(c + kOffsets[set][s][0], row + kOffsets[set][s][1]));
      img.set(c, row, sum * (1.0 / count));
    }
  });
  return img;
}

Image renderView(const Scene& scene, Vec eye, double yaw, double pitch, double hfov, int width, int height,
                 int samples) {
  Image img(width, height);
  // The tangent of half the field of view: 1 for 90 degrees. hfov must stay below 180.
  double half = dsin(hfov * kPi / 360) / dcos(hfov * kPi / 360);
  Vec f = {dcos(pitch) * dsin(yaw), dsin(pitch), dcos(pitch) * dcos(yaw)};
  Vec right = {dcos(yaw), 0, -dsin(yaw)};
  Vec up = {-dsin(pitch) * dsin(yaw), dcos(pitch), -dsin(pitch) * dcos(yaw)};
  int set = offsetSet(samples), count = offsetCount(samples);
  parallelRows(height, [&](int y) {
    for (int x = 0; x < width; ++x) {
      Color sum;
      for (int s = 0; s < count; ++s) {
        double tx = (x + kOffsets[set][s][0] - width / 2.0) / (width / 2.0) * half;
        // Divides by the width, not the height, to keep pixels square; the sign turns downward
        // rows into an upward axis.
        double ty = -(y + kOffsets[set][s][1] - height / 2.0) / (width / 2.0) * half;
        sum = sum + trace(scene, eye, normalise(f + right * tx + up * ty));
      }
      img.set(x, y, sum * (1.0 / count));
    }
  });
  return img;
}

}  // namespace demo
