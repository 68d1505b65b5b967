// The panorama's links to the game tables and to the display device.
#include "panorama/game_links.h"

#include "platform/display_device.h"
#include "script/definitions.h"

namespace panorama {

namespace {
constexpr int kBackSurface = 2;
}

uint32_t levelNumber() { return script::engineVariable("Level"); }

bool dialogueKeepsPlaceView() { return script::engineVariable("FlagDialScreen") != 0; }

uint16_t* lockBackSurface() {
  uint16_t* pixels = nullptr;
  if (platform::displayDevice) platform::displayDevice->lockSurface(kBackSurface, &pixels);
  return pixels;
}

void unlockBackSurface() {
  if (platform::displayDevice) platform::displayDevice->unlockSurface(kBackSurface);
}

}  // namespace panorama
