// Walks through a game with zorvat-headless: an input script written step by step (the pointer
// tracked so that moves can be given as screen positions), the run, its trace compared with a
// committed expected file, and the pixels of its captured frames.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "graphics/png_file.h"
#include "support/capture.h"
#include "support/process.h"

namespace testing_support {

// The input script. Every step is written at the current frame and moves it on by 2: what a step
// does is seen by the tick of that later frame, whose picture is the first to show it.
class Walk {
 public:
  // The pointer to a screen position (from where the walk believes it is).
  Walk& to(int x, int y) {
    line("move " + std::to_string(x - x_) + " " + std::to_string(y - y_));
    x_ = x, y_ = y;
    return *this;
  }
  Walk& click(const char* button = "left") { return line(std::string("click ") + button); }
  Walk& key(const std::string& name) { return line("key " + name); }
  // Input events ("click right", "key SPACE", ...) at the same frame.
  Walk& together(std::initializer_list<const char*> events) {
    for (const char* e : events) text_ += std::to_string(frame_) + " " + e + "\n";
    frame_ += 2;
    return *this;
  }
  // Keys held together, released together two frames later.
  Walk& keys(std::initializer_list<const char*> names) {
    for (const char* n : names) text_ += std::to_string(frame_) + " keydown " + n + "\n";
    for (const char* n : names) text_ += std::to_string(frame_ + 1) + " keyup " + n + "\n";
    frame_ += 2;
    return *this;
  }
  Walk& wait(int frames) {
    frame_ += frames;
    return *this;
  }
  // The game put the pointer back in the middle of the screen (a flat place or the title).
  Walk& centred() {
    x_ = 320, y_ = 240;
    return *this;
  }
  // The frame whose picture shows every step so far.
  int frame() const { return frame_; }
  const std::string& text() const { return text_; }

 private:
  Walk& line(const std::string& event) {
    text_ += std::to_string(frame_) + " " + event + "\n";
    frame_ += 2;
    return *this;
  }
  std::string text_;
  int frame_ = 1;
  int x_ = 320, y_ = 240;
};

// At the title: a click on the title menu's first button, a new game; the night map follows with
// the pointer in the middle.
inline Walk& newGame(Walk& w) {
  return w.wait(4).to(300, 284).click().wait(4).centred();
}

struct WalkRun {
  int code = -1;
  std::string output;  // the program's stdout and stderr
  std::string trace;
  std::string outDir;
  // The captured frame's pixel as a 16-bit value (RGB 565, or RGB 555 with depth 15).
  uint16_t pixel(int frame, int x, int y, int depth = 16) const {
    char name[32];
    std::snprintf(name, sizeof name, "/frame_%05d.png", frame);
    graphics::RgbaImage image;
    std::string error;
    if (!graphics::readPng(outDir + name, image, error)) {
      ADD_FAILURE() << error;
      return 0;
    }
    const uint8_t* p = &image.pixels[(size_t(y) * 640 + x) * 4];
    return graphics::rgbToPixel(p[0], p[1], p[2], depth);
  }
};

// Runs zorvat-headless on the game folder with the walk's input for `frames` frames, capturing
// the frames listed ("10,20-25"), with more options of the program if given.
inline WalkRun runWalk(const std::string& game, const Walk& walk, int frames, const std::string& capture,
                       const TempDir& work, const std::string& options = "") {
  std::string input = work.write("input.txt", walk.text());
  WalkRun run;
  run.outDir = work.path() + "/out";
  CommandResult r = runCommand(programPath("zorvat-headless") + " --data " + game + " --input " + input +
                               " --out " + run.outDir + " --frames " + std::to_string(frames) +
                               (capture.empty() ? "" : " --capture " + capture) + " " + options);
  run.code = r.code;
  run.output = r.output();
  run.trace = readFileText(run.outDir + "/trace.txt");
  return run;
}

// The trace against tests/e2e/expected/TOPIC/NAME.txt; ZORVAT_UPDATE_GOLDEN=1 rewrites the file
// instead. On a mismatch this run's trace is written to the build's e2e-actual/TOPIC/NAME.txt.
inline void expectTrace(const std::string& topic, const std::string& name, const std::string& trace) {
  std::string expected =
      std::string(ZORVAT_SOURCE_DIR) + "/tests/e2e/expected/" + topic + "/" + name + ".txt";
  const char* update = std::getenv("ZORVAT_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    std::filesystem::create_directories(std::filesystem::path(expected).parent_path());
    std::ofstream(expected, std::ios::binary) << trace;
    return;
  }
  std::string want = readFileText(expected);
  if (want == trace) return;
  std::string actual = std::string(ZORVAT_BUILD_DIR) + "/e2e-actual/" + topic + "/" + name + ".txt";
  std::filesystem::create_directories(std::filesystem::path(actual).parent_path());
  std::ofstream(actual, std::ios::binary) << trace;
  ADD_FAILURE() << "the trace differs from " << expected << "; this run's is " << actual
                << (want.empty() ? " (no expected file: run with ZORVAT_UPDATE_GOLDEN=1)" : "");
}

}  // namespace testing_support
