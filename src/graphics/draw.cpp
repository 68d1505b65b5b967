// Sprite drawing, clipping and lines. Every write is kept inside the target buffer (640 x 480, or
// 2048 x 768 for the panorama) and every read inside the sprite file, whatever the file says.
#include "graphics/draw.h"

#include <algorithm>
#include <cstring>

#include "core/arena.h"
#include "core/input.h"
#include "graphics/pixel_bytes.h"
#include "graphics/sprite_file.h"

// The row copies are meant to be vectorised; GCC does that at -O3 only.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("O3")
#endif

namespace graphics {

int32_t rowWidth = 640;
int32_t clipTop = 0, clipLeft = 0, clipBottom = 480, clipRight = 639;
int32_t drawMode = 0;
int32_t spriteX = 0, spriteY = 0, spriteFrame = 0;
int32_t frameRows = 0, frameColumns = 0, frameStride = 0;
const uint8_t* framePixels = nullptr;

namespace {

const uint8_t* fileEnd = nullptr;  // end of the sprite file of the selected frame

bool panoramaTarget() { return rowWidth == kPanoramaRowWidth; }
int32_t targetRows() { return panoramaTarget() ? 768 : core::kScreenHeight; }

// The buffer row of picture row y: the panorama is stored bottom row first.
int64_t bufferRow(int64_t y) { return panoramaTarget() ? 767 - y : y; }

// A transparent row: every target pixel is rewritten, with itself where the sprite has 0, which
// gives the same picture as skipping those and lets the loop run in vector lanes.
__attribute__((target_clones("avx2", "default"))) void copyTransparentRow(uint16_t* __restrict dst,
                                                                           const uint8_t* __restrict src,
                                                                           int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    uint16_t p;
    std::memcpy(&p, src + 2 * i, 2);
    dst[i] = p ? p : dst[i];
  }
}

void copyRow(uint16_t* dst, const uint8_t* src, int32_t count) {
  if (drawMode == 4)
    std::memcpy(dst, src, size_t(count) * 2);
  else
    copyTransparentRow(dst, src, count);
}

}  // namespace

void resetDrawState() {
  setClip(0, 0, 480, 639);
  drawMode = 0;
  rowWidth = 640;
  spriteX = spriteY = spriteFrame = 0;
  frameRows = frameColumns = frameStride = 0;
  framePixels = fileEnd = nullptr;
}

void setClip(int32_t top, int32_t left, int32_t height, int32_t width) {
  clipTop = top;
  clipLeft = left;
  clipBottom = top + height;
  clipRight = left + width;
}

void setSpritePosition(int32_t y, int32_t x, int32_t frame) {
  spriteY = y;
  spriteX = x;
  spriteFrame = frame;
}

void setDrawMode(int32_t mode) { drawMode = mode; }

bool selectFrame(const uint8_t* file, size_t length, int32_t frame) {
  framePixels = nullptr;
  fileEnd = file + length;
  frameRows = frameColumns = frameStride = 0;
  FrameEntry e;
  if (!readFrameEntry(file, length, frame, e) || e.offset > length) return false;
  const uint8_t* p = file + e.offset;
  if (e.offset + 4 <= length && isNextTag(p)) {
    if (e.offset + kFrameHeaderSize > length) return false;
    spriteY = (spriteY + int16_t(load16(p + 4))) & 0xFFFF;
    spriteX = (spriteX + int16_t(load16(p + 6))) & 0xFFFF;
    p += kFrameHeaderSize;
  }
  framePixels = p;
  frameRows = e.height;
  frameColumns = frameStride = e.width;
  return true;
}

bool clipSprite(int32_t rows, int32_t columns) {
  frameRows = rows;
  frameColumns = columns;
  // The clip rectangle, kept inside the target buffer whatever the caller set.
  int64_t top = std::max(clipTop, 0), bottom = std::min(clipBottom, targetRows());
  int64_t left = std::max(clipLeft, 0), right = std::min(clipRight, rowWidth);
  int64_t x = spriteX, y = spriteY;
  if (y > bottom || y + rows <= top || x > right || x + columns <= left) return false;
  if (y < top) {
    if (framePixels) framePixels += (top - y) * columns * 2;
    frameRows -= int32_t(top - y);
    spriteY = int32_t(top);
  }
  if (spriteY + int64_t(frameRows) > bottom) frameRows = int32_t(bottom - spriteY);
  if (x < left) {
    if (framePixels) framePixels += (left - x) * 2;
    frameColumns -= int32_t(left - x);
    spriteX = int32_t(left);
  }
  if (spriteX + int64_t(frameColumns) > right) frameColumns = int32_t(right - spriteX);
  return frameRows > 0 && frameColumns > 0;
}

