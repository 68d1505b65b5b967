// The headless runner's input script: one event a line, "FRAME WHAT ARGS", read into a list
// ordered by frame (lines of the same frame keep their order).
#pragma once
#include <string>
#include <vector>

namespace headless {

struct ScriptEvent {
  enum Kind { Move, ButtonDown, ButtonUp, KeyDown, KeyUp, Cancel, Minimise, Restore, Close } kind;
  int frame = 0;
  int a = 0, b = 0;  // Move: dx, dy; buttons: 0 left, 1 right; keys: virtual-key code
};

// Parses the script text; false with "line N: why" in error.
bool parseInputScript(const std::string& text, std::vector<ScriptEvent>& events, std::string& error);

}  // namespace headless
