// Fuzzes the encyclopedia index file: parsed from memory, every entry read back.
#include <cstdint>
#include <cstring>
#include <string>

#include "encyclopedia/documents.h"

using namespace encyclopedia;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string index(reinterpret_cast<const char*>(data), size), none;
  loadEncyclopediaFromMemory(&none, nullptr, &index);
  if (indexEntryCount() > kMaxIndexEntries) __builtin_trap();
  for (int k = -1; k <= indexEntryCount(); ++k)
    if (std::strlen(indexEntryText(k)) > 63) __builtin_trap();
  resetEncyclopedia();
  return 0;
}
