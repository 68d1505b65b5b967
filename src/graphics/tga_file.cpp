// TGA header handling, row order and pixel conversion at load time, and the writer.
#include "graphics/tga_file.h"

#include <algorithm>
#include <cstring>

#include "core/globals.h"
#include "graphics/pixel_bytes.h"

namespace graphics {

// The header's size and depth decide what happens to the pixels behind it. Flat pictures are
// turned over and taken from 555 to 565, panoramas keep their row order and go from 565 to 555,
// and in both cases core::pixelDepth decides whether the conversion is needed. The writer produces
// the bottom-row-first layout that the flat branch turns over.
bool readTgaHeader(const uint8_t* file, size_t size, TgaHeader& header) {
  if (size < kTgaHeaderSize) return false;
  header.width = load16(file + 12);
  header.height = load16(file + 14);
  header.bitsPerPixel = file[16];
  return true;
}

bool isFlatPicture(const TgaHeader& header, bool flat) {
  return flat || header.height == 480 || header.width == 640;
}

bool convertTgaInPlace(uint8_t* file, size_t size, size_t capacity, bool flat, TgaHeader& header) {
  if (!readTgaHeader(file, size, header) || header.bitsPerPixel != 16) return false;
  uint8_t* pixels = file + kTgaHeaderSize;
  if (isFlatPicture(header, flat)) {
    // Only the rows that were loaded are turned; a short file keeps its missing rows out.
    size_t rowBytes = size_t(header.width) * 2;
    // Whole rows only: at 640 wide a row is 1280 bytes, so 128500 bytes of pixels give 100 rows. A
    // width of 0 must not reach the division.
    size_t rows = rowBytes ? std::min<size_t>(header.height, (size - kTgaHeaderSize) / rowBytes) : 0;
    bool to565 = core::pixelDepth == 16;
    std::vector<uint8_t> row(rowBytes);
    // bottom drops right after the comparison. Five rows swap 0 with 4 and 1 with 3, then 2 with
    // itself, which is why the copy below is a memmove.
    for (size_t top = 0, bottom = rows; top < bottom--; ++top) {
      uint8_t* a = pixels + top * rowBytes;
      uint8_t* b = pixels + bottom * rowBytes;
      std::memcpy(row.data(), a, rowBytes);
      std::memmove(a, b, rowBytes);
      std::memcpy(b, row.data(), rowBytes);
    }
    if (to565)
      for (size_t i = 0; i < rows * header.width; ++i) store16(pixels + 2 * i, rgb555To565(load16(pixels + 2 * i)));
  } else if (core::pixelDepth == 15) {
    // The count comes from the fixed panorama size and the buffer's room, not from the header.
    size_t count = std::min<size_t>(size_t(kPanoramaWidth) * kPanoramaHeight, capacity / 2);
    for (size_t i = 0; i < count; ++i) store16(pixels + 2 * i, rgb565To555(load16(pixels + 2 * i)));
  }
  return true;
}

std::vector<uint8_t> writeTga(const uint16_t* pixels, int width, int height) {
  std::vector<uint8_t> out(kTgaHeaderSize + size_t(width) * height * 2, 0);
  out[2] = 2;  // uncompressed true-colour
  store16(&out[12], uint16_t(width));
  store16(&out[14], uint16_t(height));
  out[16] = 16;
  uint8_t* p = out.data() + kTgaHeaderSize;
  for (int y = height - 1; y >= 0; --y)
    for (int x = 0; x < width; ++x, p += 2) store16(p, pixels[size_t(y) * width + x]);
  return out;
}

}  // namespace graphics
