// Turns the engine's Windows paths ("WARP\lieu_24.hnm", "E:zorvat.exe", ".\SPRITE\font.spr") into
// host paths: backslashes or slashes, every component matched without regard to case, a drive
// prefix mapped to the folder standing for that drive, and never a path that leaves its root.
#pragma once
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct PathRoots {
  std::string gameDir = ".";            // the game's working folder: paths without a drive
  std::map<char, std::string> drives;   // upper-case drive letter -> folder standing for it
  std::string writableGameDir;          // where "GAME\..." goes when set (else gameDir's GAME)
};

void setPathRoots(const PathRoots& roots);
const PathRoots& pathRoots();

// The host path for a Windows path, or nothing when it names an unmapped drive or would leave its
// root (a ".." above it, or a link that points outside). Components that exist are spelled as on
// disk; the rest are kept as given, so a file to be created gets the name the game asked for.
std::optional<std::string> resolvePath(std::string_view windowsPath);

// The same resolution below an explicit root folder (no drives, no GAME redirection).
std::optional<std::string> resolveBelow(const std::string& root, std::string_view relativePath);

// The two names are equal when ASCII letters are compared without regard to case.
bool sameIgnoringCase(std::string_view a, std::string_view b);

// fopen and remove through the resolver; a path that does not resolve does not open.
FILE* openFile(std::string_view windowsPath, const char* mode);
bool removeFile(std::string_view windowsPath);

}  // namespace platform
