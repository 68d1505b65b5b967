// Writes a fuzz target's seeds into an empty corpus folder given on its command line.
#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fuzz_support {

inline void writeSeeds(int argc, char** argv, const std::vector<std::vector<uint8_t>>& seeds) {
  namespace fs = std::filesystem;
  for (int i = 1; i < argc; ++i) {
    std::error_code ec;
    fs::path dir = argv[i];
    if (argv[i][0] == '-' || !fs::is_directory(dir, ec) || !fs::is_empty(dir, ec)) continue;
    int n = 0;
    for (const auto& seed : seeds)
      std::ofstream(dir / ("seed" + std::to_string(n++)), std::ios::binary)
          .write(reinterpret_cast<const char*>(seed.data()), std::streamsize(seed.size()));
  }
}

}  // namespace fuzz_support
