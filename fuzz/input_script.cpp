// Fuzz target: the headless runner's input script reader.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_seeds.h"
#include "platform/headless/input_script.h"

// Seeds: every event of the input script, comments and key names included.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz_support::writeSeeds(
      *argc, *argv,
      std::vector<std::string>{
          "0 move 100 50  # the pointer\n3 click left\n4 down right\n5 up right\n6 key SPACE\n"
          "7 keydown CTRL\n7 keydown 0x43\n8 keyup 67\n9 cancel\n10 minimise\n11 restore\n12 close\n",
          "1 key F12\n2 key NUMPAD5\n2 key ESC\n"});
  return 0;
}
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<headless::ScriptEvent> events;
  std::string error;
  headless::parseInputScript(std::string(reinterpret_cast<const char*>(data), size), events, error);
  return 0;
}
