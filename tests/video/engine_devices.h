// Helper for the player's tests, benchmark and fuzz target: the engine's state reset and its
// devices opened on the installed backend as the game's start-up opens them.
#pragma once
#include "audio/sound_control.h"
#include "core/devices.h"
#include "core/globals.h"
#include "core/input.h"
#include "platform/display_device.h"
#include "platform/sound_device.h"
#include "video/picture_decoder.h"

namespace video_test {

inline void openEngineDevices(bool withSound = true) {
  core::resetCoreGlobals();
  core::resetInputState();
  audio::resetAudio();
  video::resetVideo();
  core::createDevices();
  platform::displayDevice->attachWindow();
  platform::displayDevice->openFullScreen(0, 640, 480, 16, 1, &core::pixelDepth);
  if (withSound && platform::soundDevice->openSound() > 0) audio::soundAvailable = 1;
}

inline void closeEngineDevices() {
  audio::resetAudio();
  core::releaseDevices();
  video::resetVideo();
}

}  // namespace video_test
