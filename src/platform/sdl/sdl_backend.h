// The SDL2 backend: a window of 640 x 480 logical pixels scaled with the aspect kept, a streaming
// RGB 565 (or RGB 555) texture fed from the back surface at each flip, relative mouse motion, keys
// as virtual-key codes, one audio device mixing the sound buffers, message boxes, and the player's
// conveniences (Alt+Enter toggles fullscreen, PrintScreen writes a screenshot).
#pragma once
#include <SDL.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/sdl/worker_thread.h"

namespace sdl {

struct Options {
  bool windowed = false;
  int scale = 0;    // window size in multiples of 640 x 480 (windowed); 0: the largest that fits
  int depth = 16;   // 16: RGB 565, 15: RGB 555
  bool verbose = false;
  int quitAfterFrames = 0;  // asks the game to quit after that many frames; 0: never
};

class SdlBackend : public platform::VideoBackend,
                   public platform::EventBackend,
                   public platform::ClockBackend,
                   public platform::AudioBackend,
                   public platform::DialogBackend {
 public:
  explicit SdlBackend(const Options& options);
  ~SdlBackend() override;
  // Creates the window; false (with SDL's reason in error) when none can be had.
  bool createWindow(std::string& error);
  platform::Backend all();

  bool openDisplay(int width, int height, int bpp, uint32_t& redMask) override;
  void closeDisplay() override;
  uint16_t* backSurface() override;
  void flip() override;
  bool minimised() override;

  bool nextEvent(platform::WindowEvent& event) override;
  void takeMotion(int& dx, int& dy) override;
  void takeMouseMotion(int& dx, int& dy) override;
  uint32_t heldButtons() override;

  uint64_t counter() override;
  uint64_t frequency() override;
  uint32_t tickCount() override;
  void waitUntil(uint64_t target) override;
  int startTimer(uint32_t periodMs, void (*callback)(void*), void* user) override;
  void stopTimer(int id) override;
  int startThread(void (*step)(void*), void* user) override;
  void wakeThread(int id) override;
  void stopThread(int id) override;

  bool openAudio(platform::SoundMixer& mixer, int& deviceRate) override;
  void closeAudio() override;

  bool messageBox(const std::string& caption, const std::string& text, bool okCancel) override;
  void trace(const std::string& line) override;

 private:
  static void audioCallback(void* self, Uint8* stream, int len);
  void present();
  void toggleFullscreen();
  void writeScreenshot();
  void fitScaling();
  int fittingScale() const;

  Options options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::vector<uint16_t> surface_;
  int width_ = 0, height_ = 0;
  int motionX_ = 0, motionY_ = 0, mouseX_ = 0, mouseY_ = 0;
  uint32_t held_ = 0;
  int frames_ = 0;
  uint64_t lastFlip_ = 0;
  SDL_AudioDeviceID audio_ = 0;
  platform::SoundMixer* mixer_ = nullptr;
  int audioRate_ = 0;
  struct Timer {
    uint32_t period;
    void (*callback)(void*);
    void* user;
    std::mutex running;  // held by a callback while it runs
    bool stopped = false;
  };
  static Uint32 timerCallback(Uint32 interval, void* timer);
  std::map<int, std::unique_ptr<Timer>> timers_;
  std::mutex timersMutex_;
  std::map<int, std::unique_ptr<WorkerThread>> threads_;
  int nextThread_ = 1;
};

}  // namespace sdl
