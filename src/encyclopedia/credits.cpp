// The credits: pages of centred lines read from ref\FR\credits.txt, each measured, drawn over the
// "credit" picture, cross-faded in over the page before and held; the blank key hurries them on,
// Escape ends them.
#include <cstring>
#include <string>

#include "core/arena.h"
#include "core/globals.h"
#include "core/input.h"
#include "core/present.h"
#include "core/startup.h"
#include "encyclopedia/credits_help.h"
#include "graphics/fades.h"
#include "graphics/fonts.h"
#include "graphics/loaders.h"
#include "panorama/stopwatch.h"
#include "platform/clock.h"
#include "platform/diagnostics.h"
#include "platform/paths.h"
#include "saves/options.h"
#include "scene/scene_state.h"

namespace encyclopedia {

namespace {

constexpr int kMaxCreditsLine = 256;
constexpr int kEscape = 0x1B;

struct LineStyle {
  const char* text;
  int font;
  uint16_t colour;
  int32_t height;
};

// "<<heading>>" in font 2, "<subheading>" in amber font 1, anything else a plain line in font 10.
LineStyle styleOf(char* line) {
  size_t n = std::strlen(line);
  if (n >= 2 && line[0] == '<' && line[1] == '<') {
    if (n >= 4 && line[n - 2] == '>') line[n - 2] = '\0';
    return {line + 2, 2, core::colourWhite, 25};
  }
  if (line[0] == '<') {
    if (n >= 2 && line[n - 1] == '>') line[n - 1] = '\0';
    return {line + 1, 1, core::colourAmber, 20};
  }
  return {line, 10, core::colourWhite, 20};
}

bool isPageEnd(const char* line) { return std::strncmp(line, "//---", 5) == 0; }

uint32_t stopwatchReading() { return panorama::stopwatchElapsed(1); }

// Shows the page drawn in workScreen: a second on the page before, the cross-fade, a second on the
// page. phase carries 4 from a page left by the blank key into the next. False after Escape.
bool showPage(int& phase, const uint16_t* clean) {
  using graphics::Area;
  std::memcpy(core::toScreen, core::workScreen, core::kScreenBytes);
  std::memcpy(core::workScreen, core::fromScreen, core::kScreenBytes);
  uint32_t t0 = stopwatchReading();
  graphics::crossFadeCounter = 0;
  if (phase != 4) phase = 1;
  bool done = false, escape = false;
  while (!done) {
    core::pollInput();
    core::checkQuitKey();
    bool blank = graphics::keyToChar() == ' ';
    if (core::isKeyDown(kEscape)) done = escape = true;
    if (phase == 1) {
      if (stopwatchReading() > t0 + 100) phase = 2;
      if (blank) t0 = stopwatchReading(), phase = 3;
    } else if (phase == 2) {
      while (stopwatchReading() < 3) platform::waitMs(1);
      panorama::stopwatchStart(1);
      t0 = stopwatchReading();
      uint32_t left =
          graphics::crossFadeStep(Area{core::fromScreen, 0, 0, 640}, Area{core::toScreen, 0, 0, 640},
                                  Area{core::workScreen, 0, 0, 640}, 480, 640, saves::transitionStyle);
      if (left == 0 || blank) phase = 3, t0 = stopwatchReading();
    } else if (phase == 3) {
      if (stopwatchReading() > t0 + 100) done = true;
      if (blank) phase = 4, done = true;
    } else {
      phase = 3;
    }
    if (blank) {
      std::memcpy(core::workScreen, core::toScreen, core::kScreenBytes);
      std::memcpy(core::fromScreen, core::workScreen, core::kScreenBytes);
    }
    core::presentFrame(core::workScreen);
  }
  std::memcpy(core::fromScreen, core::workScreen, core::kScreenBytes);
  std::memcpy(core::workScreen, clean, core::kScreenBytes);
  return !escape;
}

// Reads the pages: each is measured first, then read again from its start and drawn.
void playPages(FILE* file, const uint16_t* clean) {
  char line[kMaxCreditsLine + 1];
  bool measuring = true;
  int32_t y = 0, lastHeight = 20;
  long pageStart = 0;
  int phase = 1, page = 0;
  while (!readTextLine(line, file, kMaxCreditsLine)) {
    if (isPageEnd(line)) {
      if (measuring) {
        std::fseek(file, pageStart, SEEK_SET);
        y = y > 480 - lastHeight ? 3 : 250 - y / 2;
        measuring = false;
        continue;
      }
      platform::trace("credits page " + std::to_string(++page));
      if (!showPage(phase, clean)) return;
      pageStart = std::ftell(file);
      y = 0;
      measuring = true;
      continue;
    }
    LineStyle style = styleOf(line);
    if (!measuring) {
      core::textColour = style.colour;
      graphics::drawText(y, 315 - (graphics::textWidth(style.text, style.font) >> 1), style.text, style.font);
      core::textColour = core::colourWhite;
    }
    y += style.height;
    lastHeight = style.height;
  }
}

}  // namespace

void runCredits() {
  if (!core::workArena) return;
  graphics::loadLocalTgaPicture("credit", core::fromScreen, core::kScreenBytes, true);
  // The clean picture is kept at the start of the panorama buffer while the credits run.
  uint8_t* keep = scene::placeMemory ? scene::placeMemory : core::arenaTop;
  core::arenaTop = keep;
  core::arenaAdvance(core::kScreenBytes, "credits");
  uint16_t* clean = reinterpret_cast<uint16_t*>(keep);
  std::memcpy(clean, core::fromScreen, core::kScreenBytes);
  std::memcpy(core::workScreen, clean, core::kScreenBytes);
  std::memcpy(core::toScreen, clean, core::kScreenBytes);
  if (FILE* file = platform::openFile("ref\\FR\\credits.txt", "rb")) {
    playPages(file, clean);
    std::fclose(file);
  }
  core::arenaTop = keep;
}

}  // namespace encyclopedia
