// The window procedure, the message pump and the input polls.
#include "core/devices.h"
#include "core/globals.h"
#include "core/input.h"
#include "graphics/arrow_pointer.h"
#include "platform/clock.h"
#include "platform/diagnostics.h"
#include "platform/display_device.h"
#include "platform/window_messages.h"

namespace core {

namespace {
// Records window events as shared key, button and activity state, then derives the pointer and
// clicks from it at each poll. Events arrive one at a time through pumpOnce, which leads to
// windowProcedure.
constexpr int32_t kPointerMaxX = 632, kPointerMaxY = 469;
uint32_t lastCode = 0;

bool pumpOnce() {
  // Installed before every pump, so the events reach this procedure even if another was set in
  // between.
  platform::setWindowProcedure(windowProcedure);
  return platform::pumpOneMessage();
}
}  // namespace

void windowProcedure(const platform::WindowEvent& event) {
  using W = platform::WindowEvent;
  lastCode = static_cast<uint32_t>(event.code);
  switch (event.kind) {
    // The mask keeps the index inside the 256 entries.
    case W::KeyDown: keyDown[event.code & 0xFF] = 0xFFFFFFFF; break;
    case W::KeyUp: keyDown[event.code & 0xFF] = 0; break;
    // Code 0 sets bit 0 and code 1 sets bit 1.
    case W::ButtonDown: mouseButtons |= 1u << (event.code & 1); break;
    case W::ButtonUp: mouseButtons &= ~(1u << (event.code & 1)); break;
    case W::Activate: {
      auto* video = platform::backend().video;
      appActive = video && video->minimised() ? 0 : 0x8001;
      break;
    }
    case W::Minimise: appActive = 0; break;
    case W::Close: platform::exitProcess(0);
    case W::Quit:
      releaseDevices();
      platform::exitProcess(0);
    case W::None: break;
  }
}

uint32_t pumpMessages() {
  lastCode = 0;
  pumpOnce();
  if (appActive == 0) {
    // Frozen while minimised; the waits let the backend deliver the next message.
    while (appActive == 0)
      if (!pumpOnce()) platform::waitMs(10);
    if (platform::displayDevice && platform::displayDevice->isOpen()) platform::displayDevice->restoreSurface(1);
  }
  return lastCode;
}

void pollInput() {
  pumpMessages();
  int dx = 0, dy = 0;
  if (auto* events = platform::backend().events) events->takeMotion(dx, dy);
  virtualPointerX += dx;
  virtualPointerY += dy;
  pointerX = virtualPointerX;
  pointerY = virtualPointerY;
  if (!(mouseButtons & 1)) clickArmed |= 1;
  if (!(mouseButtons & 2)) clickArmed |= 2;
  // A button counts as clicked while held, until its click is consumed. With left held and both
  // bits armed the result is 1; consuming leaves clickArmed at 2, so further polls give 0 until
  // the button is seen up again.
  clickedButtons = mouseButtons & clickArmed;
}

void pollInputForFrame() {
  pollInput();
  bool clamped = false;
  if (pointerX < 0) pointerX = 0, clamped = true;
  if (pointerX > kPointerMaxX) pointerX = kPointerMaxX, clamped = true;
  if (pointerY < 0) pointerY = 0, clamped = true;
  if (pointerY > kPointerMaxY) pointerY = kPointerMaxY, clamped = true;
  // The limit goes back into the virtual position too. Otherwise motion past the edge would add up
  // and have to be undone before the arrow moved back.
  if (clamped) setPointer(pointerY, pointerX);
  if (!pointerHidden) graphics::drawArrowPointer(true);
}

void waitKeysReleased() {
  for (;;) {
    bool held = false;
    for (int code = 0; code <= 126 && !held; ++code) held = keyDown[code] != 0;
    if (!held) return;
    // Pumping is what clears keyDown, so the loop cannot end without it.
    if (!pumpOnce()) platform::waitMs(1);
  }
}

}  // namespace core
