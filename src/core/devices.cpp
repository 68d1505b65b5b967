// Device creation and release order.
#include "core/devices.h"

#include <new>

#include "audio/sound_control.h"
#include "platform/display_device.h"
#include "platform/file_access.h"
#include "platform/mouse_input.h"
#include "platform/sound_device.h"

namespace core {

namespace {
// Builds four platform device objects and tears three of them down once per creation. The flag
// starts true, so a release before any creation does nothing, and the several shutdown paths can
// each call releaseDevices without knowing whether another already has.
bool released = true;
}

void createDevices() {
  platform::soundDevice = new (std::nothrow) platform::SoundDevice;
  platform::displayDevice = new (std::nothrow) platform::DisplayDevice;
  platform::fileAccess = new (std::nothrow) platform::FileAccess;
  // An existing mouse object is kept, because releaseDevices leaves it in place.
  if (!platform::mouseInput) platform::mouseInput = new (std::nothrow) platform::MouseInput;
  released = false;
}

void releaseDevices(bool freeSlots) {
  if (released) return;
  // Set before the teardown, so a nested call returns at once.
  released = true;
  if (freeSlots) audio::freeSoundSlots();
  if (platform::displayDevice && platform::displayDevice->isOpen()) platform::displayDevice->closeDisplay();
  if (platform::soundDevice) platform::soundDevice->closeSound();
  delete platform::fileAccess;
  platform::fileAccess = nullptr;
  delete platform::soundDevice;
  platform::soundDevice = nullptr;
  delete platform::displayDevice;
  platform::displayDevice = nullptr;
  // The mouse device is not released: the process end takes it.
}

}  // namespace core
