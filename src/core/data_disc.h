// Where the game's data lies: the game folder, the data disc mapped to a drive letter, the
// writable GAME folder, and the scan that finds the disc's drive.
#pragma once
#include <string>
#include <vector>

namespace core {

struct DataRoots {
  std::string gameDir = ".";    // --data
  std::string namedDisc;        // --disc: taken as the disc without the writable-drive probe
  bool scanMountPoints = true;  // also look for the disc at the usual removable-media folders
};

// What is wrong with the folders given ("--data X: no such folder", ...), "" when they are folders.
std::string dataRootsProblem(const DataRoots& roots);
// A warning when the game folder holds no definitions file (the game then has no places), or "".
std::string dataRootsWarning(const DataRoots& roots);

// The removable-media folders that hold zorvat.exe, in the order they get drive letters.
std::vector<std::string> mountedDiscs();
// Sets the path roots: the game folder, D: for the named disc and the next letters for the
// mounted discs, the GAME folder (the game folder's when writable, else the XDG data folder).
// Gives the search order as lines for --verbose.
std::vector<std::string> setupDataRoots(const DataRoots& roots);

// Scans D: to Z:: a drive where a probe file can be created (and is deleted again) is a hard
// disc and skipped; the first other drive holding zorvat.exe is the disc. 3 to 25, or 2 for none.
int findDataDrive();
// Drive indexes (bit 1 << index) taken as disc without the probe; setupDataRoots fills it.
extern unsigned namedDiscDrives;

}  // namespace core
