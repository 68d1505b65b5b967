// Fuzz target for the launcher's INI reader and its command-line splitting.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>
#include <string_view>

#include "fuzz_seeds.h"
#include "launcher/command_line.h"
#include "launcher/profile.h"

namespace {
// Splitting only drops characters (blanks, quotes, backslashes): never more than it was given.
void checkSplit(std::string_view line) {
  size_t total = 0;
  for (auto& arg : launcher::splitCommandLine(line)) total += arg.size();
  if (total > line.size()) __builtin_trap();
}

// A disc's autorun.inf and a game's INI file, written into an empty corpus folder.
const char* seeds[] = {
    "[AutoRun]\r\nopen=autorun.exe\r\nApp=ZORVAT.EXE\r\nInstall=\"Setup Disk\\setup.exe\" /q a\\\"b \"\"\r\n",
    "\xEF\xBB\xBF [ install ] \n  path = 'C:\\Games\\Zorvat\\' \n[Other]\nPath=x",
};
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz_support::writeSeeds(*argc, *argv, std::vector<std::string>(std::begin(seeds), std::end(seeds)));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string_view keys[][2] = {{"AutoRun", "App"}, {"AutoRun", "Install"}, {"Install", "Path"}};
  for (auto& k : keys) {
    std::string value = launcher::profileString(text, k[0], k[1]);
    if (value.size() >= launcher::valueBufferSize || value.find('\0') != std::string::npos) __builtin_trap();
    checkSplit(value);
  }
  checkSplit(text);
  return 0;
}
