// Error boxes, the process end and the event trace, shared by every device layer and loader.
#pragma once
#include <functional>
#include <string>

namespace platform {

// OK / Cancel box without owner: Cancel ends the process at once with exit code 0; OK returns.
void errorBox(const std::string& caption, const std::string& text);
// A box with a single OK button (the fatal error's box).
void messageOk(const std::string& caption, const std::string& text);

// One event line for the trace ("place LIEU01", "music a1", ...). Without a backend it is dropped.
void trace(const std::string& line);

// Ends the process with the code. The handler installed by a test or a fuzz harness runs instead
// (it must not return: it throws or jumps); by default the process exits.
[[noreturn]] void exitProcess(int code);
void setExitHandler(std::function<void(int)> handler);

}  // namespace platform
