// The demo game for end-to-end tests: made by the build's zorvat-tool once into the build tree
// (test-demo, made again when zorvat-tool changes), and copied for each test into a game folder of
// its own, whose GAME folder starts empty.
#pragma once
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/capture.h"
#include "support/process.h"

namespace testing_support {

// The shared demo, made when missing or made by another zorvat-tool; "" (with a failure) when it
// cannot be made. Test programs running side by side take turns through a lock file.
inline std::string sharedDemoGame() {
  namespace fs = std::filesystem;
  const std::string dir = std::string(ZORVAT_BUILD_DIR) + "/test-demo", stampFile = dir + ".stamp";
  std::error_code ec;
  fs::path tool = programPath("zorvat-tool");
  std::string stamp = std::to_string(fs::file_size(tool, ec)) + " " +
                      std::to_string(fs::last_write_time(tool, ec).time_since_epoch().count());
  int lock = ::open((dir + ".lock").c_str(), O_CREAT | O_RDWR, 0644);
  if (lock >= 0) ::flock(lock, LOCK_EX);
  if (readFileText(stampFile) != stamp) {
    fs::remove(stampFile, ec);
    fs::remove_all(dir, ec);
    CommandResult made = runTool("make-demo " + dir);
    if (made.code == 0)
      std::ofstream(stampFile) << stamp;
    else
      ADD_FAILURE() << "make-demo: " << made.output();
  }
  bool ready = readFileText(stampFile) == stamp;
  if (lock >= 0) ::close(lock);
  return ready ? dir : "";
}

// A copy of the shared demo below work (its files hard links where the file system allows):
// saves and settings written by a run stay in it. (The game takes no symbolic links out of its
// folder.)
inline std::string demoGameIn(const TempDir& work) {
  namespace fs = std::filesystem;
  std::string shared = sharedDemoGame(), game = work.path() + "/demo";
  if (shared.empty()) return "";
  std::error_code ec;
  fs::copy(shared, game, fs::copy_options::recursive | fs::copy_options::create_hard_links, ec);
  if (ec) {
    fs::remove_all(game, ec);
    fs::copy(shared, game, fs::copy_options::recursive, ec);
  }
  if (ec) ADD_FAILURE() << "copying the demo: " << ec.message();
  return ec ? "" : game;
}

}  // namespace testing_support
