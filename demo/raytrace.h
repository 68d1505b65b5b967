// The demo's scene renderer: a small ray tracer of boxes, vertical cylinders, spheres and level
// planes under a procedural sky, lit by the moon and by fires, that renders a place as a 360-degree
// panorama with the view's row mapping (2048 x 768, bottom row first) or as a perspective picture.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "demo/image.h"

namespace demo {

struct Vec {
  double x = 0, y = 0, z = 0;
};
inline Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec operator*(Vec a, double k) { return {a.x * k, a.y * k, a.z * k}; }
inline double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec normalise(Vec v);

struct Hit {
  double t = 1e30;
  Vec p, n;
  int material = -1;
  int tag = 0;       // the part's tag (which pillar, which wall), for the materials
  Vec local;         // the point relative to the part's reference (box corner, cylinder base centre)
};

enum class PartKind { Box, Cylinder, Sphere };
struct Part {
  PartKind kind = PartKind::Box;
  Vec lo, hi;        // box corners; cylinder: lo = base centre, hi.y = top; sphere: lo = centre
  double radius = 0;
  int material = 0;
  int tag = 0;
};

// Parts tested together behind one bounding box.
struct Group {
  std::vector<Part> parts;
  Vec lo, hi;
};

// Groups of one region of the world behind one more bounding box.
struct Cluster {
  size_t first = 0, end = 0;  // the groups [first, end)
  Vec lo{1e30, 1e30, 1e30}, hi{-1e30, -1e30, -1e30};
};

// A level plane (y = height), seen from above, where region(x, z) holds.
struct Floor {
  double height = 0;
  int material = 0;
  std::function<bool(double x, double z)> region;  // empty: everywhere
  bool mirror = false;                             // water: reflects what lies above
};

struct Light {
  Vec position;  // a direction towards the light when directional
  Color color;
  bool directional = false;
  bool shadows = true;
  double falloff = 0.15;  // a point light's strength is 1 / (1 + falloff x distance^2)
};

struct Material {
  std::function<Color(const Hit&)> albedo;
  Color emission;
};

struct Scene {
  std::vector<Group> groups;
  std::vector<Cluster> clusters;
  std::vector<Floor> floors;
  std::vector<Material> materials;
  std::vector<Light> lights;
  std::function<Color(Vec direction)> sky;
  Color skyAmbient, groundAmbient;
  Color fogColour;
  double fogDistance = 0;  // 0: no fog
  double ceiling = 0;      // a ceiling plane at this height when not 0
  int ceilingMaterial = 0;
  // Darkens floors near the groups' parts (contact shadows).
  double contactShadow = 0.5;

  // Adds a group of parts with its bounding box, to the cluster begun last.
  void add(const std::vector<Part>& parts);
  void beginCluster();
  int material(std::function<Color(const Hit&)> albedo, Color emission = {});
};

Part box(Vec lo, Vec hi, int material, int tag = 0);
Part cylinder(Vec base, double radius, double top, int material, int tag = 0);
Part sphere(Vec centre, double radius, int material, int tag = 0);

// The nearest hit before maxT; with anyHit, the first found (for shadows).
bool intersect(const Scene& scene, Vec origin, Vec dir, Hit& hit, double maxT = 1e30, bool anyHit = false);
Color trace(const Scene& scene, Vec origin, Vec dir, int depth = 0);

// The panorama's geometry: the direction of a buffer row and column (buffer row 0 is the bottom
// of the scene, r = 384 + R sin(elevation)); and the reverse, as picture rows from the top.
Vec panoramaDirection(double column, double bufferRow);
double panoramaColumn(Vec direction);
double panoramaRowFromTop(Vec direction);

// 2048 x 768 pixels in the order of the game's panorama buffer (bottom row first); only the
// columns [c0, c1) of the buffer rows [r0, r1) are rendered, the rest stays black.
Image renderPanorama(const Scene& scene, Vec eye, int samples, int c0 = 0, int c1 = 2048, int r0 = 0, int r1 = 768);
// A picture of the given size looking along yaw (radians, clockwise from +z) and pitch
// (radians, positive upwards) with a horizontal field of view in degrees.
Image renderView(const Scene& scene, Vec eye, double yaw, double pitch, double hfov, int width, int height,
                 int samples);

// Runs f(row) for rows 0..rows-1 on a few threads; each row is independent of the others.
void parallelRows(int rows, const std::function<void(int)>& f);

}  // namespace demo
