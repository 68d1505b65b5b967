// Tints and the stepped fades (from black, to black, cross-fade) in RGB 565 or 555 by pixelDepth.
#pragma once
#include <cstdint>

namespace graphics {

// A picture area: a buffer, the area's top row and left column, the buffer's row length.
struct Area {
  uint16_t* pixels;
  int32_t top, left, rowLength;
  uint16_t* row(int32_t r) const { return pixels + (int64_t(top) + r) * rowLength + left; }
};

extern uint32_t fadeInCounter, fadeOutCounter, crossFadeCounter;
// The row loops in use: the widest the processor has, chosen at start-up; tests step down to
// check the narrower ones and the plain loops as well.
enum class FadeLoops { kPlain, kSse2, kAvx2, kAvx512 };
extern FadeLoops fadeLoops;

// Blends rows x columns pixels half-way toward (red, green, blue) (8-bit components); both
// buffers 640 pixels a row; dest may be source.
void tintRect(const uint16_t* source, uint16_t* dest, int32_t rows, int32_t columns, int red, int green,
              int blue);
// One step each; the counter value, 0 once the fade has finished.
uint32_t fadeInStep(Area source, Area dest, int32_t rows, int32_t columns);
uint32_t fadeOutStep(Area source, Area dest, int32_t rows, int32_t columns);
// pattern 1: every second column per step; 0: one pixel of every 2 x 2 cell per step.
uint32_t crossFadeStep(Area from, Area to, Area dest, int32_t rows, int32_t columns, int pattern);

void resetFades();

}  // namespace graphics
