// Writes a fuzz target's seeds into each empty corpus folder given on its command line.
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fuzz_support {

inline void writeSeeds(int argc, char** argv, const std::vector<std::string>& seeds) {
  namespace fs = std::filesystem;
  for (int i = 1; i < argc; ++i) {
    std::error_code ec;
    fs::path dir = argv[i];
    if (argv[i][0] == '-' || !fs::is_directory(dir, ec) || !fs::is_empty(dir, ec)) continue;
    for (size_t n = 0; n < seeds.size(); ++n)
      std::ofstream(dir / ("seed" + std::to_string(n)), std::ios::binary) << seeds[n];
  }
}

inline void writeSeeds(int argc, char** argv, const std::vector<std::vector<uint8_t>>& seeds) {
  std::vector<std::string> bytes;
  for (const auto& seed : seeds) bytes.emplace_back(seed.begin(), seed.end());
  writeSeeds(argc, argv, bytes);
}

}  // namespace fuzz_support