void drawSprite(const uint8_t* file, size_t length) {
  if (!selectFrame(file, length, spriteFrame)) return;
  // Only whole rows that lie in the file are drawn.
  if (frameStride > 0)
    frameRows = int32_t(std::min<int64_t>(frameRows, (fileEnd - framePixels) / (int64_t(frameStride) * 2)));
  uint16_t* target = core::workScreen;
  if (panoramaTarget()) {
    // Rows go downward in picture order, upward in memory; parts outside the buffer are dropped.
    int64_t y = spriteY;
    spriteY = 767 - spriteY;
    int64_t x0 = std::max<int64_t>(spriteX, 0), x1 = std::min<int64_t>(int64_t(spriteX) + frameColumns, rowWidth);
    if (x0 >= x1) return;
    for (int32_t r = 0; r < frameRows; ++r) {
      int64_t row = bufferRow(y + r);
      if (row < 0 || row >= 768) continue;
      const uint8_t* src = framePixels + (int64_t(r) * frameStride + (x0 - spriteX)) * 2;
      copyRow(target + row * rowWidth + x0, src, int32_t(x1 - x0));
    }
    return;
  }
  if (!clipSprite(frameRows, frameColumns)) return;
  const uint8_t* src = framePixels;
  for (int32_t r = 0; r < frameRows; ++r, src += int64_t(frameStride) * 2)
    copyRow(target + (int64_t(spriteY) + r) * rowWidth + spriteX, src, frameColumns);
}

void drawRleSprite(const uint8_t* file, size_t length) {
  if (!selectFrame(file, length, spriteFrame) || frameRows == 0) return;
  int64_t y = spriteY, x = spriteX;
  if (panoramaTarget()) spriteY = 767 - spriteY;
  uint16_t* target = core::workScreen;
  const int32_t rows = targetRows();
  const uint8_t* p = framePixels;
  for (int32_t left = frameRows; fileEnd - p >= 2;) {
    uint16_t c = load16(p);
    p += 2;
    if (c == 0) return;
    if (c == 0xFFFF) {
      if (--left == 0) return;
      ++y;
      continue;
    }
    if (fileEnd - p < 2) return;
    int64_t runX = x + load16(p);
    p += 2;
    int64_t count = std::min<int64_t>(c, (fileEnd - p) / 2);
    int64_t row = bufferRow(y);
    // A run is cut to the target's edges; the frame's words are read on regardless.
    if (row >= 0 && row < rows) {
      int64_t from = std::max<int64_t>(runX, 0), to = std::min<int64_t>(runX + count, rowWidth);
      if (from < to) std::memcpy(target + row * rowWidth + from, p + (from - runX) * 2, size_t(to - from) * 2);
    }
    p += count * 2;
  }
}

void drawLine(int32_t y, int32_t x, int32_t rows, int32_t columns, uint16_t colour) {
  spriteX = x;
  spriteY = y;
  framePixels = nullptr;
  if (!clipSprite(rows, columns) || frameColumns >= 640) return;
  uint16_t* at = core::workScreen + int64_t(spriteY) * rowWidth + spriteX;
  if (frameColumns == 1) {
    for (int32_t r = 0; r < frameRows; ++r) at[int64_t(r) * rowWidth] = colour;
  } else {
    std::fill(at, at + frameColumns, colour);
  }
}

int pointInRect(int32_t x, int32_t y, int32_t left, int32_t top, int32_t width, int32_t height) {
  uint32_t ux = uint32_t(x), uy = uint32_t(y), l = uint32_t(left), t = uint32_t(top);
  return l <= ux && ux <= l + uint32_t(width) && t <= uy && uy <= t + uint32_t(height);
}

int clickInRect(int32_t x, int32_t y, int32_t left, int32_t top, int32_t width, int32_t height) {
  return (core::clickedButtons & 1) ? pointInRect(x, y, left, top, width, height) : 0;
}

}  // namespace graphics
