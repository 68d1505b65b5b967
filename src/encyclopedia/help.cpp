// The help: ref\FR\AIDE.TXT wrapped at 600 pixels into display lines, shown 14 at a time over the
// options screen's backdrop, scrolled by the "..." markers, the arrow keys or + and -.
#include <cstring>

#include "core/arena.h"
#include "core/globals.h"
#include "core/input.h"
#include "core/present.h"
#include "core/startup.h"
#include "encyclopedia/credits_help.h"
#include "encyclopedia/interface_frames.h"
#include "graphics/fonts.h"
#include "graphics/loaders.h"
#include "panorama/stopwatch.h"
#include "platform/clock.h"
#include "platform/diagnostics.h"
#include "platform/paths.h"
#include "script/definitions.h"

namespace encyclopedia {

char helpText[kHelpTextBytes];

namespace {

constexpr int kHelpFont = 10;
constexpr int kMaxHelpLine = 1024;
constexpr int32_t kWrapWidth = 600;
constexpr int kCloseMessage = 53;
constexpr int kDown = 0x28, kUp = 0x26, kEscape = 0x1B;

int helpLineCount = 0;

// Appends one source line, breaking display lines at the last blank that keeps them within 600
// pixels, or before the character that passed it when the line has no blank. pos is where the
// next display line begins; false when the buffer is full.
bool wrapLine(const char* source, int& pos) {
  int start = pos, end = pos;  // the display line is helpText[start, end)
  for (const char* p = source; *p;) {
    if (end + 1 >= kHelpTextBytes) {
      helpText[end] = '\0';
      pos = kHelpTextBytes;
      return false;
    }
    helpText[end++] = *p++;
    helpText[end] = '\0';
    if (graphics::textWidth(helpText + start, kHelpFont) <= kWrapWidth) continue;
    int blank = end - 1;
    while (blank >= start && helpText[blank] != ' ') --blank;
    if (blank >= start) {
      p -= end - (blank + 1);  // the characters after the blank begin the next line again
      helpText[blank] = '\0';
      start = end = blank + 1;
    } else if (end - start > 1) {
      --p;  // no blank: the character that passed the width begins the next line
      helpText[end - 1] = '\0';
      start = end;
    } else {
      start = ++end;  // a single character wider than the line stays on its own
    }
  }
  helpText[end] = '\0';
  pos = end + 1;
  return pos < kHelpTextBytes;
}

bool titleLine(const char* line) {
  size_t n = std::strlen(line);
  return n >= 2 && line[0] == '<' && line[n - 1] == '>';
}

void drawIn(uint16_t colour, int32_t y, int32_t x, const char* text) {
  core::textColour = colour;
  graphics::drawText(y, x, text, kHelpFont);
  core::textColour = core::colourWhite;
}

void drawHelpLine(int32_t y, const char* line) {
  if (!titleLine(line)) return drawIn(core::colourWhite, y, 20, line);
  char inner[kMaxHelpLine + 1];
  size_t n = std::strlen(line) - 2;
  std::memcpy(inner, line + 1, n);
  inner[n] = '\0';
  drawIn(core::colourAmber, y, 20, inner);
}

void scrollWait() {
  while (panorama::stopwatchElapsed(1) < 3) platform::waitMs(1);
  panorama::stopwatchStart(1);
}

void drawPointer() {
  FrameRect frame = interfaceFrameRect(0, 0, 13);
  int32_t y = core::pointerY, x = core::pointerX;
  if (y > core::kScreenHeight - frame.height) y = core::kScreenHeight - frame.height;
  if (x > core::kScreenWidth - 1 - frame.width) x = core::kScreenWidth - 1 - frame.width;
  drawInterfaceFrame(y < 1 ? 1 : y, x < 1 ? 1 : x, 13);
}

}  // namespace

int loadHelpText(FILE* file) {
  std::memset(helpText, 0, sizeof helpText);
  char line[kMaxHelpLine + 1];
  int pos = 0;
  while (!readTextLine(line, file, kMaxHelpLine) && wrapLine(line, pos)) {
  }
  // The lines up to the last one that holds something.
  int count = 0, lines = 0;
  for (int at = 0; at < pos && at < kHelpTextBytes; at += int(std::strlen(helpText + at)) + 1) {
    ++lines;
    if (helpText[at]) count = lines;
  }
  helpLineCount = count;
  return count;
}

const char* helpLine(int k) {
  if (k < 0 || k >= helpLineCount) return "";
  const char* line = helpText;
  while (k-- > 0) line += std::strlen(line) + 1;
  return line;
}

void showHelp() {
  std::memcpy(core::workScreen, core::fromScreen, core::kScreenBytes);
  FILE* file = platform::openFile("ref\\FR\\AIDE.TXT", "rb");
  if (!file) return;
  platform::trace("help open");
  int count = loadHelpText(file);
  std::fclose(file);
  int top = 0;
  for (bool closing = false; !closing;) {
    core::pollInput();
    core::checkQuitKey();
    int c = graphics::keyToChar();
    std::memcpy(core::workScreen, core::fromScreen, core::kScreenBytes);
    bool onUp = pointerOn(214, 20, 16, 30), onDown = pointerOn(460, 20, 16, 30);
    bool clicked = core::clickedButtons & 1;
    if (top > 0) drawIn(onUp ? core::colourAmber : core::colourWhite, 214, 20, "...");
    drawIn(onDown ? core::colourAmber : core::colourWhite, 460, 20, "...");
    bool onClose = pointerOn(460, 270, 16, 80);
    drawIn(onClose ? core::colourAmber : core::colourWhite, 460, 270, script::messageByIndex(kCloseMessage));
    if (onClose) core::clickedButtons = 0;
    closing = core::isKeyDown(kEscape) || (onClose && clicked);
    if (c == '+' || (onDown && clicked) || core::isKeyDown(kDown)) {
      if (top + 1 < count) ++top;
      scrollWait();
    }
    if (c == '-' || (onUp && clicked) || core::isKeyDown(kUp)) {
      if (top > 0) --top;
      scrollWait();
    }
    for (int k = top, y = 230; k < count && y + 16 < 460; ++k, y += 16) drawHelpLine(y, helpLine(k));
    drawPointer();
    core::presentFrame(core::workScreen);
  }
  graphics::loadTgaPicture("acc_fr", core::fromScreen, core::kScreenBytes, true);
  std::memcpy(core::workScreen, core::fromScreen, core::kScreenBytes);
  platform::trace("help close");
}

}  // namespace encyclopedia
