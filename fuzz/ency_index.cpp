// Fuzzes the encyclopedia index file: parsed from memory, every entry read back.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "encyclopedia/documents.h"
#include "fuzz/fuzz_seeds.h"

using namespace encyclopedia;

// Seeds: letter headings and entries as the index file holds them.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz_support::writeSeeds(
      *argc, *argv,
      std::vector<std::string>{";  A\r\nAmon//211\r\nAnubis//212\r\n;  B\r\nBastet//300\r\n", "Nil//211\n"});
  return 0;
}
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string index(reinterpret_cast<const char*>(data), size), none;
  loadEncyclopediaFromMemory(&none, nullptr, &index);
  if (indexEntryCount() > kMaxIndexEntries) __builtin_trap();
  for (int k = -1; k <= indexEntryCount(); ++k)
    if (std::strlen(indexEntryText(k)) > 63) __builtin_trap();
  resetEncyclopedia();
  return 0;
}
