// Shared painting helpers of the demo's pictures.
#include "demo/painting.h"

#include <algorithm>

#include "demo/dmath.h"
#include "graphics/tga_file.h"

namespace demo {

void paintPapyrus(Image& img, uint32_t seed, Color base) {
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      // Fibres: long streaks one way, finer ones across.
      double along = fbm(x * 0.01, y * 0.35, 4, seed), across = fbm(x * 0.3, y * 0.012, 3, seed + 5);
      // The offsets 5 and 9 give each noise layer its own seed, so the layers do not repeat one
      // pattern. The same seed paints the same sheet again.
      double k = 0.82 + 0.16 * along + 0.08 * across + 0.05 * hashUnit(x, y, seed + 9);
      img.set(x, y, base * k);
    }
}

void paintBorder(Image& img, int width, uint32_t seed) {
  static const Color colours[4] = {rgb(40, 90, 150), rgb(170, 60, 40), rgb(60, 130, 90), rgb(220, 170, 60)};
  int w = img.width(), h = img.height();
  auto band = [&](int x0, int y0, int x1, int y1, bool horizontal) {
    fillRect(img, x0, y0, x1, y1, rgb(24, 20, 16));
    // For 640 pixels and a width of 14 this gives 640 / 18 = 35 blocks. The minimum of 1 still
    // puts a block in a band shorter than width + 4.
    int length = horizontal ? x1 - x0 : y1 - y0, blocks = std::max(1, length / (width + 4));
    for (int i = 0; i < blocks; ++i) {
      // Pulling both ends in by 2 leaves 4 dark pixels between neighbouring blocks.
      double a = (horizontal ? x0 : y0) + double(length) * i / blocks + 2;
      double b = (horizontal ? x0 : y0) + double(length) * (i + 1) / blocks - 2;
      Color c = colours[(i + seed) % 4];
      if (horizontal)
        fillRect(img, a, y0 + 3, b, y1 - 3, c);
      else
        fillRect(img, x0 + 3, a, x1 - 3, b, c);
    }
  };
  // The top and bottom bands take the corners; the side bands run between them, so no corner is
  // painted twice.
  band(0, 0, w, width, true);
  band(0, h - width, w, h, true);
  band(0, width, width, h - width, false);
  band(w - width, width, w, h - width, false);
}

void paintVignette(Image& img, double strength) {
  double cx = img.width() / 2.0, cy = img.height() / 2.0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      // At a corner dx and dy are about 1, so half their squared sum is 1 and the full strength
      // applies; the middle of a side gets half of it.
      double dx = (x - cx) / cx, dy = (y - cy) / cy;
      img.set(x, y, img.at(x, y) * (1 - strength * clamp01((dx * dx + dy * dy) * 0.5)));
    }
}

void shadeRect(Image& img, int x0, int y0, int x1, int y1, Color c, double amount) {
  for (int y = std::max(0, y0); y < std::min(img.height(), y1); ++y)
    for (int x = std::max(0, x0); x < std::min(img.width(), x1); ++x) img.blend(x, y, c, amount);
}

void shadowedText(Image& img, Face face, double size, double x, double y, const std::string& text, Color c, int align) {
  drawText(img, face, size, x + 2, y + 2, text, rgb(10, 8, 6), align, 0.8);
  drawText(img, face, size, x, y, text, c, align);
}

void addFlatPicture(GameFiles& files, const std::string& path, const Image& img) {
  // The temporary pixel vector lives until the whole statement ends, so the pointer from data()
  // stays valid during writeTga.
  files.add(path, graphics::writeTga(toRgb555(img).data(), img.width(), img.height()));
}

}  // namespace demo
