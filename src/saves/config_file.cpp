// The configuration file's five words.
#include "saves/config_file.h"

namespace saves {

namespace {
// Turns the stored bytes into OptionValues and back, using one word order and low byte first on
// both sides, so a written file parses to the same in-range values.
uint32_t word(const uint8_t* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}
}  // namespace

bool parseConfiguration(const uint8_t* bytes, size_t size, OptionValues& values) {
  if (size < kConfigurationBytes) return false;
  // The remainder brings a stored 7 to 2, inside 0 to 4.
  values.viewSpeed = word(bytes) % 5;
  values.subtitles = word(bytes + 4) % 2;
  values.music = word(bytes + 8) % 2;
  values.help = word(bytes + 12);
  return true;
}

std::vector<uint8_t> configurationBytes(const OptionValues& values) {
  std::vector<uint8_t> out;
  for (uint32_t v : {values.viewSpeed, values.subtitles, values.music, values.help, 0u})
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
  return out;
}

}  // namespace saves
