// The headless backend: a memory display whose flips count the frames (and capture chosen ones to
// PNG), a virtual clock (a frame is one flip, or one frame period spent waiting without a flip),
// input from a script, sound buffers whose cursors follow the virtual clock,
// and message boxes and trace lines written to trace.txt with their frame number.
#pragma once
#include <cstdio>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/headless/input_script.h"

namespace headless {

struct Options {
  int depth = 16;              // 16: RGB 565, 15: RGB 555
  std::string outDir;          // trace.txt and captures; empty: no files
  std::string soundPath;       // where the mixed sound is recorded as a WAV file; empty: silent
  std::set<int> capture;       // frame numbers whose presented picture is written
  int frameLimit = 0;          // ends the run (exit code 0) after that many frames; 0: no limit
  std::vector<ScriptEvent> script;
  bool echo = false;           // also print trace lines on stderr
};

// Counter ticks per second, the step every counter read moves it on, and one frame's period.
constexpr uint64_t kCounterFrequency = 1'000'000;
constexpr uint64_t kReadStep = 10;
constexpr uint64_t kFramePeriod = 16'667;
constexpr int kAudioRate = 22'050;

class HeadlessBackend : public platform::VideoBackend,
                        public platform::EventBackend,
                        public platform::ClockBackend,
                        public platform::AudioBackend,
                        public platform::DialogBackend {
 public:
  explicit HeadlessBackend(Options options = {});
  // What kept the trace or the sound file from being created ("" when both are there).
  const std::string& startError() const { return startError_; }
  ~HeadlessBackend() override;
  // This backend with every device, ready for installBackend.
  platform::Backend all();
  int frame() const { return frame_; }

  bool openDisplay(int width, int height, int bpp, uint32_t& redMask) override;
  void closeDisplay() override;
  uint16_t* backSurface() override;
  void flip() override;
  bool minimised() override { return minimised_; }

  bool nextEvent(platform::WindowEvent& event) override;
  void takeMotion(int& dx, int& dy) override;
  void takeMouseMotion(int& dx, int& dy) override;
  uint32_t heldButtons() override { return held_; }

  uint64_t counter() override;
  uint64_t frequency() override { return kCounterFrequency; }
  uint32_t tickCount() override;
  void waitUntil(uint64_t target) override;
  int startTimer(uint32_t periodMs, void (*callback)(void*), void* user) override;
  void stopTimer(int id) override;

  bool openAudio(platform::SoundMixer& mixer, int& deviceRate) override;
  void closeAudio() override;

  bool messageBox(const std::string& caption, const std::string& text, bool okCancel) override;
  void trace(const std::string& line) override;

 private:
  void advanceTo(uint64_t target);
  void catchUpAudio();
  void flushSound();
  void takeDueEvents();
  void frameBegun();

  Options options_;
  std::string startError_;
  FILE* traceFile_ = nullptr;
  std::vector<uint16_t> surface_;
  int width_ = 0, height_ = 0;
  int frame_ = 0;
  uint64_t now_ = 0;
  uint64_t lastFrameAt_ = 0;
  size_t nextScript_ = 0;
  std::deque<platform::WindowEvent> queue_;
  int motionX_ = 0, motionY_ = 0, mouseX_ = 0, mouseY_ = 0;
  uint32_t held_ = 0;
  int cancels_ = 0;
  bool minimised_ = false;
  platform::SoundMixer* mixer_ = nullptr;
  uint64_t audioFrames_ = 0;
  FILE* soundFile_ = nullptr;
  std::vector<int16_t> soundPending_;
  uint32_t soundBytes_ = 0;
  struct Timer {
    int id;
    uint64_t period, due;
    void (*callback)(void*);
    void* user;
  };
  std::vector<Timer> timers_;
  int nextTimerId_ = 1;
  bool firing_ = false;
};

}  // namespace headless
