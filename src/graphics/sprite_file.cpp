// Sprite file frame tables, their 555 conversion, decoding and writing.
#include "graphics/sprite_file.h"

#include <algorithm>

#include "graphics/pixel_bytes.h"

namespace graphics {

// Every function here works on a whole sprite file in memory, which begins with a table of 8-byte
// entries giving each frame's offset, height and width. A reader takes an entry from the table,
// steps over the optional "NEXT" header and then walks raw words or runs. The 555 conversions do
// this in place, decodeFrame into separate pixels. The writer lays out the same format, filling in
// the table as the frames are appended.
bool readFrameEntry(const uint8_t* file, size_t length, int frame, FrameEntry& entry) {
  if (frame < 0 || size_t(frame) * 8 + 8 > length) return false;
  const uint8_t* e = file + size_t(frame) * 8;
  entry.offset = load32(e) & 0xFFFFFF;
  entry.height = load16(e + 4);
  entry.width = load16(e + 6);
  return true;
}

uint16_t frameHeight(const uint8_t* file, size_t length, int frame) {
  FrameEntry e;
  return readFrameEntry(file, length, frame, e) ? e.height : 0;
}

uint16_t frameWidth(const uint8_t* file, size_t length, int frame) {
  FrameEntry e;
  return readFrameEntry(file, length, frame, e) ? e.width : 0;
}

// The table stores no count, so its end is inferred from the smallest offset seen so far. With
// offsets 16 and 40, the first entry lowers firstFrame to 16 and the loop stops at pos 16 with
// count 2.
int frameCount(const uint8_t* file, size_t length) {
  size_t firstFrame = length;
  int count = 0;
  for (size_t pos = 0; pos + 8 <= length && pos < firstFrame; pos += 8, ++count) {
    if (isNextTag(file + pos)) break;
    firstFrame = std::min<size_t>(firstFrame, load32(file + pos) & 0xFFFFFF);
  }
  return count;
}

namespace {

// Where a frame's pixels start (after its "NEXT" header, when it has one).
size_t pixelStart(const uint8_t* file, size_t length, const FrameEntry& e, bool* hasHeader = nullptr) {
  size_t start = e.offset;
  bool header = start + 4 <= length && isNextTag(file + start);
  if (hasHeader) *hasHeader = header;
  // Only the four tag bytes are known to fit, so the result can lie past length; callers compare
  // it before reading.
  return header ? start + kFrameHeaderSize : start;
}

void convertWord(uint8_t* p) { store16(p, rgb565To555(load16(p))); }

// Walks the table as the 555 conversions do: stops at the "NEXT" that ends it.
template <typename Convert>
void walkFrames(uint8_t* file, size_t length, Convert convert) {
  for (size_t pos = 0; pos + 8 <= length && !isNextTag(file + pos); pos += 8) {
    FrameEntry e;
    readFrameEntry(file, length, int(pos / 8), e);
    size_t start = pixelStart(file, length, e);
    // A frame that starts outside the file ends the whole walk, not just this frame.
    if (start >= length) break;
    convert(e, start);
  }
}

}  // namespace

void spriteFileTo555(uint8_t* file, size_t length) {
  walkFrames(file, length, [&](const FrameEntry& e, size_t start) {
    // Widening height to size_t keeps the product of two 16-bit sizes from overflowing int.
    size_t end = std::min(length, start + size_t(e.height) * e.width * 2);
    for (size_t p = start; p + 2 <= end; p += 2) convertWord(file + p);
  });
}

void rleSpriteFileTo555(uint8_t* file, size_t length) {
  walkFrames(file, length, [&](const FrameEntry& e, size_t p) {
    if (e.height == 0) return;
    // Only pixel words are converted. Counts, x positions and row ends must keep their values, or
    // a later decode would lose its place.
    for (unsigned rows = e.height; p + 2 <= length;) {
      uint16_t c = load16(file + p);
      p += 2;
      if (c == 0) return;
      if (c == 0xFFFF) {
        // The last row end finishes the frame, so the bytes after it are not taken for runs.
        if (--rows == 0) return;
        continue;
      }
      p += 2;  // the run's x
      for (unsigned i = 0; i < c && p + 2 <= length; ++i, p += 2) convertWord(file + p);
    }
  });
}

bool decodeFrame(const uint8_t* file, size_t length, int frame, bool rle, SpriteFrame& out) {
  FrameEntry e;
  if (!readFrameEntry(file, length, frame, e)) return false;
  size_t p = pixelStart(file, length, e, &out.header);
  if (p > length) return false;
  // With a header, p is offset + 12, so the check above also proves that these two words lie
  // inside the file.
  out.dy = out.header ? int16_t(load16(file + e.offset + 4)) : 0;
  out.dx = out.header ? int16_t(load16(file + e.offset + 6)) : 0;
  out.width = e.width;
  out.height = e.height;
  size_t count = size_t(e.width) * e.height;
  // Tested before the allocation, since two 16-bit sizes can claim over four thousand million
  // pixels.
  if (count > kMaxFramePixels) return false;
  out.pixels.assign(count, 0);
  out.opaque.clear();
  if (!rle) {
    for (size_t i = 0; i < count && p + 2 <= length; ++i, p += 2) out.pixels[i] = load16(file + p);
    return true;
  }
  out.opaque.assign(count, 0);
  for (unsigned row = 0; row < e.height && p + 2 <= length;) {
    uint16_t c = load16(file + p);
    p += 2;
    if (c == 0) break;
    if (c == 0xFFFF) {
      ++row;
      continue;
    }
    if (p + 2 > length) break;
    size_t x = load16(file + p);
    p += 2;
    for (unsigned i = 0; i < c && p + 2 <= length; ++i, p += 2, ++x) {
      // Pixels beyond the width are dropped but their words still consumed: in a frame 10 wide, a
      // run of 4 at x 8 stores two and skips two.
      if (x >= e.width) continue;
      out.pixels[row * size_t(e.width) + x] = load16(file + p);
      out.opaque[row * size_t(e.width) + x] = 1;
    }
  }
  return true;
}

namespace {

void put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}

bool isOpaque(const SpriteFrame& f, size_t i) { return f.opaque.empty() ? f.pixels[i] != 0 : f.opaque[i] != 0; }

// Transparent pixels are not stored; each run carries its own x instead. A row 0, 5, 6, 0, 7
// without a mask becomes 2, 1, 5, 6, then 1, 4, 7, then 0xFFFF.
void writeRleFrame(std::vector<uint8_t>& out, const SpriteFrame& f) {
  for (int y = 0; y < f.height; ++y) {
    size_t row = size_t(y) * f.width;
    for (int x = 0; x < f.width;) {
      if (!isOpaque(f, row + x)) {
        ++x;
        continue;
      }
      int end = x;
      while (end < f.width && end - x < 0xFFFE && isOpaque(f, row + end)) ++end;
      // The cap of 0xFFFE keeps a count from reading as the row end 0xFFFF; a longer run is split
      // in two.
      put16(out, uint16_t(end - x));
      put16(out, uint16_t(x));
      for (; x < end; ++x) put16(out, f.pixels[row + x]);
    }
    put16(out, 0xFFFF);
  }
}

}  // namespace

std::vector<uint8_t> writeSpriteFile(const std::vector<SpriteFrame>& frames, bool rle) {
  std::vector<uint8_t> out(frames.size() * 8, 0);
  for (size_t i = 0; i < frames.size(); ++i) {
    const SpriteFrame& f = frames[i];
    // The current size is where this frame will start; for two frames the first offset is 16. The
    // address is taken anew for each frame because appending can move the buffer.
    store32(&out[i * 8], uint32_t(out.size()));
    store16(&out[i * 8 + 4], uint16_t(f.height));
    store16(&out[i * 8 + 6], uint16_t(f.width));
    if (f.header) {
      out.insert(out.end(), {'N', 'E', 'X', 'T'});
      put16(out, uint16_t(f.dy));
      put16(out, uint16_t(f.dx));
      out.insert(out.end(), 4, 0);
    }
    if (rle)
      writeRleFrame(out, f);
    else
      for (uint16_t p : f.pixels) put16(out, p);
  }
  return out;
}

}  // namespace graphics
