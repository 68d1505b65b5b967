// PNG pictures for the tools, captures and screenshots, and the exact conversions between 16-bit
// game pixels and 8-bit channels (high bits replicated into the low ones, so a round trip is exact).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace graphics {

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4, R G B A, top row first
};

// The largest picture read: four panoramas' worth of pixels (a PNG header can claim 2^31 x 2^31).
constexpr uint64_t kMaxPngPixels = uint64_t(4) * 2048 * 768;

// How hard the writer compresses. Fast, for working copies: run-length matches and the "up"
// filter, several times quicker than Small and up to a quarter larger. Small: libpng's own
// settings (zlib's default level, the filter chosen for each row).
enum class PngCompression { Fast, Small };

// Writes the picture (at least 1 x 1; as RGB when every pixel is opaque); false with a message
// in error on failure.
bool writePng(const std::string& path, const RgbaImage& image, std::string& error,
              PngCompression compression = PngCompression::Fast);
// The same file's bytes in memory (none for a picture that cannot be written).
std::vector<uint8_t> pngBytes(const RgbaImage& image, PngCompression compression = PngCompression::Fast);
// Reads any PNG as 8-bit RGBA; false with a message in error on failure.
bool readPng(const std::string& path, RgbaImage& image, std::string& error);
// The same from the bytes of a PNG file; the message does not name a file.
bool decodePng(const uint8_t* bytes, size_t size, RgbaImage& image, std::string& error);

// 16-bit pixel (RGB 565 when depth is 16, RGB 555 when 15) to 8-bit channels and back.
void pixelToRgb(uint16_t pixel, int depth, uint8_t& r, uint8_t& g, uint8_t& b);
uint16_t rgbToPixel(uint8_t r, uint8_t g, uint8_t b, int depth);

// A 16-bit picture (rows `stride` pixels apart) as an opaque RGBA image, and back.
RgbaImage imageFromPixels(const uint16_t* pixels, int width, int height, int stride, int depth);
std::vector<uint16_t> pixelsFromImage(const RgbaImage& image, int depth);

// The picture with its rows in the other order: a panorama buffer holds the scene's bottom row
// first, a PNG its top row.
std::vector<uint16_t> rowsReversed(const uint16_t* pixels, int width, int height);

}  // namespace graphics
