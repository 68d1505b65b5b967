// Fuzz target for the configuration file reader: the values it gives are always within their
// ranges (the help entry's excepted), and they write back as a 20-byte file that reads the same.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_seeds.h"
#include "saves/config_file.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  saves::OptionValues values;
  values.viewSpeed = 2;
  values.music = 1;
  fuzz_support::writeSeeds(
      *argc, *argv,
      std::vector<std::vector<uint8_t>>{saves::configurationBytes({}), saves::configurationBytes(values)});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  saves::OptionValues values, again;
  if (!saves::parseConfiguration(data, size, values)) {
    if (size >= saves::kConfigurationBytes) __builtin_trap();
    return 0;
  }
  if (values.viewSpeed > 4 || values.subtitles > 1 || values.music > 1) __builtin_trap();
  std::vector<uint8_t> bytes = saves::configurationBytes(values);
  if (bytes.size() != saves::kConfigurationBytes ||
      !saves::parseConfiguration(bytes.data(), bytes.size(), again) || again.viewSpeed != values.viewSpeed ||
      again.subtitles != values.subtitles || again.music != values.music || again.help != values.help)
    __builtin_trap();
  return 0;
}
