// The SDL2 backend's devices.
#include "platform/sdl/sdl_backend.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "graphics/png_file.h"
#include "platform/sdl/key_map.h"
#include "platform/sound_mixer.h"

namespace sdl {

// One object fills every device role of the backend over SDL: picture, input, clock and timers,
// worker threads and sound. createWindow has to come before openDisplay, which makes the renderer,
// the texture and the 16-bit surface that present uploads. nextEvent drains SDL's queue, returning
// game events one at a time and adding up mouse motion on the side. Timer callbacks and sound
// mixing run on SDL's own threads, which is why timers carry locks and the mixer is set before the
// device opens and cleared after it closes.
SdlBackend::SdlBackend(const Options& options) : options_(options) {}

SdlBackend::~SdlBackend() {
  // Sound goes first, so that no audio callback runs while the rest is taken down; the window goes
  // last because the renderer draws into it.
  closeAudio();
  closeDisplay();
  if (window_) SDL_DestroyWindow(window_);
}

// The same object stands in all five places, so the result is valid only while this backend lives.
platform::Backend SdlBackend::all() { return {this, this, this, this, this}; }

// The largest whole multiple of 640 x 480 that the screen's usable area holds (at least 1).
int SdlBackend::fittingScale() const {
  int scale = 1;
  SDL_Rect usable;
  // A usable area of 1920 x 1050 gives 2: 1280 x 960 fits, while 3 would need 1440 rows. If SDL
  // cannot tell the area, the scale stays 1.
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
    while (640 * (scale + 1) <= usable.w && 480 * (scale + 1) <= usable.h) ++scale;
  return scale;
}

bool SdlBackend::createWindow(std::string& error) {
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  // A scale of 0 or less means none was chosen.
  int scale = options_.scale > 0 ? options_.scale : fittingScale();
  SDL_Rect at{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640 * scale, 480 * scale};
  if (!options_.windowed) {
    // Desktop fullscreen: a window the size of the screen, which holds even where no window
    // manager takes the fullscreen request (a bare X server would leave a small window). The
    // picture is scaled into it.
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS;
    if (SDL_GetDisplayBounds(0, &at) != 0) at = {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480};
  }
  window_ = SDL_CreateWindow("Zorvat", at.x, at.y, at.w, at.h, flags);
  if (!window_) {
    error = SDL_GetError();
    return false;
  }
  return true;
}

bool SdlBackend::openDisplay(int width, int height, int bpp, uint32_t& redMask) {
  // Both depths keep a pixel in 16 bits, so bpp is 16 even when the colours are 15-bit;
  // options_.depth alone picks the format.
  if (!window_ || bpp != 16) return false;
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  // The software renderer is made without waiting for the refresh, so the limit in flip sets the
  // pace there.
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) return false;
  Uint32 format = options_.depth == 15 ? SDL_PIXELFORMAT_RGB555 : SDL_PIXELFORMAT_RGB565;
  texture_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, width, height);
  if (!texture_) {
    // The renderer is released as well, so a failed open leaves nothing behind and may be tried
    // again.
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    return false;
  }
  // From here on SDL scales and centres the width x height picture in whatever size the window
  // has.
  SDL_RenderSetLogicalSize(renderer_, width, height);
  width_ = width;
  height_ = height;
  fitScaling();
  surface_.assign(static_cast<size_t>(width) * height, 0);
  Uint32 r, g, b, a;
  int bits;
  SDL_PixelFormatEnumToMasks(format, &bits, &r, &g, &b, &a);
  // The red mask tells the caller which format it got: 0x7C00 for RGB 555, 0xF800 for RGB 565.
  redMask = r;
  // Relative mode keeps reporting motion when the pointer would have stopped at the screen's edge.
  SDL_SetRelativeMouseMode(SDL_TRUE);
  SDL_ShowCursor(SDL_DISABLE);
  return true;
}

void SdlBackend::fitScaling() {
  // Whole multiples where the output holds at least one picture; otherwise scaled down smoothly.
  int ow = 0, oh = 0;
  // Window events can arrive before openDisplay has made a renderer, so a missing one is no error.
  if (!renderer_ || SDL_GetRendererOutputSize(renderer_, &ow, &oh) != 0) return;
  // For a 640 x 480 picture, an output of 1920 x 1080 shows it doubled with bars around it. At 600
  // x 450 whole multiples are turned off, since the smallest of them would not fit.
  SDL_RenderSetIntegerScale(renderer_, ow >= width_ && oh >= height_ ? SDL_TRUE : SDL_FALSE);
}

