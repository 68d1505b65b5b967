// Windows path resolution, case-insensitive, confined to the game's folders.
#include "platform/paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <vector>

namespace platform {

// Turns Windows paths into host paths in stages. resolvePath picks a root from the drive letter, a
// leading GAME or the default folder; resolveBelow then folds "." and "..", matches each component
// against the disk and has insideRoot check the outcome. openFile and removeFile go through the
// same chain and fail without opening or removing anything when it gives no path. The stages share
// one record of roots, which setPathRoots replaces as a whole.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x += 32;
    if (y >= 'A' && y <= 'Z') y += 32;
    if (x != y) return false;
  }
  return true;
}

namespace {
PathRoots roots;

// The entry of folder dir whose name matches name: the exact spelling first, then ignoring case.
std::optional<std::string> matchEntry(const std::string& dir, const std::string& name) {
  // An exact match needs no folder listing; only a different spelling costs a scan, where the
  // first match in the folder's own order wins.
  struct stat st;
  if (::lstat((dir + "/" + name).c_str(), &st) == 0) return name;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return std::nullopt;
  std::optional<std::string> found;
  while (dirent* e = ::readdir(d)) {
    if (sameIgnoringCase(e->d_name, name)) {
      found = e->d_name;
      break;
    }
  }
  ::closedir(d);
  return found;
}

std::vector<std::string> splitComponents(std::string_view path) {
  std::vector<std::string> parts;
  std::string cur;
  for (char c : path) {
    if (c == '\\' || c == '/') {
      // Empty parts are dropped, so doubled separators count as one and a leading one means
      // nothing: "\SPRITE\font.spr" starts at the root like "SPRITE\font.spr".
      if (!cur.empty()) parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) parts.push_back(cur);
  return parts;
}

bool insideRoot(const std::string& root, const std::string& path) {
  char realRoot[PATH_MAX];
  if (!::realpath(root.c_str(), realRoot)) return false;
  // The deepest existing ancestor of path must lie inside the root once links are followed.
  std::string probe = path;
  char real[PATH_MAX];
  while (!::realpath(probe.c_str(), real)) {
    size_t slash = probe.find_last_of('/');
    if (slash == std::string::npos || slash == 0) return false;
    // Drops the last component and tries again: for "/g/SAVE/new/a" with only "/g/SAVE" on disk,
    // the third try succeeds.
    probe.resize(slash);
  }
  std::string r = realRoot, p = real;
  if (r == "/") return true;
  // The separator after the root matters: without it the root "/data/game" would also accept
  // "/data/game2/x".
  return p == r || (p.size() > r.size() && p.compare(0, r.size(), r) == 0 && p[r.size()] == '/');
}
}  // namespace

void setPathRoots(const PathRoots& newRoots) { roots = newRoots; }
const PathRoots& pathRoots() { return roots; }

std::optional<std::string> resolveBelow(const std::string& root, std::string_view relativePath) {
  std::vector<std::string> parts;
  for (auto& part : splitComponents(relativePath)) {
    if (part == ".") continue;
    if (part == "..") {
      // ".." is folded by text before the disk is looked at, so "A\..\B" is "B" even without a
      // folder A, while one more ".." than there are folders is refused.
      if (parts.empty()) return std::nullopt;
      parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  std::string path = root.empty() ? "." : root;
  bool existing = true;
  for (auto& part : parts) {
    if (existing) {
      if (auto m = matchEntry(path, part)) {
        path += "/" + *m;
        continue;
      }
      // Below a missing component nothing can exist, so the remaining names are added as given
      // without further lookups.
      existing = false;
    }
    path += "/" + part;
  }
  if (!insideRoot(root.empty() ? "." : root, path)) return std::nullopt;
  return path;
}

std::optional<std::string> resolvePath(std::string_view windowsPath) {
  std::string_view rest = windowsPath;
  std::string root = roots.gameDir;
  if (rest.size() >= 2 && rest[1] == ':' && std::isalpha(static_cast<unsigned char>(rest[0]))) {
    char drive = static_cast<char>(std::toupper(static_cast<unsigned char>(rest[0])));
    auto it = roots.drives.find(drive);
    if (it == roots.drives.end()) return std::nullopt;
    root = it->second;
    rest.remove_prefix(2);
  } else if (!roots.writableGameDir.empty()) {
    auto parts = splitComponents(rest);
    size_t first = 0;
    while (first < parts.size() && parts[first] == ".") ++first;
    if (first < parts.size() && sameIgnoringCase(parts[first], "GAME")) {
      std::string tail;
      for (size_t i = first + 1; i < parts.size(); ++i) tail += "/" + parts[i];
      // With a writable folder W, "Game\save\a" becomes W/save/a. W is then the root, so
      // "GAME\..\x" is refused, not taken back to the game folder.
      return resolveBelow(roots.writableGameDir, tail);
    }
  }
  return resolveBelow(root, rest);
}

FILE* openFile(std::string_view windowsPath, const char* mode) {
  auto path = resolvePath(windowsPath);
  if (!path) return nullptr;
  struct stat st;
  if (::stat(path->c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return nullptr;
  return std::fopen(path->c_str(), mode);
}

bool removeFile(std::string_view windowsPath) {
  auto path = resolvePath(windowsPath);
  return path && std::remove(path->c_str()) == 0;
}

}  // namespace platform
