// The demo's world at night: the temple courtyard, its hypostyle hall behind the pylon, the path
// to the quay and the river. Each panorama place is this world seen from one spot, so the videos
// can move through the same places; the takeable objects and the hall's lamp are options, so
// that their sprites are the difference between two renders.
#pragma once
#include <string>

#include "demo/raytrace.h"

namespace demo {

struct WorldOptions {
  bool lampOnAltar = false;   // the oil lamp on the quay's altar
  bool towInBoat = false;     // the bundle of tow in the boat
  bool papyrusOnTable = false;
  bool hallLampLit = false;   // the lamp stand beside the sanctuary door
  int flamePhase = 0;         // flicker of the lit lamp, 0 to 3
  bool daylight = false;      // the same places by day (document pictures)
  bool keeper = true;         // Hori on his stool (his portrait paints him instead)
};

Scene buildWorld(const WorldOptions& options);

// Where the player stands in each panorama place.
enum class Spot { Court, Hall, Quay };
Vec eyeAt(Spot spot);

// A zone rectangle in panorama coordinates (rows from the top), as zone lines write it.
struct ZoneRect {
  int top = 0, left = 0, height = 0, width = 0;
  std::string text() const;  // "top-left-height-width"
};
// The rectangle that a box of the world covers seen from the eye, grown by margin pixels; its
// columns never wrap past 2047 (a box across column 0 keeps its larger side).
ZoneRect panoramaRect(Vec eye, Vec lo, Vec hi, int margin = 4);

// Things of the world that zones and cameras aim at.
struct Landmark {
  Vec lo, hi;
};
Landmark landmark(const std::string& name);

// The yaw that puts a panorama column at the centre of the view (the game's camera angle).
double yawForColumn(double column);

}  // namespace demo
