// Floating-point pictures, smooth shapes, TrueType text and 16-bit conversion for the demo.
#include "demo/image.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <filesystem>
#include <map>

#include "demo/dmath.h"
#include "demo/game_files.h"
#include "graphics/code_page.h"

namespace demo {

// Holds pictures as rows of three floats per pixel and draws on them through one routine,
// paintShape, which turns a signed distance (negative inside) into soft-edged coverage. The fill
// and stroke functions only supply a distance, a bounding box and a colour. Text takes another
// path: layText blends FreeType's glyph bitmaps pixel by pixel. At the end, convert dithers the
// floats down to 16-bit pixels.
Image::Image(int width, int height, Color fill) : w_(width), h_(height), px_(size_t(width) * height * 3) {
  for (size_t i = 0; i < px_.size(); i += 3) {
    px_[i] = float(fill.r);
    px_[i + 1] = float(fill.g);
    px_[i + 2] = float(fill.b);
  }
}

// Coordinates outside are moved to the nearest edge pixel, so crop and upscale2 can read past the
// border and get repeated edges. The picture must have at least one pixel.
Color Image::at(int x, int y) const {
  x = std::clamp(x, 0, w_ - 1);
  y = std::clamp(y, 0, h_ - 1);
  const float* p = &px_[(size_t(y) * w_ + x) * 3];
  return {p[0], p[1], p[2]};
}

// Unlike at(), this ignores positions outside, which is how paste and the gradient are clipped.
void Image::set(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  float* p = &px_[(size_t(y) * w_ + x) * 3];
  p[0] = float(c.r);
  p[1] = float(c.g);
  p[2] = float(c.b);
}

// Moves the pixel towards c by the share a; values above 1 count as 1, and zero or less changes
// nothing.
void Image::blend(int x, int y, Color c, double a) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_ || a <= 0) return;
  if (a > 1) a = 1;
  float* p = &px_[(size_t(y) * w_ + x) * 3];
  p[0] = float(p[0] + (c.r - p[0]) * a);
  p[1] = float(p[1] + (c.g - p[1]) * a);
  p[2] = float(p[2] + (c.b - p[2]) * a);
}

Image Image::crop(int x, int y, int width, int height) const {
  Image out(width, height);
  for (int j = 0; j < height; ++j)
    for (int i = 0; i < width; ++i) out.set(i, j, at(x + i, y + j));
  return out;
}

void Image::paste(const Image& other, int x, int y) {
  for (int j = 0; j < other.height(); ++j)
    for (int i = 0; i < other.width(); ++i) set(x + i, y + j, other.at(i, j));
}

// Averages factor by factor blocks. Columns and rows left over are dropped: a width of 7 with
// factor 2 gives 3.
Image Image::downsample(int factor) const {
  Image out(w_ / factor, h_ / factor);
  double k = 1.0 / (factor * factor);
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x) {
      Color sum;
      for (int j = 0; j < factor; ++j)
        for (int i = 0; i < factor; ++i) sum = sum + at(x * factor + i, y * factor + j);
      out.set(x, y, sum * k);
    }
  return out;
}

Image Image::upscale2() const {
  Image out(w_ * 2, h_ * 2);
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x) {
      // Maps the centre of the new pixel to the old grid. For x = 1, u = 0.25, so the result is
      // three quarters of pixel 0 and one quarter of pixel 1. For x = 0, i is -1 and at() repeats
      // the edge.
      double u = (x + 0.5) / 2 - 0.5, v = (y + 0.5) / 2 - 0.5;
      int i = int(dfloor(u)), j = int(dfloor(v));
      double fu = u - i, fv = v - j;
      out.set(x, y, lerp(lerp(at(i, j), at(i + 1, j), fu), lerp(at(i, j + 1), at(i + 1, j + 1), fu), fv));
    }
  return out;
}

// The box must enclose the shape, since pixels beyond it (plus the soft edge) are not visited. d
// and c are both asked at pixel centres.
void paintShape(Image& img, double x0, double y0, double x1, double y1, const Distance& d, const Shade& c,
                double alpha, double feather) {
  double edge = 0.5 + feather;
  int ix0 = std::max(0, int(dfloor(x0 - edge))), iy0 = std::max(0, int(dfloor(y0 - edge)));
  int ix1 = std::min(img.width(), int(dfloor(x1 + edge)) + 1), iy1 = std::min(img.height(), int(dfloor(y1 + edge)) + 1);
  for (int y = iy0; y < iy1; ++y)
    for (int x = ix0; x < ix1; ++x) {
      double px = x + 0.5, py = y + 0.5;
      double dist = d(px, py);
      if (dist >= edge) continue;
      // Coverage falls evenly from 1 at edge inside the outline to 0 at edge outside, and is one
      // half on it. Without feather, a distance of 0.25 gives 0.25.
      double cover = clamp01((edge - dist) / (2 * edge));
      img.blend(x, y, c(px, py), cover * alpha);
    }
}

