// The launcher's services from the host: Windows paths as host paths, the folder of the game's INI
// file, the existence and lock tests, and starting a program without a shell.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace launcher {

// The host path of a path read from the INI files, every component matched without regard to
// case. "X:..." lies below the folder standing for drive X ($ZORVAT_DRIVE_X; C: is the file-system
// root unless that is set; other drives are unmapped); "/..." is a host path from the root; any
// other path, "\..." included, is relative to the current folder (the disc's root before the game
// folder is made current). Nothing for an unmapped drive or a ".." above its root.
std::optional<std::string> hostPath(std::string_view windowsPath);

// The host path of the game's INI file name in the folder where such files are kept:
// $XDG_CONFIG_HOME/zorvat, by default ~/.config/zorvat. Nothing when there is no such folder.
std::optional<std::string> profilePath(std::string_view iniName);

// A file exists when it is a file that opens for reading.
bool fileExists(const std::string& hostPath);

// Held when another process holds a lock on the file that an exclusive lock would conflict with:
// flock, or an fcntl record lock. A missing file, or one that exists but is not locked, is not held.
bool lockHeld(const std::string& hostPath);

// Starts argv[0] (a host path) with the other entries as its arguments, in the current folder and
// with the launcher's environment, straight through the system (no shell, no search of PATH).
// Does not wait; whether it started is not looked at.
void startProgram(const std::vector<std::string>& argv);

}  // namespace launcher
