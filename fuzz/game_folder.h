// A temporary game folder for the fuzz targets that read files through the path resolver: made
// once, installed as the game folder, the work arena allocated.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/arena.h"
#include "platform/paths.h"

namespace fuzz_support {

inline const std::string& gameFolder() {
  static std::string folder = [] {
    std::string templ = (std::filesystem::temp_directory_path() / "zorvat-fuzz-XXXXXX").string();
    std::string made = ::mkdtemp(templ.data());
    platform::PathRoots roots;
    roots.gameDir = made;
    platform::setPathRoots(roots);
    core::allocateArena();
    return made;
  }();
  return folder;
}

}  // namespace fuzz_support
