// The configuration file GAME\ZORVAT.CFG: five little-endian u32 words, the values of the options
// screen's entries 0 to 4 (the last has no value and is written as 0).
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace saves {

constexpr size_t kConfigurationBytes = 20;
constexpr const char* kConfigurationName = "ZORVAT.CFG";

struct OptionValues {
  uint32_t viewSpeed = 0;  // 0 to 4
  uint32_t subtitles = 0;  // 0 or 1
  uint32_t music = 0;      // 0 on, 1 off
  uint32_t help = 0;       // kept as read
};

// The values of a configuration file, out-of-range ones taken modulo their count (the help
// entry's stays as read); false for a file shorter than 20 bytes, which counts as missing.
bool parseConfiguration(const uint8_t* bytes, size_t size, OptionValues& values);
std::vector<uint8_t> configurationBytes(const OptionValues& values);

}  // namespace saves
