// Reading the headless input script.
#include "platform/headless/input_script.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "platform/virtual_keys.h"

namespace headless {

namespace {
// Reads a script line by line into ScriptEvents, checking each line as it goes, then sorts the
// whole list by frame. A line is cut at '#', split into words and matched on its second word; the
// first bad line ends the parse through the bad lambda, which fills error and returns false. The
// list is in frame order only after a true return: a failure leaves the events read so far,
// unsorted.
bool toInt(const std::string& s, int& out) {
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (s.empty() || *end || v < -1000000 || v > 100000000) return false;
  out = static_cast<int>(v);
  return true;
}

int buttonIndex(const std::string& s) { return s == "left" ? 0 : s == "right" ? 1 : -1; }
}  // namespace

bool parseInputScript(const std::string& text, std::vector<ScriptEvent>& events, std::string& error) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  events.clear();
  while (std::getline(in, line)) {
    ++number;
    if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty()) continue;
    // Returns false so that a branch can report and leave in one statement; number is captured by
    // reference and counts blank and comment lines too.
    auto bad = [&](const std::string& why) {
      error = "line " + std::to_string(number) + ": " + why;
      return false;
    };
    ScriptEvent e{ScriptEvent::Move};
    if (!toInt(w[0], e.frame) || e.frame < 0) return bad("a frame number comes first");
    // A line with nothing but a frame number gets an empty word here and ends as an unknown event.
    const std::string& what = w.size() > 1 ? w[1] : "";
    size_t want = 2;
    if (what == "move") {
      want = 4;
      if (w.size() != want || !toInt(w[2], e.a) || !toInt(w[3], e.b)) return bad("move DX DY");
      events.push_back(e);
      continue;
    }
    if (what == "down" || what == "up" || what == "click") {
      want = 3;
      if (w.size() != want) return bad(what + " left|right");
      if ((e.a = buttonIndex(w[2])) < 0) return bad(what + " " + w[2] + ": no such button (left or right)");
      e.kind = what == "up" ? ScriptEvent::ButtonUp : ScriptEvent::ButtonDown;
      events.push_back(e);
      // A click is a press and a release one frame later: "5 click left" gives ButtonDown at 5 and
      // ButtonUp at 6.
      if (what == "click") {
        e.kind = ScriptEvent::ButtonUp;
        ++e.frame;
        events.push_back(e);
      }
      continue;
    }
    if (what == "keydown" || what == "keyup" || what == "key") {
      want = 3;
      if (w.size() != want) return bad(what + " KEY");
      if ((e.a = platform::virtualKeyFromName(w[2])) < 0)
        return bad(what + " " + w[2] +
                   ": no such key (a letter, a digit, a name such as ESCAPE, or a code such as 0x1B)");
      e.kind = what == "keyup" ? ScriptEvent::KeyUp : ScriptEvent::KeyDown;
      events.push_back(e);
      if (what == "key") {
        e.kind = ScriptEvent::KeyUp;
        ++e.frame;
        events.push_back(e);
      }
      continue;
    }
    if (what == "cancel") e.kind = ScriptEvent::Cancel;
    else if (what == "minimise") e.kind = ScriptEvent::Minimise;
    else if (what == "restore") e.kind = ScriptEvent::Restore;
    else if (what == "close") e.kind = ScriptEvent::Close;
    else return bad("unknown event \"" + what + "\"");
    if (w.size() != want) return bad(what + " takes nothing more");
    events.push_back(e);
  }
  // Needed because lines may come in any order and click and key write ahead: "5 click left" then
  // "5 move 1 0" is stored as 5, 6, 5. The sort must be stable to keep script order within a
  // frame.
  std::stable_sort(events.begin(), events.end(),
                   [](const ScriptEvent& x, const ScriptEvent& y) { return x.frame < y.frame; });
  return true;
}

}  // namespace headless
