// Sprite files: the frame table, "NEXT" frame headers, raw and run-length frames, their
// conversion to RGB 555, decoding for the tools, and the writer.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace graphics {

constexpr size_t kFrameHeaderSize = 12;
// The largest frame the tools decode: a panorama's worth of pixels (the largest picture drawn).
constexpr size_t kMaxFramePixels = size_t(2048) * 768;

struct FrameEntry {
  uint32_t offset = 0;  // low 24 bits of the table's offset
  uint16_t height = 0, width = 0;
};
// False when the entry lies outside the file (or frame is negative).
bool readFrameEntry(const uint8_t* file, size_t length, int frame, FrameEntry& entry);

// From the frame table; 0 for an entry outside the file.
uint16_t frameHeight(const uint8_t* file, size_t length, int frame);
uint16_t frameWidth(const uint8_t* file, size_t length, int frame);

// Number of entries in the table: up to the one that reads "NEXT", never past the first frame.
int frameCount(const uint8_t* file, size_t length);

// In-place RGB 565 -> 555 of every frame of a raw or a run-length file; never past length.
void spriteFileTo555(uint8_t* file, size_t length);
void rleSpriteFileTo555(uint8_t* file, size_t length);

struct SpriteFrame {
  int width = 0, height = 0;
  std::vector<uint16_t> pixels;  // width x height, top row first
  std::vector<uint8_t> opaque;   // per pixel, run-length only; empty means "pixel is not 0"
  bool header = false;           // a "NEXT" header with dx, dy
  int16_t dx = 0, dy = 0;
};

// One frame as pixels (run-length: pixels outside runs are 0 and not opaque). Parts of the frame
// outside the file are left 0. False when the entry or its pixels lie outside the file, or the
// frame claims more than kMaxFramePixels.
bool decodeFrame(const uint8_t* file, size_t length, int frame, bool rle, SpriteFrame& out);

// A whole sprite file. Without a "NEXT" header on the first frame, the table has no end marker
// (the drawing code does not need one; the 555 walk does).
std::vector<uint8_t> writeSpriteFile(const std::vector<SpriteFrame>& frames, bool rle);

}  // namespace graphics
