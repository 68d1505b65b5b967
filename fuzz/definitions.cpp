// Fuzz target for the definitions file reader and the lookups over the tables it builds.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "script/definitions.h"
#include "script/reset.h"
#include "script_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_harness::install();
  script::resetScripting();
  std::vector<char> text(data, data + size);
  text.push_back(0);
  fuzz_harness::guarded([&] { script::loadDefinitionsText(text.data(), static_cast<uint32_t>(size)); });
  for (int i = 0; i < script::messageCount; ++i)
    if (std::strlen(script::messageText(script::messages[i].name)) > size) __builtin_trap();
  for (int i = 0; i < script::variableCount; ++i)
    if (script::variableIndex(script::variables[i].name) == script::kNotFound && i + 1 < script::kVariableCapacity)
      __builtin_trap();  // a sorted table finds every name
  for (int i = 0; i < script::objectCount; ++i) script::valueOf(script::objects[i].name);
  return 0;
}
