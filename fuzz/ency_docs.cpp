// Fuzzes the encyclopedia documents file: directory and every document read from memory, then
// title searches, openings and steps through the tree.
#include <cstdint>
#include <string>
#include <vector>

#include "encyclopedia/documents.h"
#include "fuzz/fuzz_seeds.h"

using namespace encyclopedia;

// Seeds: documents with pictures, captions, links, labels and bodies, as authors write them.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz_support::writeSeeds(
      *argc, *argv,
      std::vector<std::string>{
          "1. Un\r\ntexte\r\n\r\n2. Deux (b)\r\n<PCD1-2,la legende>\r\n@2 10 20 Une etiquette\r\n"
          "@1\t-5\t7 Autre\r\n/ 1 //\r\nLe corps avec */12//* un lien\r\n\r\n12. Douze\r\n<F3,c>\r\nfin\r\n",
          "311. Temple\n<CD12-3,caption>\na/b/c\n/mot//\nfin\n\napres\n\n312. Seul\n<caption>\n"});
  return 0;
}
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string docs(reinterpret_cast<const char*>(data), size);
  std::string tree = "0: 1 2 3 12\n1: 2 3\n";
  loadEncyclopediaFromMemory(&tree, &docs, nullptr);
  for (int i = 0; i < directoryCount; ++i) {
    loadDocumentAt(i, scratchDocument);
    std::string title = documentDirectory[i].title;
    findDocumentByTitle(title);
    findDocumentByTitle(title.substr(0, title.find('(')));
    openDocument("", documentDirectory[i].number);
    nextDocument(documentDirectory[i].number);
  }
  openDocument(docs.substr(0, 40), 0);
  resetEncyclopedia();
  return 0;
}
