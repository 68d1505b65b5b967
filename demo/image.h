// The demo's pictures while they are made: floating-point RGB images, shapes painted with
// smooth edges from signed distances, text from the system's TrueType fonts, and the conversion
// to the game's 16-bit pixels (ordered dithering, so gradients keep no bands).
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace demo {

struct Color {
  double r = 0, g = 0, b = 0;
};
inline Color rgb(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }
inline Color operator+(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Color operator*(Color a, double k) { return {a.r * k, a.g * k, a.b * k}; }
inline Color operator*(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }
inline Color lerp(Color a, Color b, double t) { return a + (b + a * -1) * t; }

class Image {
 public:
  Image() = default;
  Image(int width, int height, Color fill = {});
  int width() const { return w_; }
  int height() const { return h_; }
  Color at(int x, int y) const;
  void set(int x, int y, Color c);
  // c painted over the pixel with coverage a (0 to 1).
  void blend(int x, int y, Color c, double a);
  // A copy of a part, and pasting another image (whole) at a position.
  Image crop(int x, int y, int width, int height) const;
  void paste(const Image& other, int x, int y);
  // The average of each factor x factor block.
  Image downsample(int factor) const;
  // Twice the size, interpolated (a softer picture from a quicker render).
  Image upscale2() const;

 private:
  int w_ = 0, h_ = 0;
  std::vector<float> px_;
};

// A signed distance in pixels (negative inside) and the colour at a point.
using Distance = std::function<double(double x, double y)>;
using Shade = std::function<Color(double x, double y)>;

// Paints the points of the box [x0, x1) x [y0, y1) where the distance is negative, with a
// one-pixel smooth edge (wider with feather).
void paintShape(Image& img, double x0, double y0, double x1, double y1, const Distance& d, const Shade& c,
                double alpha = 1, double feather = 0);

void fillRect(Image& img, double x0, double y0, double x1, double y1, Color c, double alpha = 1);
void fillEllipse(Image& img, double cx, double cy, double rx, double ry, Color c, double alpha = 1, double feather = 0);
void fillPolygon(Image& img, const std::vector<double>& xy, Color c, double alpha = 1, double feather = 0);
void strokeLine(Image& img, double x0, double y0, double x1, double y1, double width, Color c, double alpha = 1);
void strokeEllipse(Image& img, double cx, double cy, double rx, double ry, double width, Color c, double alpha = 1);
void verticalGradient(Image& img, int y0, int y1, Color top, Color bottom);

// The distance helpers that the shapes use.
double ellipseDistance(double x, double y, double cx, double cy, double rx, double ry);
double polygonDistance(double x, double y, const std::vector<double>& xy);
double segmentDistance(double x, double y, double x0, double y0, double x1, double y1);

// Text from a TrueType font (UTF-8). align: 0 left at x, 1 centred on x, 2 right at x; y is the
// baseline. Returns the advance width; false error goes to the message when the font is missing.
enum class Face { Sans, SansBold, Serif, SerifBold, Mono };
std::string facePath(Face face);
bool facesAvailable(std::string& missing);
double drawText(Image& img, Face face, double pixels, double x, double y, const std::string& utf8, Color c,
                int align = 0, double alpha = 1);
double measureText(Face face, double pixels, const std::string& utf8);

// 16-bit pixels, top row first.
std::vector<uint16_t> toRgb565(const Image& img);
std::vector<uint16_t> toRgb555(const Image& img);
uint16_t rgb565(Color c);

}  // namespace demo
