// Fuzz target: the headless runner's input script reader.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/headless/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<headless::ScriptEvent> events;
  std::string error;
  headless::parseInputScript(std::string(reinterpret_cast<const char*>(data), size), events, error);
  return 0;
}
