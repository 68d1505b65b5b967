// Test helper: a whole engine on the headless backend for the video player, with a video file
// in a temporary game folder, and what each shown frame left: its time, the back surface and
// the sound buffer.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/arena.h"
#include "engine_devices.h"
#include "platform/clock.h"
#include "platform/headless/headless_backend.h"
#include "platform/paths.h"
#include "platform/sdl/worker_thread.h"
#include "platform/sound_device.h"
#include "support/capture.h"
#include "video/player_state.h"
#include "video/video_player.h"

namespace video_test {

// The headless backend, recording at each flip what the player has shown; with `threads`, its
// workers run on threads of their own as on the SDL backend (the reader touches no clock).
class RecordingBackend : public headless::HeadlessBackend {
 public:
  using HeadlessBackend::HeadlessBackend;
  bool threads = false;
  int startThread(void (*step)(void*), void* user) override {
    if (!threads) return 0;
    workers_.push_back(std::make_unique<sdl::WorkerThread>(step, user));
    return int(workers_.size());
  }
  void wakeThread(int id) override { workers_[size_t(id - 1)]->wake(); }
  void stopThread(int id) override { workers_[size_t(id - 1)].reset(); }

  struct Flip {
    uint32_t ms = 0;                // nowMs at the flip
    std::vector<uint16_t> surface;  // when keepSurfaces
    std::vector<uint8_t> sound;     // the video's sound buffer, when keepSound
  };
  bool keepSurfaces = false, keepSound = false;
  std::vector<Flip> flips;

  void flip() override {
    Flip f;
    f.ms = platform::nowMs();
    if (keepSurfaces) f.surface.assign(backSurface(), backSurface() + 640 * 480);
    int handle = video::player.sound.soundBuffer;
    if (keepSound && handle) {
      f.sound.resize(platform::soundDevice->mixer().size(handle));
      platform::soundDevice->mixer().read(handle, 0, f.sound.data(), uint32_t(f.sound.size()));
    }
    flips.push_back(std::move(f));
    HeadlessBackend::flip();
  }

 private:
  std::vector<std::unique_ptr<sdl::WorkerThread>> workers_;
};

inline headless::Options scripted(const std::string& script) {
  headless::Options options;
  std::string error;
  EXPECT_TRUE(headless::parseInputScript(script, options.script, error)) << error;
  return options;
}

// The engine's devices opened on the recording backend (or another one), the game folder a
// temporary one.
struct PlayerRig {
  explicit PlayerRig(headless::Options options = {}, bool withSound = true) : backend(std::move(options)) {
    open(backend.all(), withSound);
  }
  explicit PlayerRig(const platform::Backend& other) { open(other, true); }
  void open(const platform::Backend& installed, bool withSound) {
    platform::installBackend(installed);
    capture = std::make_unique<testing_support::Capture>();
    openEngineDevices(withSound);
    platform::PathRoots roots;
    roots.gameDir = dir.path();
    platform::setPathRoots(roots);
  }
  ~PlayerRig() {
    core::freeArena();
    closeEngineDevices();
    capture.reset();
    platform::installBackend({});
    platform::setPathRoots({});
  }

  // Writes the file as HNM\name.hns and plays it.
  void play(const std::vector<uint8_t>& file, const std::string& name = "video") {
    dir.write("HNM/" + name + ".hns", std::string(file.begin(), file.end()));
    video::playVideo(("HNM\\" + name + ".hns").c_str());
  }
  // The trace's last "video end" line.
  std::string endLine() const {
    for (auto it = capture->lines.rbegin(); it != capture->lines.rend(); ++it)
      if (it->rfind("video end", 0) == 0) return *it;
    return "";
  }
  std::vector<std::string> boxTexts() const {
    std::vector<std::string> texts;
    for (const auto& b : capture->boxes) texts.push_back(b.text);
    return texts;
  }

  testing_support::TempDir dir;
  RecordingBackend backend;
  std::unique_ptr<testing_support::Capture> capture;
};

}  // namespace video_test
