// Test helper: photo-like RGB 565 pictures (smooth shading, texture, edges and a little noise),
// made from a seed, for codec round trips and benchmarks; and footage of a pan across such a
// scene, clean or with sensor grain.
#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

namespace video_test {

// The noise-free scene's channels at (sx, sy) of a width x height picture.
inline void sceneColour(int sx, int sy, int width, int height, uint32_t seed, double& r, double& g,
                        double& b) {
  double fx = sx / double(width), fy = sy / double(height);
  double texture = 18 * std::sin(sx * 0.31) * std::sin(sy * 0.23);
  if (((sx / 96) + (sy / 80)) % 3 == 0) texture += 40;  // hard edges
  r = 120 + 90 * std::sin(fx * 5.1 + seed) * std::cos(fy * 3.3) + texture;
  g = 110 + 70 * std::cos(fx * 2.7 - fy * 4.1 + seed * 0.5) + texture;
  b = 100 + 60 * std::sin((fx + fy) * 7.9) + texture * 0.5;
}

inline uint16_t rgb565(double r, double g, double b) {
  auto clamp = [](double v) { return v < 0 ? 0 : v > 255 ? 255 : int(v); };
  return uint16_t((clamp(r) >> 3) << 11 | (clamp(g) >> 2) << 5 | (clamp(b) >> 3));
}

inline std::vector<uint16_t> photoLike(int width, int height, uint32_t seed, int shiftX = 0) {
  std::vector<uint16_t> out(size_t(width) * height);
  uint32_t noise = seed * 747796405u + 1;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      double r, g, b;
      sceneColour(x + shiftX, y, width, height, seed, r, g, b);
      noise = noise * 1664525u + 1013904223u;
      double n = double(noise >> 28) - 7.5;
      out[size_t(y) * width + x] = rgb565(r + n, g + n, b + n);
    }
  return out;
}

// Frame `index` of a 640 x 480 pan across a photo-like scene: 3 pixels to the right and one row
// down every other frame. With grain, every pixel of every frame carries fresh noise in each
// channel (a triangular distribution of up to +-grain levels), as a camera's sensor gives.
inline std::vector<uint16_t> panFrame(int index, double grain) {
  constexpr int width = 640, height = 480;
  std::vector<uint16_t> out(size_t(width) * height);
  uint32_t noise = uint32_t(index) * 2654435761u + 12345;
  auto next = [&noise] {
    noise = noise * 1664525u + 1013904223u;
    return double(noise >> 24);
  };
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      double c[3];
      sceneColour(x + 3 * index, y + index / 2, width, height, 5, c[0], c[1], c[2]);
      if (grain > 0)
        for (double& v : c) v += (next() + next() - 255) / 255 * grain;
      out[size_t(y) * width + x] = rgb565(c[0], c[1], c[2]);
    }
  return out;
}

}  // namespace video_test