void SdlBackend::closeDisplay() {
  // The texture goes before its renderer, because destroying a renderer frees its textures too.
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  texture_ = nullptr;
  renderer_ = nullptr;
  // An empty surface marks a closed display: backSurface then gives null and writeScreenshot does
  // nothing. Pointers taken from backSurface earlier are no longer valid.
  surface_.clear();
  SDL_SetRelativeMouseMode(SDL_FALSE);
}

uint16_t* SdlBackend::backSurface() { return surface_.empty() ? nullptr : surface_.data(); }

void SdlBackend::present() {
  if (!texture_) return;
  // The last argument is the length of a row in bytes, two for each pixel: 1280 for 640 pixels.
  SDL_UpdateTexture(texture_, nullptr, surface_.data(), width_ * 2);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  // Cleared on each present so that the bars around the picture stay black.
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

void SdlBackend::flip() {
  present();
  // Where the display does not wait for its refresh, frames still come no faster than 75 a second.
  uint64_t period = SDL_GetPerformanceFrequency() / 75;
  // lastFlip_ is 0 until the first flip, which therefore does not wait.
  if (lastFlip_) waitUntil(lastFlip_ + period);
  // Taken after the wait, so a late frame moves the schedule on and the next ones do not rush to
  // catch up.
  lastFlip_ = SDL_GetPerformanceCounter();
  ++frames_;
  // Equality makes this fire once. The request goes through SDL's queue and reaches the game from
  // nextEvent like any other quit.
  if (options_.quitAfterFrames > 0 && frames_ == options_.quitAfterFrames) {
    trace("quit asked after " + std::to_string(frames_) + " frames");
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  }
}

bool SdlBackend::minimised() { return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED); }

void SdlBackend::toggleFullscreen() {
  bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Rect screen;
  if (!full && SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &screen) == 0) {
    // The screen's size first, for servers where nobody takes the fullscreen request.
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, screen.x, screen.y);
    SDL_SetWindowSize(window_, screen.w, screen.h);
  }
  // Order matters in both directions: going in, the window already has the screen's size; coming
  // out, fullscreen ends before the framed size and position are set.
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  if (full) {
    // Back to a framed window of a whole multiple of the picture, in the middle of the screen.
    int scale = options_.scale > 0 ? options_.scale : fittingScale();
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, 640 * scale, 480 * scale);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  // The output size has changed, so the choice between whole multiples and smooth scaling is made
  // again.
  fitScaling();
}

void SdlBackend::writeScreenshot() {
  // The picture is taken from the back surface, so the file has the game's own resolution whatever
  // the window's scale.
  if (surface_.empty()) return;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  // An XDG_DATA_HOME that is set but empty counts as unset; HOME with /.local/share takes its
  // place, or the current folder without HOME.
  std::string dir = (xdg && *xdg ? std::string(xdg) : std::string(home ? home : ".") + "/.local/share") +
                    "/zorvat/screenshots";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  char stamp[32];
  std::time_t now = std::time(nullptr);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
  std::string path = dir + "/zorvat-" + stamp + ".png";
  struct stat st;
  // The stamp counts whole seconds, so a second picture within the same second gets "-2", the next
  // "-3".
  for (int n = 2; ::stat(path.c_str(), &st) == 0; ++n) path = dir + "/zorvat-" + stamp + "-" + std::to_string(n) + ".png";
  std::string error;
  auto image = graphics::imageFromPixels(surface_.data(), width_, height_, width_, options_.depth);
  if (graphics::writePng(path, image, error))
    std::fprintf(stderr, "zorvat: screenshot %s\n", path.c_str());
  else
    std::fprintf(stderr, "zorvat: screenshot failed: %s\n", error.c_str());
}

