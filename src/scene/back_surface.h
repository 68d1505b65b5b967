// Drawing straight into the display's back surface: locked for the scope, with workScreen (and
// fromScreen when asked) pointed at it. While the window is minimised there is no surface: the
// caller skips its drawing and nothing else.
#pragma once
#include <cstdint>

namespace scene {

// The character font of the zone labels, the go label, the panel's names and the clue list.
constexpr int kLabelFont = 10;

class BackSurface {
 public:
  explicit BackSurface(bool alsoFromScreen = false);
  ~BackSurface();
  BackSurface(const BackSurface&) = delete;
  BackSurface& operator=(const BackSurface&) = delete;
  // Whether there is a surface to draw into.
  explicit operator bool() const { return pixels_ != nullptr; }
  uint16_t* pixels() const { return pixels_; }

 private:
  uint16_t* pixels_;
  uint16_t* savedWork_;
  uint16_t* savedFrom_;
  bool alsoFrom_;
};

// The screen's drawing state: clip to the whole screen, transparent mode, rows of 640.
void screenDrawState();
// Frame `frame` of the interface sprite file at (y, x), transparent, into workScreen.
void drawInterfaceFrame(int32_t y, int32_t x, int32_t frame);
// Halves every pixel of the rectangle toward the panel colour (30, 25, 18), clipped to the
// screen; source and dest are 640 x 480 buffers (they may be the same).
void darkenRect(const uint16_t* source, uint16_t* dest, int32_t top, int32_t left, int32_t rows,
                int32_t columns);

}  // namespace scene
