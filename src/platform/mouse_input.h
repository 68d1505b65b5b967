// The mouse device the video player polls: relative motion and the two button bits, served from
// the window's own motion and buttons.
#pragma once
#include <cstdint>

namespace platform {

class MouseInput {
 public:
  int openMouse();  // 0: the window's mouse is always there
  // Motion since the last read; buttons bit 0 first button down, bit 1 second.
  void readMouse(int32_t* dx, int32_t* dy, uint32_t* buttons);
  void closeMouse();
};

// The device created at start-up; null when absent.
extern MouseInput* mouseInput;

}  // namespace platform