bool SdlBackend::nextEvent(platform::WindowEvent& event) {
  using W = platform::WindowEvent;
  SDL_Event e;
  // A close request while Alt is held is Alt+F4, which the game ignores; the close button counts.
  auto altHeld = [] { return (SDL_GetModState() & KMOD_ALT) != 0; };
  // A break inside the switch drops or absorbs the event and polls on; only a return hands
  // something to the caller. False means that the queue is empty.
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        if (altHeld()) break;
        event = {W::Quit, 0};
        return true;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            if (altHeld()) break;
            event = {W::Close, 0};
            return true;
          case SDL_WINDOWEVENT_MINIMIZED: event = {W::Minimise, 0}; return true;
          case SDL_WINDOWEVENT_RESTORED:
          // Coming back from minimised can bring both events, so the game may get Activate twice
          // in a row.
          case SDL_WINDOWEVENT_FOCUS_GAINED: event = {W::Activate, 0}; return true;
          case SDL_WINDOWEVENT_SIZE_CHANGED: fitScaling(); break;
          default: break;
        }
        break;
      case SDL_MOUSEMOTION:
        // Motion goes into two totals because takeMotion and takeMouseMotion each reset their own;
        // with one total, each reader would lose what the other had taken.
        motionX_ += e.motion.xrel, motionY_ += e.motion.yrel;
        mouseX_ += e.motion.xrel, mouseY_ += e.motion.yrel;
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : -1;
        if (button < 0) break;
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        // Bit 0 is left and bit 1 right: with both held the value is 3, and releasing left leaves
        // 2.
        held_ = down ? held_ | (1u << button) : held_ & ~(1u << button);
        event = {down ? W::ButtonDown : W::ButtonUp, button};
        return true;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        bool down = e.type == SDL_KEYDOWN;
        bool alt = e.key.keysym.mod & KMOD_ALT;
        if (down && alt && (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)) {
          // Key repeat is swallowed without toggling, or holding Alt+Enter would flip the window
          // back and forth.
          if (!e.key.repeat) toggleFullscreen();
          break;
        }
        if (e.key.keysym.sym == SDLK_PRINTSCREEN) {
          if (down && !e.key.repeat) writeScreenshot();
          break;
        }
        // Alt, F10 and keys pressed with Alt are system keys: the game never sees them.
        int code = virtualKeyFor(e.key.keysym);
        // The Alt test applies to presses alone: the release of a key pressed before Alt still
        // goes through, so it does not stay down for the game.
        if (code < 0 || e.key.keysym.sym == SDLK_LALT || e.key.keysym.sym == SDLK_RALT || e.key.keysym.sym == SDLK_F10 ||
            (down && alt))
          break;
        event = {down ? W::KeyDown : W::KeyUp, code};
        return true;
      }
      default: break;
    }
  }
  return false;
}

void SdlBackend::takeMotion(int& dx, int& dy) {
  dx = motionX_, dy = motionY_;
  motionX_ = motionY_ = 0;
}

void SdlBackend::takeMouseMotion(int& dx, int& dy) {
  dx = mouseX_, dy = mouseY_;
  mouseX_ = mouseY_ = 0;
}

uint32_t SdlBackend::heldButtons() { return held_; }

uint64_t SdlBackend::counter() { return SDL_GetPerformanceCounter(); }
uint64_t SdlBackend::frequency() { return SDL_GetPerformanceFrequency(); }
uint32_t SdlBackend::tickCount() { return SDL_GetTicks(); }

void SdlBackend::waitUntil(uint64_t target) {
  uint64_t freq = SDL_GetPerformanceFrequency();
  for (;;) {
    uint64_t now = SDL_GetPerformanceCounter();
    if (now >= target) return;
    // Whole milliseconds, rounded down: with 13.3 ms left this is 13, and the sleep takes 12.
    // SDL_Delay may overrun, so the clock is read again after each sleep and the last stretch is
    // spent polling.
    uint64_t ms = (target - now) * 1000 / freq;
    // Sleep while more than a millisecond is left, then give the rest of the time slice away.
    if (ms >= 2) SDL_Delay(static_cast<Uint32>(ms - 1));
    else SDL_Delay(0);
  }
}

Uint32 SdlBackend::timerCallback(Uint32 /*interval*/, void* timer) {
  auto* t = static_cast<Timer*>(timer);
  // Held for the whole callback, so stopTimer cannot return while one is running.
  std::lock_guard lock(t->running);
  if (t->stopped) return 0;
  t->callback(t->user);
  // The returned value is the next interval; the 0 returned above ends the timer.
  return t->period;
}

int SdlBackend::startTimer(uint32_t periodMs, void (*callback)(void*), void* user) {
  // main starts SDL with video and events only, so the timer subsystem is started on first use.
  if (!SDL_WasInit(SDL_INIT_TIMER) && SDL_InitSubSystem(SDL_INIT_TIMER) != 0) return 0;
  auto timer = std::make_unique<Timer>();
  timer->period = periodMs;
  timer->callback = callback;
  timer->user = user;
  // The timer may fire before it is in timers_. That works because the callback uses only the
  // record, whose heap address does not change when the pointer moves into the map.
  int id = SDL_AddTimer(periodMs, timerCallback, timer.get());
  if (id == 0) return 0;
  std::lock_guard lock(timersMutex_);
  timers_[id] = std::move(timer);
  return id;
}

