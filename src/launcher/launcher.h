// The disc launcher: starts the installed game, unless its lock file is held, or else the disc's
// installer; the names it builds and its one entry point.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace launcher {

// The launcher's exit code, whatever happened.
constexpr int launcherExitCode = 18;

// app without everything from its last "." (app itself when it has none).
std::string baseName(std::string_view app);

// The name, or nothing when it does not fit in a value buffer with its terminating zero.
std::optional<std::string> fitted(std::string name);

// path and app with exactly one "\" or "/" between them; nothing when that does not fit.
std::optional<std::string> programPath(std::string_view path, std::string_view app);

// Runs the launcher's decisions once in the current folder (the disc's root) and returns
// launcherExitCode. Changes the current folder when the game is found.
int runLauncher();

}  // namespace launcher
