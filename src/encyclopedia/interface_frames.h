// Frames of the interface sprite sheet as the encyclopedia and the help draw them: where a frame
// lands (its own offsets added to the position) and the draw itself.
#pragma once
#include <cstdint>

namespace encyclopedia {

struct FrameRect {
  int32_t top = 0, left = 0, height = 0, width = 0;
};

// The frame's rectangle when drawn at (y, x); empty when the sheet has no such frame.
FrameRect interfaceFrameRect(int32_t y, int32_t x, int32_t frame);
void drawInterfaceFrame(int32_t y, int32_t x, int32_t frame);
// The pointer on the rectangle, edges included (never on an empty frame).
bool pointerOn(const FrameRect& rect);
bool pointerOn(int32_t top, int32_t left, int32_t height, int32_t width);
bool leftClicked();

}  // namespace encyclopedia
