// The mouse device over the backend's events.
#include "platform/mouse_input.h"

#include "platform/backend.h"

namespace platform {

// Polls go straight to the backend's event source, with zeros when there is none; opening and
// closing do no work, so reads need no order of calls.
MouseInput* mouseInput = nullptr;

int MouseInput::openMouse() { return 0; }

void MouseInput::readMouse(int32_t* dx, int32_t* dy, uint32_t* buttons) {
  int x = 0, y = 0;
  uint32_t held = 0;
  if (auto* events = backend().events) {
    events->takeMouseMotion(x, y);
    held = events->heldButtons() & 3u;
  }
  if (dx) *dx = x;
  if (dy) *dy = y;
  if (buttons) *buttons = held;
}

void MouseInput::closeMouse() {}

}  // namespace platform
