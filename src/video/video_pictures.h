// The player's two pictures: each frame decodes into one with the other as the previous picture,
// and the screen shows the other one, the picture decoded a frame earlier.
#pragma once
#include <cstdint>
#include <vector>

namespace video {

// Two black 640 x 480 bitmaps (the decoder always writes that many pixels, whatever the header).
void allocateBitmaps();
void freeBitmaps();
// Decodes the current frame's picture by pictureToggle: 1 into A with B as the previous
// picture, 0 into B with A; a frame without a picture repeats the previous one.
void decodeFramePicture();
// Copies the bitmap into the back surface, width x height pixels of the header clipped to the
// screen, converted to the display's pixel format. Nothing while the surface cannot be locked.
void showPicture(const std::vector<uint16_t>& bitmap);
// Copies the back surface into workScreen, fromScreen and toScreen.
void keepLastPicture();

}  // namespace video
