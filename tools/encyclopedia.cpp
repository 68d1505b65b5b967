// The encyclopedia's part of `info` (the tree, documents and index files) and of `check` (what the
// loaders had to cut, tree children that name no document, nodes with more children than a list
// shows, numbers outside the six categories).
#include <cstring>
#include <filesystem>
#include <string>

#include "encyclopedia/browsing_state.h"
#include "encyclopedia/documents.h"
#include "encyclopedia/text_lines.h"
#include "platform/paths.h"
#include "tools/command.h"

namespace tool {

namespace {

using namespace encyclopedia;

// Loads every document once, so that their cuts are reported; the links and labels they hold.
void loadAllDocuments(int& links, int& labels) {
  links = labels = 0;
  for (int i = 0; i < directoryCount; ++i) {
    // Each document overwrites the scratch one, so its counts are added at once; one that does not
    // load adds nothing. The loader's warnings gather in encyclopediaWarnings, so callers read
    // that list after this pass.
    if (!loadDocumentAt(i, scratchDocument)) continue;
    links += scratchDocument.linkCount;
    labels += scratchDocument.labelCount;
  }
}

std::string warningLines() {
  std::string text;
  for (auto& w : encyclopediaWarnings) text += "warning: " + w.toString() + "\n";
  return text;
}

// Answers for the three encyclopedia files by name, whatever the case of the letters, and loads
// the file alone from memory, so the counts come from the loaders' tables rather than from the
// text. Another name gives false before anything is loaded.
bool probeEncyclopedia(const std::string& path, const std::vector<uint8_t>& bytes, std::string& text) {
  std::string name = std::filesystem::path(path).filename().string();
  std::string data(bytes.begin(), bytes.end()), none;
  if (equalsIgnoringCase(name, "EspArbo.txt")) {
    loadEncyclopediaFromMemory(&data, nullptr, nullptr);
    int children = 0;
    for (int i = 0; i < treeNodeCount; ++i) children += documentTree[i].childCount;
    text = "encyclopedia tree: " + std::to_string(treeNodeCount) + " nodes, " + std::to_string(children) +
           " children\n";
  } else if (equalsIgnoringCase(name, "EspDoc.txt")) {
    loadEncyclopediaFromMemory(&none, &data, nullptr);
    int links, labels;
    loadAllDocuments(links, labels);
    text = "encyclopedia documents: " + std::to_string(directoryCount) + " documents, " +
           std::to_string(links) + " links, " + std::to_string(labels) + " labels\n";
  } else if (equalsIgnoringCase(name, "EspIndex.txt")) {
    loadEncyclopediaFromMemory(&none, nullptr, &data);
    int headings = 0;
    // An entry with number 0 is a letter heading; the comparison adds 1 for it and 0 for the
    // others.
    for (int k = 0; k < indexEntryCount(); ++k) headings += indexEntryNumber(k) == 0;
    text = "encyclopedia index: " + std::to_string(indexEntryCount()) + " entries, " + std::to_string(headings) +
           " letter headings\n";
  } else {
    return false;
  }
  // The warnings are taken before the reset, and for the documents after all have been loaded.
  text += warningLines();
  resetEncyclopedia();
  return true;
}

void checkEncyclopedia(const std::string& dataDir, CheckReport& report) {
  platform::PathRoots saved = platform::pathRoots(), roots = saved;
  roots.gameDir = dataDir;
  platform::setPathRoots(roots);
  const std::string folder = "ref/FR/";
  for (const char* name : {"EspArbo.txt", "EspDoc.txt", "EspIndex.txt"}) {
    // An absent file is only a warning and another problem an error, and in both cases the loading
    // below goes on with what there is.
    std::string problem = gameFileProblem(dataDir, std::string("ref\\FR\\") + name);
    if (problem == "absent")
      report.warning(folder + name + ":1: encyclopedia: absent, so empty");
    else if (!problem.empty())
      report.error(folder + name + ":1: encyclopedia: " + problem);
  }
  loadEncyclopediaFiles();
  int links, labels;
  // Must come before the loop over the warnings: the documents' cuts are found only when they are
  // loaded.
  loadAllDocuments(links, labels);
  for (auto& w : encyclopediaWarnings)
    report.warning(folder + w.file + ":" + std::to_string(w.line) + ": encyclopedia: " + w.text);
  for (int i = 0; i < treeNodeCount; ++i) {
    const TreeNode& node = documentTree[i];
    // The message's 24 is written out, so it has to change together with kListCapacity.
    if (node.childCount > kListCapacity)
      report.warning(folder + "EspArbo.txt:" + std::to_string(node.line) + ": encyclopedia: node " +
                     std::to_string(node.number) + " has " + std::to_string(node.childCount) +
                     " children; its list shows the first 24");
    // Children past the list's capacity are looked up too.
    for (int k = 0; k < node.childCount; ++k)
      if (findDocument(node.children[k]) < 0)
        report.warning(folder + "EspArbo.txt:" + std::to_string(node.line) + ": encyclopedia: child " +
                       std::to_string(node.children[k]) + " names no document");
  }
  for (int i = 0; i < directoryCount; ++i) {
    // The category is the first decimal digit: 211 gives 2 and passes, while 0 and 712 are
    // reported.
    std::string decimal = std::to_string(documentDirectory[i].number);
    if (decimal[0] < '1' || decimal[0] > '6')
      report.warning(folder + "EspDoc.txt:" + std::to_string(documentDirectory[i].headerLine) +
                     ": encyclopedia: document " + decimal + " begins with no category digit 1 to 6");
  }
  resetEncyclopedia();
  // The roots are shared by the whole program, so a return added above must put them back too.
  platform::setPathRoots(saved);
}

RegisterInfo info{60, probeEncyclopedia};
RegisterCheck check{60, "encyclopedia", checkEncyclopedia};

}  // namespace

}  // namespace tool
