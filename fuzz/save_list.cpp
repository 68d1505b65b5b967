// Fuzz target for the slot list reader: any bytes give 100 names of at most 19 characters.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_seeds.h"
#include "saves/slot_list.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  std::string list(saves::kSaveListBytes, '\0');
  std::memcpy(&list[0], "Partie", 6);
  std::memcpy(&list[40], "Tombeau du roi", 14);
  fuzz_support::writeSeeds(*argc, *argv, std::vector<std::string>{list, list.substr(0, 50)});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  char names[saves::kSlotCount][saves::kSlotNameBytes];
  saves::parseSaveList(data, size, names);
  for (auto& name : names)
    if (std::strlen(name) > saves::kSlotNameBytes - 1) __builtin_trap();
  return 0;
}
