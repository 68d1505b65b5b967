// presentFrame.
#include "core/present.h"

#include <cstring>

#include "audio/sound_control.h"
#include "core/arena.h"
#include "core/globals.h"
#include "core/input.h"
#include "platform/display_device.h"

namespace core {

// Shows one finished frame, and even without a display keeps music and messages going.
void presentFrame(const uint16_t* buffer) {
  platform::DisplayDevice* display = platform::displayDevice;
  if (copyOnPresent == 1 && display) {
    uint16_t* surface = nullptr;
    if (display->lockSurface(2, &surface) == 0 && surface) {
      std::memcpy(surface, buffer, pixelDepth == 8 ? kScreenBytes / 2 : kScreenBytes);
      display->unlockSurface(2);
    }
  }
  // Set again each time, so a caller must clear the flag before every present that should skip the
  // copy.
  copyOnPresent = 1;
  if (display) display->flip();
  audio::refillMusic();
  // Activation stores 0x8001; this leaves 1, still active.
  if (appActive >= 0x8001) appActive &= 1;
  pumpMessages();
}

}  // namespace core