void SdlBackend::stopTimer(int id) {
  // Once stopped is set under the callback's lock, no callback runs or starts; the record stays
  // until the backend goes, for a callback that SDL's timer thread is about to begin.
  Timer* timer = nullptr;
  {
    // This lock is let go before the callback's lock is taken. A callback that starts a timer
    // needs timersMutex_ while holding its own lock, and holding both here could leave the two
    // threads waiting for each other.
    std::lock_guard lock(timersMutex_);
    auto it = timers_.find(id);
    if (it == timers_.end()) return;
    timer = it->second.get();
  }
  {
    std::lock_guard running(timer->running);
    if (timer->stopped) return;
    timer->stopped = true;
  }
  SDL_RemoveTimer(id);
}

int SdlBackend::startThread(void (*step)(void*), void* user) {
  // Ids count up and are not reused after stopThread, so waking a stopped thread finds nothing and
  // does nothing. Unlike timers_, threads_ has no lock here, so these calls belong on one thread.
  int id = nextThread_++;
  threads_[id] = std::make_unique<WorkerThread>(step, user);
  return id;
}

void SdlBackend::wakeThread(int id) {
  if (auto it = threads_.find(id); it != threads_.end()) it->second->wake();
}

void SdlBackend::stopThread(int id) { threads_.erase(id); }

void SdlBackend::audioCallback(void* self, Uint8* stream, int len) {
  auto* b = static_cast<SdlBackend*>(self);
  // SDL does not clear the buffer itself, so without a mixer this is what gives silence.
  SDL_memset(stream, 0, static_cast<size_t>(len));
  // A stereo frame is two 16-bit samples, 4 bytes: 2048 bytes are 512 frames.
  if (b->mixer_) b->mixer_->mix(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(len) / 4, b->audioRate_);
}

bool SdlBackend::openAudio(platform::SoundMixer& mixer, int& deviceRate) {
  if (audio_) return false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{}, have{};
  want.freq = 22'050;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 512;
  want.callback = audioCallback;
  want.userdata = this;
  mixer_ = &mixer;
  // Only the rate may differ from the request, so the callback can rely on 16-bit stereo. The
  // device opens paused, and audioRate_ is set before it is let run below.
  audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (!audio_) {
    mixer_ = nullptr;
    // Undoes the subsystem start above; SDL counts starts, so the two must pair up.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  audioRate_ = have.freq;
  deviceRate = have.freq;
  SDL_PauseAudioDevice(audio_, 0);
  return true;
}

void SdlBackend::closeAudio() {
  if (!audio_) return;
  // Closing waits for a running callback to end, so mixer_ can be cleared afterwards without a
  // lock.
  SDL_CloseAudioDevice(audio_);
  audio_ = 0;
  mixer_ = nullptr;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlBackend::messageBox(const std::string& caption, const std::string& text, bool okCancel) {
  std::fprintf(stderr, "zorvat: [%s] %s\n", caption.c_str(), text.c_str());
  SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "OK"},
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "Cancel"},
  };
  SDL_MessageBoxData data{};
  data.flags = SDL_MESSAGEBOX_ERROR;
  data.window = window_;
  data.title = caption.c_str();
  data.message = text.c_str();
  // OK comes first in the array, so a count of 1 leaves Cancel out.
  data.numbuttons = okCancel ? 2 : 1;
  data.buttons = buttons;
  bool relative = SDL_GetRelativeMouseMode();
  // Relative mode hides and holds the pointer, so it is lifted while the box is up and put back
  // only if it was on before.
  SDL_SetRelativeMouseMode(SDL_FALSE);
  int chosen = 1;
  if (SDL_ShowMessageBox(&data, &chosen) != 0) chosen = 1;  // no box can be shown: as OK
  SDL_SetRelativeMouseMode(relative ? SDL_TRUE : SDL_FALSE);
  return chosen != 0;
}

void SdlBackend::trace(const std::string& line) {
  if (options_.verbose) std::fprintf(stderr, "zorvat: %d %s\n", frames_, line.c_str());
}

}  // namespace sdl
