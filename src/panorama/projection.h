// The panorama projection: the tables built once, the 41 x 31 view grid computed when the camera
// moves, the block renderer that fills the 640 x 480 view from it, and the inverse point mapping.
#pragma once
#include <cstdint>

namespace panorama {

constexpr int kPanoramaWidth = 2048;
constexpr int kPanoramaHeight = 768;
constexpr int kGridColumns = 41;
constexpr int kGridRows = 31;

// One grid point in 16.16 fixed point: U the panorama column (wrapped modulo 2048 on use), V the
// buffer row (row 0 is the bottom of the scene).
struct GridPoint {
  int32_t u, v;
};

// The view parameters and tables that setupView fills (all single precision).
struct ViewTables {
  float twoPi;
  float pitchLimit;     // L, radians
  float k;              // tangent step of one 16-pixel block
  float radius;         // R, buffer rows per unit of sine of elevation
  float scale;          // S, 16.16 columns per radian
  float ty[kGridRows];
  float rowAngle[kGridRows];
  float rowFactor[kGridRows];
  float tx[21];
  float distance[kGridRows][21];
};

extern ViewTables viewTables;
extern GridPoint viewGrid[kGridRows][kGridColumns];

// Field of view and pitch limit in degrees.
void setupView(float hfov, float limit);
// The pitch limited to 0.9 times the pitch limit; the yaw brought into [0, 2 pi) by one step.
float limitedPitch(float pitch);
float wrappedYaw(float yaw);
void computeViewGrid(float yaw, float pitch);
// Projects a 2048 x 768 panorama (bottom row first) through viewGrid into 640 x 480 pixels, rows
// 640 pixels apart.
void projectView(const uint16_t* panorama, uint16_t* dest);
// The same, written step by step without any shortcut; projectView must match it bit for bit.
void projectViewPlain(const uint16_t* panorama, uint16_t* dest);
// The panorama column (0..2047) and the picture row counted from the top under screen pixel x, y.
void screenToPanorama(int x, int y, int32_t& column, int32_t& row);

void resetProjection();

}  // namespace panorama
