// Fuzz target for the definitions file reader and the lookups over the tables it builds.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_seeds.h"
#include "script/definitions.h"
#include "script/reset.h"
#include "script_harness.h"

// Seeds: the engine's names, every record kind, and records with the faults the reader stops on.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz_support::writeSeeds(
      *argc, *argv,
      std::vector<std::string>{
          std::string(fuzz_harness::kDefinitions),
          "objet Main 0 \"la main\"\r\nvariable porte 1\r\nvariable Porte 2\r\n"
          "personnage Ramose 3 \"le scribe\"\r\nmessage MSG01 Un texte\r\nobjet Clef porte \"\"\r\n",
          "variable x\nobjet Sans 1\nmessage\npersonnage P 1 \"non fermee\n"});
  return 0;
}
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
