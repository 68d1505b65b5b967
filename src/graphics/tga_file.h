// The TGA subset of full-screen pictures and panoramas: the in-place header handling of the
// loader and the writer.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace graphics {

constexpr size_t kTgaHeaderSize = 18;
constexpr int kPanoramaWidth = 2048;
constexpr int kPanoramaHeight = 768;

struct TgaHeader {
  int width = 0, height = 0, bitsPerPixel = 0;
};
// False when fewer than 18 bytes are given.
bool readTgaHeader(const uint8_t* file, size_t size, TgaHeader& header);
// Whether the loader treats the picture as flat (asked for, 480 rows high or 640 wide).
bool isFlatPicture(const TgaHeader& header, bool flat);

// Handles a loaded file in place: `file` holds the 18 header bytes and then `size` - 18 bytes of
// pixels, with room for `capacity` bytes of pixels. 16-bit flat pictures are turned top row first
// and converted to RGB 565 when pixelDepth is 16; panoramas stay bottom row first and are
// converted to RGB 555 when pixelDepth is 15. Other pictures are left alone. False for those.
bool convertTgaInPlace(uint8_t* file, size_t size, size_t capacity, bool flat, TgaHeader& header);

// A 16-bit TGA file from pixels given top row first, in the file's pixel format (RGB 555 for a
// flat picture, RGB 565 for a panorama); the file holds them bottom row first.
std::vector<uint8_t> writeTga(const uint16_t* pixels, int width, int height);

}  // namespace graphics