double ellipseDistance(double x, double y, double cx, double cy, double rx, double ry) {
  // The distance scaled by the smaller radius: exact for circles, close enough for painting.
  double nx = (x - cx) / rx, ny = (y - cy) / ry;
  double r = dsqrt(nx * nx + ny * ny);
  // With radii 10 and 5, a point 2 beyond the long end measures (1.2 - 1) * 5 = 1, so the soft
  // edge is wider there. Both radii must be nonzero.
  return (r - 1) * std::min(rx, ry);
}

double segmentDistance(double x, double y, double x0, double y0, double x1, double y1) {
  double dx = x1 - x0, dy = y1 - y0, len = dx * dx + dy * dy;
  // t is the nearest point's place along the segment, held to its ends; a segment of no length is
  // treated as a point.
  double t = len > 0 ? clamp01(((x - x0) * dx + (y - y0) * dy) / len) : 0;
  double ex = x - (x0 + t * dx), ey = y - (y0 + t * dy);
  return dsqrt(ex * ex + ey * ey);
}

double polygonDistance(double x, double y, const std::vector<double>& xy) {
  size_t n = xy.size() / 2;
  double best = 1e30;
  bool inside = false;
  // j trails i and starts at the last corner, so the outline closes without repeating the first
  // point.
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    double xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
    best = std::min(best, segmentDistance(x, y, xi, yi, xj, yj));
    // Counts edges crossed to the right of the point; an odd count means inside, so areas covered
    // twice by the outline become holes. The first test also rules out level edges, which would
    // divide by zero.
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside ? -best : best;
}

// The largest of the four side distances is negative only inside. Whole-number sides stay sharp:
// with x0 = 2, the pixel centre 2.5 is at -0.5 and fully covered, while 1.5 is at 0.5 and skipped.
void fillRect(Image& img, double x0, double y0, double x1, double y1, Color c, double alpha) {
  paintShape(
      img, x0, y0, x1, y1,
      [=](double x, double y) { return std::max(std::max(x0 - x, x - x1), std::max(y0 - y, y - y1)); },
      [=](double, double) { return c; }, alpha);
}

void fillEllipse(Image& img, double cx, double cy, double rx, double ry, Color c, double alpha, double feather) {
  paintShape(
      img, cx - rx, cy - ry, cx + rx, cy + ry, [=](double x, double y) { return ellipseDistance(x, y, cx, cy, rx, ry); },
      [=](double, double) { return c; }, alpha, feather);
}

void fillPolygon(Image& img, const std::vector<double>& xy, Color c, double alpha, double feather) {
  double x0 = 1e30, y0 = 1e30, x1 = -1e30, y1 = -1e30;
  for (size_t i = 0; i + 1 < xy.size(); i += 2) {
    x0 = std::min(x0, xy[i]);
    x1 = std::max(x1, xy[i]);
    y0 = std::min(y0, xy[i + 1]);
    y1 = std::max(y1, xy[i + 1]);
  }
  paintShape(
      img, x0, y0, x1, y1, [&xy](double x, double y) { return polygonDistance(x, y, xy); },
      [=](double, double) { return c; }, alpha, feather);
}

// Taking half the width off the distance to the segment gives the line rounded ends.
void strokeLine(Image& img, double x0, double y0, double x1, double y1, double width, Color c, double alpha) {
  double r = width / 2;
  paintShape(
      img, std::min(x0, x1) - r, std::min(y0, y1) - r, std::max(x0, x1) + r, std::max(y0, y1) + r,
      [=](double x, double y) { return segmentDistance(x, y, x0, y0, x1, y1) - r; }, [=](double, double) { return c; },
      alpha);
}

void strokeEllipse(Image& img, double cx, double cy, double rx, double ry, double width, Color c, double alpha) {
  double r = width / 2;
  paintShape(
      img, cx - rx - r, cy - ry - r, cx + rx + r, cy + ry + r,
      [=](double x, double y) {
        double d = ellipseDistance(x, y, cx, cy, rx, ry);
        // Dropping the sign measures from the outline on both sides, so the ring is centred on it.
        return (d < 0 ? -d : d) - r;
      },
      [=](double, double) { return c; }, alpha);
}

void verticalGradient(Image& img, int y0, int y1, Color top, Color bottom) {
  for (int y = y0; y < y1; ++y) {
    // Dividing by one less than the row count makes the last row exactly bottom: for rows 0 to 4,
    // row 4 gives 4/4. A single row takes top.
    Color c = lerp(top, bottom, y1 - y0 > 1 ? double(y - y0) / (y1 - y0 - 1) : 0);
    for (int x = 0; x < img.width(); ++x) img.set(x, y, c);
  }
}

// ---- text ----

