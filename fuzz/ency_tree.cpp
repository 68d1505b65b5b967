// Fuzzes the encyclopedia tree file: parsed from memory, then walked with paths taken from the input.
#include <cstdint>
#include <string>
#include <vector>

#include "encyclopedia/documents.h"
#include "fuzz/fuzz_seeds.h"

using namespace encyclopedia;

// Seeds: a root, categories and entries, and paths through them (the walk reads 4-byte groups).
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz_support::writeSeeds(
      *argc, *argv,
      std::vector<std::string>{"0: 1 2 100\r\n1: 2\r\n100: 1, 2\r\n", "0: 100 200\n100: 211, 212\n200: 1\n"});
  return 0;
}
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string tree(reinterpret_cast<const char*>(data), size);
  std::string docs = "1. Un\ntexte\n\n2. Deux (b)\n<PCD1-2,c>\n\n100. Cent\n/1//\n\n";
  loadEncyclopediaFromMemory(&tree, &docs, nullptr);
  int32_t numbers[kMaxChildren];
  char titles[kMaxChildren * 16];
  for (size_t i = 0; i + 3 < size && i < 64; i += 4) {
    int path[3] = {static_cast<int8_t>(data[i]), static_cast<int8_t>(data[i + 1]), static_cast<int8_t>(data[i + 2])};
    int depth = data[i + 3] % 4;
    int n = childrenOfPath(depth, path, numbers);
    childTitles(depth, path, titles, 1 + data[i + 3] % 16);
    for (int k = 0; k < n; ++k) {
      nextSibling(numbers[k]);
      previousDocument(numbers[k]);
      nextDocument(numbers[k]);
    }
  }
  resetEncyclopedia();
  return 0;
}
