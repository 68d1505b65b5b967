// playSequenceList: the videos of sequenceList and its fades from and to black, the music
// stopped around them.
#include <cstdio>
#include <cstring>
#include <string>

#include "audio/sound_control.h"
#include "core/arena.h"
#include "core/globals.h"
#include "core/present.h"
#include "graphics/fades.h"
#include "panorama/stopwatch.h"
#include "panorama/view.h"
#include "platform/clock.h"
#include "platform/diagnostics.h"
#include "platform/paths.h"
#include "scene/scene_state.h"
#include "scene/scene_tick.h"
#include "video/video_player.h"

namespace scene {

namespace {

constexpr int kSequenceEntries = 4;

bool opensForReading(const std::string& path) {
  FILE* f = platform::openFile(path, "rb");
  if (f) std::fclose(f);
  return f != nullptr;
}

// While MUSIC\BEBE.APC can be opened the music goes on through the videos.
bool keepsMusic() {
  return opensForReading("MUSIC\\BEBE.APC");
}

// Steps of one fade, each shown and at least 2 hundredths apart, until it is complete.
// Without the arena's screens there is nothing to fade.
bool haveScreens() {
  return core::workScreen && core::fromScreen && core::toScreen;
}

template <class Step>
void runFadeSteps(int32_t& running, Step step) {
  graphics::Area from{core::fromScreen, 0, 0, core::kScreenWidth},
      to{core::toScreen, 0, 0, core::kScreenWidth};
  running = 1;
  while (running) {
    panorama::stopwatchStart(1);
    if (step(from, to, core::kScreenHeight, core::kScreenWidth) == 0) running = 0;
    panorama::updateView(0);
    core::presentFrame(core::workScreen);
    while (panorama::stopwatchElapsed(1) < 2) platform::waitMs(1);
  }
}

void fadeIn() {
  platform::trace("fade in");
  if (!haveScreens()) return;
  runFadeSteps(fadeInRunning, graphics::fadeInStep);
}

void fadeOut() {
  platform::trace("fade out");
  if (!haveScreens()) return;
  std::memcpy(core::fromScreen, core::workScreen, core::kScreenBytes);
  std::memcpy(core::toScreen, core::workScreen, core::kScreenBytes);
  runFadeSteps(fadeOutRunning, graphics::fadeOutStep);
  std::memset(core::fromScreen, 0, core::kScreenBytes);
  std::memset(core::workScreen, 0, core::kScreenBytes);
}

// The first of the four places a video may be that opens, or "".
std::string findVideo(const std::string& name) {
  const std::string drive = core::dataDrive;
  for (const std::string& path : {"HNM\\" + name + ".hns", "HNM\\FR\\" + name + ".hns",
                                  drive + "HNM\\" + name + ".hns", drive + "HNM\\FR\\" + name + ".hns"})
    if (opensForReading(path)) return path;
  return "";
}

}  // namespace

void playSequenceList() {
  std::string stoppedMusic;
  if (!audio::currentMusicName.empty() && !keepsMusic()) {
    stoppedMusic = audio::currentMusicName;
    audio::stopMusic();
  }
  for (int i = 0; i < kSequenceEntries && sequenceList[i][0]; ++i) {
    std::string name(sequenceList[i], strnlen(sequenceList[i], sizeof sequenceList[i]));
    if (name == "FADE_IN") {
      fadeIn();
    } else if (name == "FADE_OUT") {
      fadeOut();
    } else if (std::string path = findVideo(name); !path.empty()) {
      video::playVideo(path.c_str());
      platform::trace("sequence " + name + " played");
    } else {
      platform::trace("sequence " + name + " missing");
    }
  }
  if (!stoppedMusic.empty() && !keepsMusic()) audio::playMusic(stoppedMusic.c_str());
}

}  // namespace scene
