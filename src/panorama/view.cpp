// The view step: which picture the frame shows, in the order fades, menus, dialogue, flat place,
// held screen, Ctrl, turning.
#include "panorama/view.h"

#include <cstring>

#include "core/arena.h"
#include "core/globals.h"
#include "core/input.h"
#include "panorama/camera.h"
#include "panorama/game_links.h"
#include "panorama/place.h"
#include "panorama/projection.h"
#include "platform/virtual_keys.h"
#include "scene/scene_state.h"

namespace panorama {

namespace {

void copyScreen(uint16_t* dest, const void* src) {
  if (src) std::memcpy(dest, src, core::kScreenBytes);
}

}  // namespace

void renderView(uint16_t* dest) {
  if (!scene::placeMemory) return;
  const uint16_t* picture = reinterpret_cast<const uint16_t*>(scene::placeMemory);
  if (flatPicture)
    copyScreen(dest, picture);
  else
    projectView(picture, dest);
}

void updateViewOn(int32_t hold, uint16_t* surface) {
  core::copyOnPresent = 0;  // the back surface will already hold the frame
  core::pointerHidden = 1;
  if (!surface) return;  // minimised: nothing is drawn
  if (scene::fadeInRunning || scene::fadeOutRunning) return copyScreen(surface, core::toScreen);
  if (scene::menuScreen >= 100 || scene::encyclopediaOpen || scene::senetActive)
    return copyScreen(surface, core::workScreen);
  // A dialogue over the place view goes on at the held screen, even at a flat place; so does one
  // that has no picture of its own yet.
  if (scene::dialogueState && !dialogueKeepsPlaceView() && scene::dialoguePicture)
    return copyScreen(surface, scene::dialoguePicture);
  if (!scene::dialogueState && flatPicture) return copyScreen(surface, scene::placeMemory);
  if (hold) return copyScreen(surface, core::workScreen);
  if (!core::isKeyDown(platform::VkControl)) turnCamera();
  renderView(surface);
}

void updateView(int32_t hold) {
  uint16_t* surface = lockBackSurface();
  updateViewOn(hold, surface);
  unlockBackSurface();
}

}  // namespace panorama
