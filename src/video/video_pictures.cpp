// Decoding into the two bitmaps and showing them.
#include "video/video_pictures.h"

#include <algorithm>
#include <cstring>

#include "core/arena.h"
#include "core/globals.h"
#include "platform/display_device.h"
#include "video/hnm_stream.h"
#include "video/picture_decoder.h"
#include "video/player_state.h"

namespace video {

namespace {

// Decodes frames into the player's two bitmaps and copies pixels between them, the display's back
// surface and the game's screens. pictureToggle picks the bitmap to write while the other serves
// as the previous picture, so within a frame it may change only after both decoding and showing.
// allocateBitmaps has to run before either.
constexpr size_t bitmapPixels = size_t(videoWidth) * videoHeight;

// Red and green move down one bit and green loses its lowest: 0xFFFF becomes 0x7FFF.
uint16_t rgb565To555(uint16_t p) {
  return uint16_t((p >> 1 & 0x7FE0) | (p & 0x1F));
}
// Green gains a sixth bit, filled with a copy of its highest (bit 9 moved to bit 5), so white
// 0x7FFF becomes 0xFFFF and not 0xFFDF.
uint16_t rgb555To565(uint16_t p) {
  return uint16_t((p & 0x7FE0) << 1 | (p >> 4 & 0x20) | (p & 0x1F));
}

}  // namespace

void allocateBitmaps() {
  player.bitmapA.assign(bitmapPixels, 0);
  player.bitmapB.assign(bitmapPixels, 0);
}

void freeBitmaps() {
  // Assigning {} would keep the pixels allocated.
  std::vector<uint16_t>().swap(player.bitmapA);
  std::vector<uint16_t>().swap(player.bitmapB);
}

void decodeFramePicture() {
  std::vector<uint16_t>& target = player.pictureToggle ? player.bitmapA : player.bitmapB;
  const std::vector<uint16_t>& previous = player.pictureToggle ? player.bitmapB : player.bitmapA;
  const FrameChunks& c = frameChunks;
  // Picture data opens with a four-byte quality value, so a shorter chunk counts as no picture.
  if (c.pictureData && c.pictureLength >= 4)
    decodeVideoPicture(c.pictureData, c.pictureLength, previous.data(), target.data());
  else
    target = previous;
}

void showPicture(const std::vector<uint16_t>& bitmap) {
  platform::DisplayDevice* display = platform::displayDevice;
  uint16_t* surface = nullptr;
  if (!display || display->lockSurface(2, &surface) != 0 || !surface) return;
  int width = std::clamp<int>(hnmHeader.width, 0, videoWidth);
  int height = std::clamp<int>(hnmHeader.height, 0, videoHeight);
  // At a display depth other than 15 or 16 the pixels are copied unconverted.
  bool convert =
      (core::pixelDepth == 15 || core::pixelDepth == 16) && core::pixelDepth != player.pictureFormat;
  for (int y = 0; y < height; ++y) {
    const uint16_t* from = bitmap.data() + size_t(y) * videoWidth;
    uint16_t* to = surface + size_t(y) * videoWidth;
    if (!convert)
      std::copy(from, from + width, to);
    else if (core::pixelDepth == 15)
      std::transform(from, from + width, to, rgb565To555);
    else
      std::transform(from, from + width, to, rgb555To565);
  }
  display->unlockSurface(2);
}

void keepLastPicture() {
  platform::DisplayDevice* display = platform::displayDevice;
  uint16_t* surface = nullptr;
  if (!display || display->lockSurface(2, &surface) != 0 || !surface) return;
  // Screens that are not allocated are skipped; the others receive the full 640 x 480 pixels,
  // whatever size the header gives.
  for (uint16_t* screen : {core::workScreen, core::fromScreen, core::toScreen})
    if (screen) std::memcpy(screen, surface, bitmapPixels * 2);
  display->unlockSurface(2);
}

}  // namespace video
