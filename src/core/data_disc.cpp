// The data roots and findDataDrive.
#include "core/data_disc.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/paths.h"

namespace core {

// Decides which folders stand for the game folder, the saved games and the drive letters, and
// later which drive holds the program. setupDataRoots gives letters from D on, first to the named
// disc and then to the mounted ones, and passes the table to the platform's path layer.
// findDataDrive opens its files through that layer, so it has to run afterwards. The two share
// namedDiscDrives, with one bit per letter counted from A.
unsigned namedDiscDrives = 0;

namespace {
bool holdsProgram(const std::string& dir) {
  auto exe = platform::resolveBelow(dir, "zorvat.exe");
  return exe && ::access(exe->c_str(), R_OK) == 0;
}

std::vector<std::string> subfolders(const std::string& dir) {
  std::vector<std::string> out;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (dirent* e = ::readdir(d))
      if (e->d_name[0] != '.') out.push_back(dir + "/" + e->d_name);
    ::closedir(d);
  }
  // readdir gives no fixed order; sorting keeps the drive letters the same from run to run.
  std::sort(out.begin(), out.end());
  return out;
}

// An empty result means that saves can stay in the game folder. Otherwise a folder under
// XDG_DATA_HOME is used, or under .local/share in the home folder when that variable is unset or
// empty.
std::string writableGameFolder(const std::string& gameDir) {
  std::string game = platform::resolveBelow(gameDir, "GAME").value_or(gameDir + "/GAME");
  std::error_code ec;
  bool exists = std::filesystem::is_directory(game, ec);
  // When GAME does not exist yet, its parent is tested instead, since that is where it would have
  // to be created.
  if (::access(exists ? game.c_str() : gameDir.c_str(), W_OK) == 0) return "";
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  std::string base = xdg && *xdg ? xdg : std::string(home ? home : ".") + "/.local/share";
  std::string dir = base + "/zorvat/GAME";
  std::filesystem::create_directories(dir, ec);
  return dir;
}
}  // namespace

// Reports only the first problem, the game folder's before the disc's. An empty path counts as not
// given and is skipped.
std::string dataRootsProblem(const DataRoots& roots) {
  for (auto [option, path] :
       {std::pair<const char*, std::string>{"--data", roots.gameDir}, {"--disc", roots.namedDisc}}) {
    std::error_code ec;
    if (path.empty() || std::filesystem::is_directory(path, ec)) continue;
    return option + (" " + path) +
           (std::filesystem::exists(path, ec) ? ": is a file, not a folder" : ": no such folder");
  }
  return "";
}

std::string dataRootsWarning(const DataRoots& roots) {
  auto definitions = platform::resolveBelow(roots.gameDir, "ref\\FR\\Zorvat.def");
  std::error_code ec;
  if (definitions && std::filesystem::is_regular_file(*definitions, ec)) return "";
  return roots.gameDir + " holds no ref/FR/Zorvat.def: the game has no definitions to load";
}

std::vector<std::string> mountedDiscs() {
  std::vector<std::string> found;
  const char* user = std::getenv("USER");
  std::vector<std::string> parents;
  if (user && *user) parents = {std::string("/media/") + user, std::string("/run/media/") + user};
  parents.insert(parents.end(), {"/media", "/mnt"});
  for (auto& parent : parents)
    for (auto& dir : subfolders(parent))
      if (holdsProgram(dir) && std::find(found.begin(), found.end(), dir) == found.end()) found.push_back(dir);
  // /media/cdrom may already have been found through /media, hence the check for duplicates here
  // too.
  for (const char* dir : {"/cdrom", "/media/cdrom"})
    if (holdsProgram(dir) && std::find(found.begin(), found.end(), dir) == found.end()) found.push_back(dir);
  return found;
}

std::vector<std::string> setupDataRoots(const DataRoots& given) {
  platform::PathRoots roots;
  roots.gameDir = given.gameDir.empty() ? "." : given.gameDir;
  roots.writableGameDir = writableGameFolder(roots.gameDir);
  // Cleared so that a second call does not keep the bit of an earlier named disc.
  namedDiscDrives = 0;
  std::vector<std::string> order{"game folder: " + roots.gameDir};
  char letter = 'D';
  if (!given.namedDisc.empty()) {
    roots.drives[letter] = given.namedDisc;
    // For D this sets bit 3, the index findDataDrive uses for that letter.
    namedDiscDrives |= 1u << (letter - 'A');
    order.push_back(std::string("disc ") + letter + ": (--disc): " + given.namedDisc);
    ++letter;
  }
  if (given.scanMountPoints) {
    for (auto& dir : mountedDiscs()) {
      // Discs beyond Z get no letter and are left out of the list.
      if (letter > 'Z') break;
      roots.drives[letter] = dir;
      order.push_back(std::string("disc ") + letter + ": (mounted): " + dir);
      ++letter;
    }
  }
  order.push_back("saved games: " + (roots.writableGameDir.empty() ? roots.gameDir + "/GAME" : roots.writableGameDir));
  platform::setPathRoots(roots);
  return order;
}

int findDataDrive() {
  for (int index = 3; index <= 25; ++index) {
    char letter = static_cast<char>('a' + index);
    // A drive where a file can be created is passed over as not being a disc. A named disc skips
    // this test, because it may be an ordinary writable folder.
    if (!(namedDiscDrives & (1u << index))) {
      std::string probe = std::string(1, letter) + ":Letter.cd";
      if (FILE* f = platform::openFile(probe, "wb")) {
        std::fclose(f);
        platform::removeFile(probe);
        continue;
      }
    }
    if (FILE* f = platform::openFile(std::string(1, letter) + ":zorvat.exe", "rb")) {
      std::fclose(f);
      return index;
    }
  }
  // No drive from d to z held the program, so the answer is the index of c.
  return 2;
}

}  // namespace core