namespace {

// Indexed by the Face value, so the order must match that enum.
const char* const kFaceFiles[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSerif.ttf",
                                  "DejaVuSerif-Bold.ttf", "DejaVuSansMono.ttf"};

// Opens each face once and keeps it for the rest of the run. The faces are released before the
// library they belong to.
struct Fonts {
  FT_Library library = nullptr;
  std::map<int, FT_Face> faces;
  Fonts() { FT_Init_FreeType(&library); }
  ~Fonts() {
    for (auto& f : faces) FT_Done_Face(f.second);
    if (library) FT_Done_FreeType(library);
  }
  FT_Face face(Face which, double pixels) {
    int key = int(which);
    auto it = faces.find(key);
    if (it == faces.end()) {
      FT_Face f = nullptr;
      if (!library || FT_New_Face(library, facePath(which).c_str(), 0, &f)) return nullptr;
      it = faces.emplace(key, f).first;
    }
    // The size is set on every call because all sizes share one face object; a later call for the
    // same face changes it again. Sizes are in 1/64 units, and at 72 dpi a point is a pixel: 13
    // becomes 832.
    FT_Set_Char_Size(it->second, 0, FT_F26Dot6(pixels * 64), 72, 72);
    return it->second;
  }
};

Fonts& fonts() {
  static Fonts f;
  return f;
}

// Measures when img is null and draws otherwise, with the same pen steps, so widths match what is
// drawn. y is the baseline. Without the face the width is 0, and a character that fails to load
// takes no room.
double layText(Image* img, Face which, double pixels, double x, double y, const std::string& utf8, Color c,
               double alpha) {
  FT_Face face = fonts().face(which, pixels);
  if (!face) return 0;
  double pen = x;
  for (char32_t cp : graphics::utf8CodePoints(utf8)) {
    if (FT_Load_Char(face, cp, img ? FT_LOAD_RENDER : FT_LOAD_DEFAULT)) continue;
    FT_GlyphSlot g = face->glyph;
    if (img) {
      // Only the glyph's place is rounded; pen keeps its fraction, so rounding errors don't add up
      // along the line.
      int gx = int(dfloor(pen + 0.5)) + g->bitmap_left, gy = int(dfloor(y + 0.5)) - g->bitmap_top;
      for (unsigned r = 0; r < g->bitmap.rows; ++r)
        for (unsigned k = 0; k < g->bitmap.width; ++k) {
          // Rows are pitch bytes apart, which can be more than the glyph's width.
          uint8_t v = g->bitmap.buffer[int(r) * g->bitmap.pitch + int(k)];
          if (v) img->blend(gx + int(k), gy + int(r), c, alpha * v / 255.0);
        }
    }
    pen += g->advance.x / 64.0;
  }
  return pen - x;
}

}  // namespace

std::string facePath(Face face) { return std::string("/usr/share/fonts/truetype/dejavu/") + kFaceFiles[int(face)]; }

bool facesAvailable(std::string& missing) {
  for (int i = 0; i < 5; ++i) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(facePath(Face(i)), ec)) {
      missing = facePath(Face(i));
      return false;
    }
  }
  return true;
}

double measureText(Face face, double pixels, const std::string& utf8) {
  return layText(nullptr, face, pixels, 0, 0, utf8, {}, 0);
}

double drawText(Image& img, Face face, double pixels, double x, double y, const std::string& utf8, Color c, int align,
                double alpha) {
  double w = measureText(face, pixels, utf8);
  // 1 centres the text on x and 2 ends it there: a width of 40 at x = 100 starts at 80 or 60.
  double start = align == 1 ? x - w / 2 : align == 2 ? x - w : x;
  layText(&img, face, pixels, start, y, utf8, c, alpha);
  return w;
}

// ---- 16-bit pixels ----

namespace {

const int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// Adds a threshold that varies over a 4 by 4 tile before rounding down, so flat tones become a mix
// of two levels. With 32 levels, 0.5 gives 15.5, and half of the tile's pixels become 16, the
// others 15. Exact 0 and 1 stay unmixed.
int quantise(double v, int levels, int x, int y) {
  double d = (kBayer[y & 3][x & 3] + 0.5) / 16.0;
  int q = int(dfloor(clamp01(v) * (levels - 1) + d));
  return std::min(q, levels - 1);
}

std::vector<uint16_t> convert(const Image& img, bool is565) {
  std::vector<uint16_t> out(size_t(img.width()) * img.height());
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      Color c = img.at(x, y);
      int r = quantise(c.r, 32, x, y), b = quantise(c.b, 32, x, y);
      int g = quantise(c.g, is565 ? 64 : 32, x, y);
      // Green has six bits in 565 and five in 555, where the top bit stays 0.
      out[size_t(y) * img.width() + x] = uint16_t(is565 ? (r << 11) | (g << 5) | b : (r << 10) | (g << 5) | b);
    }
  return out;
}

}  // namespace

std::vector<uint16_t> toRgb565(const Image& img) { return convert(img, true); }
std::vector<uint16_t> toRgb555(const Image& img) { return convert(img, false); }

// Rounds to the nearest level without dithering, so a colour has one fixed value: grey 0.5 gives
// 16, 32, 16, packed as 33808.
uint16_t rgb565(Color c) {
  int r = int(dfloor(clamp01(c.r) * 31 + 0.5)), g = int(dfloor(clamp01(c.g) * 63 + 0.5)),
      b = int(dfloor(clamp01(c.b) * 31 + 0.5));
  return uint16_t((r << 11) | (g << 5) | b);
}

}  // namespace demo
