// Fuzzes the encyclopedia documents file: directory and every document read from memory, then
// title searches, openings and steps through the tree.
#include <cstdint>
#include <string>

#include "encyclopedia/documents.h"

using namespace encyclopedia;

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
