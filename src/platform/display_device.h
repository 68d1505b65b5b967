// The display device: the 640 x 480 16-bit back surface the game locks and draws into, shown whole
// at each flip, over the backend's video output. Result codes: 0 for success; every failure also
// shows its error box (the operation as caption, "Erreur Inconnue" as text).
#pragma once
#include <cstdint>

namespace platform {

constexpr int kDisplayFailure = static_cast<int>(0x80004005u);  // the generic failure code

class DisplayDevice {
 public:
  void attachWindow();
  // Switches to width x height at bpp bits with backSurfaces back surfaces on driver; writes the
  // pixel depth read from the red mask (15 for 0x7C00, 16 for 0xF800, else 0).
  int openFullScreen(int driver, int width, int height, int bpp, int backSurfaces, int32_t* outDepth);
  int closeDisplay();
  // Surfaces: 1 primary, 2 and 3 the back surfaces. A minimised window gives null and success.
  int lockSurface(int surface, uint16_t** outPixels);
  int unlockSurface(int surface);
  int flip();
  int restoreSurface(int surface);
  void clearSurface(int surface);
  bool isOpen() const { return open_; }
  int driverCount() const { return driverCount_; }

 private:
  bool surfaceExists(int surface) const;
  int fail(const char* caption);

  int driverCount_ = 0;
  bool open_ = false;
  int width_ = 0, height_ = 0, bytesPerPixel_ = 0, backSurfaces_ = 0;
};

// The device created at start-up; null when absent.
extern DisplayDevice* displayDevice;

}  // namespace platform
