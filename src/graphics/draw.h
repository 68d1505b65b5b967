// The global draw state and sprite drawing into workScreen (640 pixels a row) or the panorama
// buffer (2048 a row, bottom row first), lines, and point-in-rectangle tests.
#pragma once
#include <cstddef>
#include <cstdint>

namespace graphics {

constexpr int kPanoramaRowWidth = 2048;

extern int32_t rowWidth;  // 640, or 2048 while workScreen points at the panorama buffer
extern int32_t clipTop, clipLeft, clipBottom, clipRight;
extern int32_t drawMode;  // 0 transparent (pixel 0 not drawn), 4 opaque
extern int32_t spriteX, spriteY, spriteFrame;
// The selected frame: visible rows and columns, full width, first visible pixel.
extern int32_t frameRows, frameColumns, frameStride;
extern const uint8_t* framePixels;

// Screen clip (0, 0, 480, 639), mode 0, row width 640, no frame selected.
void resetDrawState();
void setClip(int32_t top, int32_t left, int32_t height, int32_t width);
void setSpritePosition(int32_t y, int32_t x, int32_t frame);  // row first
void setDrawMode(int32_t mode);

// Reads the frame's table entry and "NEXT" header (moving the position by dy, dx). False when
// the entry or the frame's start lies outside the file; framePixels is then null.
bool selectFrame(const uint8_t* file, size_t length, int32_t frame);
// Clips (rows, columns) at (spriteX, spriteY) to the clip rectangle; whether anything is visible.
bool clipSprite(int32_t rows, int32_t columns);

// Frame spriteFrame of a raw or a run-length sprite file (length bytes) at (spriteX, spriteY).
void drawSprite(const uint8_t* file, size_t length);
void drawRleSprite(const uint8_t* file, size_t length);

// A vertical (columns 1) or horizontal line, clipped.
void drawLine(int32_t y, int32_t x, int32_t rows, int32_t columns, uint16_t colour);

// 1 when left <= x <= left + width and top <= y <= top + height (unsigned, ends included).
int pointInRect(int32_t x, int32_t y, int32_t left, int32_t top, int32_t width, int32_t height);
// The same, but 0 unless the left button's bit of clickedButtons is set.
int clickInRect(int32_t x, int32_t y, int32_t left, int32_t top, int32_t width, int32_t height);

}  // namespace graphics
