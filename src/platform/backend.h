// The services a platform backend (SDL2 or headless) gives the engine. The engine's device layers
// (display, sound, input, files, clock, diagnostics) are written on top of these and never see SDL.
#pragma once
#include <cstdint>
#include <string>

namespace platform {

class SoundMixer;

// Window and its messages, in the terms of the game's window procedure.
struct WindowEvent {
  enum Kind { None, KeyDown, KeyUp, ButtonDown, ButtonUp, Activate, Minimise, Close, Quit } kind = None;
  int code = 0;  // KeyDown/KeyUp: Windows virtual-key code; ButtonDown/ButtonUp: 0 left, 1 right
};

class VideoBackend {
 public:
  virtual ~VideoBackend() = default;
  // Opens the output for width x height at bpp bits; gives the red mask of the pixel format
  // it offers (0xF800 for RGB 565, 0x7C00 for RGB 555). False when no display can be had.
  virtual bool openDisplay(int width, int height, int bpp, uint32_t& redMask) = 0;
  virtual void closeDisplay() = 0;
  // The back surface: width x height 16-bit pixels, rows exactly width * 2 bytes apart.
  virtual uint16_t* backSurface() = 0;
  // Shows the back surface whole (waits for the display where the backend paces frames).
  virtual void flip() = 0;
  virtual bool minimised() = 0;
};

class EventBackend {
 public:
  virtual ~EventBackend() = default;
  // Takes at most one waiting message; false when none is waiting.
  virtual bool nextEvent(WindowEvent& event) = 0;
  // Relative pointer motion gathered since the last call (the cursor put back in the middle).
  virtual void takeMotion(int& dx, int& dy) = 0;
  // The same motion for the mouse device, gathered apart so that both readers see all of it.
  virtual void takeMouseMotion(int& dx, int& dy) = 0;
  // Buttons held now: bit 0 left, bit 1 right.
  virtual uint32_t heldButtons() = 0;
};

class ClockBackend {
 public:
  virtual ~ClockBackend() = default;
  virtual uint64_t counter() = 0;    // high-resolution counter
  virtual uint64_t frequency() = 0;  // its ticks per second
  virtual uint32_t tickCount() = 0;  // milliseconds since start, 32-bit wrap
  // Returns once counter() >= target (the headless clock jumps there).
  virtual void waitUntil(uint64_t target) = 0;
  // Calls callback(user) every periodMs milliseconds until stopTimer: from a thread of its own
  // where time is real, from the clock itself as its time passes on the headless backend.
  // Gives the timer's id, 0 when there is no timer.
  virtual int startTimer(uint32_t /*periodMs*/, void (* /*callback*/)(void*), void* /*user*/) { return 0; }
  virtual void stopTimer(int /*id*/) {}
  // Runs step(user) on a thread of its own, below normal priority, once after each wakeThread (a
  // wake that comes while a step runs gives one more step) until stopThread, which returns once
  // the last step has ended. Gives the thread's id; 0 where the backend has no threads (the
  // headless one), and platform::Worker then runs each step on the waking thread.
  virtual int startThread(void (* /*step*/)(void*), void* /*user*/) { return 0; }
  virtual void wakeThread(int /*id*/) {}
  virtual void stopThread(int /*id*/) {}
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts the output that pulls from the mixer; gives the device rate. False: no sound device.
  virtual bool openAudio(SoundMixer& mixer, int& deviceRate) = 0;
  virtual void closeAudio() = 0;
};

class DialogBackend {
 public:
  virtual ~DialogBackend() = default;
  // Shows a message box; true for OK, false for Cancel. Single-button boxes always give true.
  virtual bool messageBox(const std::string& caption, const std::string& text, bool okCancel) = 0;
  // One line of the event trace (the headless runner records it with the frame number).
  virtual void trace(const std::string& line) = 0;
};

// The backend installed by the program's entry point. Members may be null: the engine then runs
// without that device (tests run with none at all).
struct Backend {
  VideoBackend* video = nullptr;
  EventBackend* events = nullptr;
  ClockBackend* clock = nullptr;
  AudioBackend* audio = nullptr;
  DialogBackend* dialogs = nullptr;
};

void installBackend(const Backend& backend);
const Backend& backend();

}  // namespace platform
