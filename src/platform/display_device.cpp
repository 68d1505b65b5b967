// The display device's checks and error boxes over the backend's video output.
#include "platform/display_device.h"

#include <cstring>
#include <string>

#include "platform/backend.h"
#include "platform/diagnostics.h"

namespace platform {

// Guards the backend's video output with state checks and turns each refusal into an error box
// plus kDisplayFailure. attachWindow must come first, because openFullScreen accepts only drivers
// below the count it sets; the other calls then rely on the open flag and sizes that
// openFullScreen records. The surface numbers are only checked for range: each valid one leads to
// the same backend buffer.
DisplayDevice* displayDevice = nullptr;

namespace {
const char* surfaceName(int surface) {
  return surface == 1 ? "Primary Surface" : surface == 2 ? "Back Surface 1" : "Back Surface 2";
}
bool minimisedNow() { return backend().video && backend().video->minimised(); }
}  // namespace

int DisplayDevice::fail(const char* caption) {
  errorBox(caption, "Erreur Inconnue");
  return kDisplayFailure;
}

void DisplayDevice::attachWindow() { driverCount_ = backend().video ? 1 : 0; }

int DisplayDevice::openFullScreen(int driver, int width, int height, int bpp, int backSurfaces, int32_t* outDepth) {
  if (open_) return fail("Direct Draw is already Initialised !!!");
  if (backSurfaces >= 3) return fail("You want more than 2 back surfaces !!!");
  // With no video backend the count is 0, so every driver number is refused here, before the video
  // pointer is used below.
  if (driver < 0 || driver >= driverCount_) return fail("NumVideoCard too high !!!");
  uint32_t redMask = 0;
  // One back surface in memory is what the backends give: it stands for both back surfaces.
  if (!backend().video->openDisplay(width, height, bpp, redMask)) return fail("SetDisplayMode Error");
  width_ = width;
  height_ = height;
  bytesPerPixel_ = bpp / 8;
  backSurfaces_ = backSurfaces;
  open_ = true;
  // Clearing goes through lockSurface, which needs open_ and backSurfaces_, and takes its byte
  // count from the sizes, so all of them are set above.
  clearSurface(1);
  if (backSurfaces >= 1) clearSurface(2);
  if (backSurfaces == 2) clearSurface(3);
  if (outDepth) *outDepth = redMask == 0x7C00 ? 15 : redMask == 0xF800 ? 16 : bpp == 24 || bpp == 32 ? bpp : 0;
  return 0;
}

int DisplayDevice::closeDisplay() {
  if (!open_) return fail("Direct Draw is already Closed !!!");
  backend().video->closeDisplay();
  open_ = false;
  width_ = height_ = bytesPerPixel_ = backSurfaces_ = 0;
  return 0;
}

bool DisplayDevice::surfaceExists(int surface) const {
  // The primary adds one to the range: with 2 back surfaces, numbers 1 to 3 exist.
  return open_ && surface >= 1 && surface <= backSurfaces_ + 1 && backend().video->backSurface();
}

int DisplayDevice::lockSurface(int surface, uint16_t** outPixels) {
  if (outPixels) *outPixels = nullptr;
  // Tested before the surface number, so while minimised even a bad number gives success. Callers
  // must check the pointer as well as the result.
  if (minimisedNow()) return 0;
  if (!surfaceExists(surface)) {
    errorBox(std::string("LockSurface Error, ") + surfaceName(surface), "Erreur Inconnue");
    return kDisplayFailure;
  }
  if (outPixels) *outPixels = backend().video->backSurface();
  return 0;
}

int DisplayDevice::unlockSurface(int surface) {
  if (minimisedNow()) return 0;
  if (!surfaceExists(surface)) {
    errorBox(std::string("UnLockSurface Error, ") + surfaceName(surface), "Erreur Inconnue");
    return kDisplayFailure;
  }
  return 0;
}

int DisplayDevice::flip() {
  if (minimisedNow()) return 0;
  if (!open_) return fail("Flip Error");
  backend().video->flip();
  return 0;
}

int DisplayDevice::restoreSurface(int surface) {
  if (!surfaceExists(surface)) return fail("Restore Surface Error");
  return 0;
}

void DisplayDevice::clearSurface(int surface) {
  uint16_t* pixels = nullptr;
  // A null pointer with result 0 means the window is minimised, and there is nothing to clear.
  if (lockSurface(surface, &pixels) != 0 || !pixels) return;
  std::memset(pixels, 0, static_cast<size_t>(width_) * height_ * bytesPerPixel_);
  unlockSurface(surface);
}

}  // namespace platform
