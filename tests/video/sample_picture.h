// Test helper: photo-like RGB 565 pictures (smooth shading, texture, edges and a little noise),
// made from a seed, for codec round trips and benchmarks.
#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

namespace video_test {

inline std::vector<uint16_t> photoLike(int width, int height, uint32_t seed, int shiftX = 0) {
  std::vector<uint16_t> out(size_t(width) * height);
  uint32_t noise = seed * 747796405u + 1;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      int sx = x + shiftX;
      double fx = sx / double(width), fy = y / double(height);
      double r = 120 + 90 * std::sin(fx * 5.1 + seed) * std::cos(fy * 3.3);
      double g = 110 + 70 * std::cos(fx * 2.7 - fy * 4.1 + seed * 0.5);
      double b = 100 + 60 * std::sin((fx + fy) * 7.9);
      double texture = 18 * std::sin(sx * 0.31) * std::sin(y * 0.23);
      if (((sx / 96) + (y / 80)) % 3 == 0) texture += 40;  // hard edges
      noise = noise * 1664525u + 1013904223u;
      double n = double(noise >> 28) - 7.5;
      auto clamp = [](double v) { return v < 0 ? 0 : v > 255 ? 255 : int(v); };
      int R = clamp(r + texture + n), G = clamp(g + texture + n), B = clamp(b + texture * 0.5 + n);
      out[size_t(y) * width + x] = uint16_t((R >> 3) << 11 | (G >> 2) << 5 | (B >> 3));
    }
  return out;
}

}  // namespace video_test
