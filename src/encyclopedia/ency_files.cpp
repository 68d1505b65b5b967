// Loading the encyclopedia: the tree file, the directory of the documents file and the index.
#include <cstring>

#include "encyclopedia/browsing.h"
#include "encyclopedia/documents.h"
#include "encyclopedia/text_lines.h"
#include "platform/paths.h"

namespace encyclopedia {

// Fills the fixed tables of the encyclopedia from three text files, on disk or in memory, and owns
// the state that the lookups read. Both loaders empty everything first, then read the tree, the
// document directory and the index in that order, and stop at once without a tree. Only headers
// are taken from the documents file; its stream stays open so that bodies can be read later by
// offset. Data beyond a table's size is dropped with a warning.
TreeNode documentTree[kMaxTreeNodes];
int32_t treeNodeCount = 0;
DirectoryEntry documentDirectory[kMaxDocuments];
int32_t directoryCount = 0;
IndexEntry alphabeticalIndex[kMaxIndexEntries];
int32_t indexCount = 0;
Document currentDocument;
Document scratchDocument;
char documentNameBuffer[264];
FILE* documentsFile = nullptr;
bool encyclopediaFilesLoaded = false;
std::vector<FileWarning> encyclopediaWarnings;

namespace {

constexpr const char* kTreeFile = "EspArbo.txt";
constexpr const char* kDocumentsFile = "EspDoc.txt";
constexpr const char* kIndexFile = "EspIndex.txt";
constexpr size_t kMaxWarnings = 1000;  // a long session reloading bad documents stays bounded

// The documents stream outlives the load call, so its bytes need an owner that does too. The tree
// and index streams are closed before the call returns and read the caller's strings directly.
std::string memoryDocuments;  // backs documentsFile when loaded from memory

void readTree(FILE* file) {
  LineReader reader(file);
  std::string line;
  bool warnedNodes = false;
  while (reader.next(line)) {
    size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    if (treeNodeCount == kMaxTreeNodes) {
      warnOnce(warnedNodes, kTreeFile, reader.lineNumber(), "more than 32 nodes, the rest dropped");
      continue;
    }
    TreeNode& node = documentTree[treeNodeCount++];
    node.number = leadingInteger(line);
    node.childCount = 0;
    node.line = reader.lineNumber();
    // Children must be separated by spaces, since the search resumes after the next one. "1: 11
    // 12" gives 11 and 12, but "1: 11,12" gives only 11, because no space follows it.
    size_t p = colon;
    while (true) {
      while (p < line.size() && !isDigit(line[p])) ++p;
      if (p >= line.size()) break;
      int32_t child = leadingInteger(std::string_view(line).substr(p));
      if (node.childCount == kMaxChildren) {
        addEncyclopediaWarning(kTreeFile, reader.lineNumber(), "more than 32 children, the rest dropped");
        break;
      }
      node.children[node.childCount++] = child;
      p = line.find(' ', p);
      if (p == std::string::npos) break;
      ++p;
    }
  }
}

void readDirectory(FILE* file) {
  LineReader reader(file);
  std::string raw;
  bool inside = false;
  bool warnedCount = false;
  while (reader.next(raw)) {
    std::string_view line = trimLine(raw);
    // A document runs from its header to the next blank line. Until then nothing is tested as a
    // header, so a body line such as "3. Temple" does not start a new document.
    if (inside) {
      if (line.empty()) inside = false;
      continue;
    }
    size_t dot = line.find('.');
    if (line.empty() || dot == std::string_view::npos || dot == 0 || !isDigit(line[0])) continue;
    inside = true;
    if (directoryCount == kMaxDocuments) {
      warnOnce(warnedCount, kDocumentsFile, reader.lineNumber(), "more than 256 documents, the rest dropped");
      continue;
    }
    DirectoryEntry& entry = documentDirectory[directoryCount++];
    // The first dot divides the header: "121.Temple:" gives number 121 and title "Temple". Later
    // dots stay in the title, and one closing colon is removed.
    entry.number = allDigits(line.substr(0, dot));
    std::string_view title = line.substr(dot + 1);
    if (!title.empty() && title.back() == ':') title.remove_suffix(1);
    if (!copyField(entry.title, sizeof entry.title, trimText(title)))
      addEncyclopediaWarning(kDocumentsFile, reader.lineNumber(), "title longer than 127 characters, cut");
    // Must be taken before the next line is read, and relies on the reader having consumed nothing
    // past the header line. loadDocumentAt seeks here, so a reader that buffered ahead would make
    // it start in the wrong place.
    entry.bodyPosition = std::ftell(file);
    entry.headerLine = reader.lineNumber();
  }
}

void readIndex(FILE* file) {
  LineReader reader(file);
  std::string raw;
  while (reader.next(raw)) {
    std::string_view line = trimLine(raw);
    bool heading = !line.empty() && line[0] == ';';
    size_t slash = line.find('/');
    // The first slash must be the doubled one: "Nil//121" is an entry, while "a/b//12" is skipped.
    bool entry = !heading && slash != std::string_view::npos && slash + 1 < line.size() && line[slash + 1] == '/';
    if (!heading && !entry) continue;
    if (indexCount == kMaxIndexEntries) {
      addEncyclopediaWarning(kIndexFile, reader.lineNumber(), "more than 200 entries, the rest dropped");
      return;
    }
    IndexEntry& e = alphabeticalIndex[indexCount++];
    if (heading) {
      std::string_view letter = trimText(line.substr(1, 15));
      // ";A" becomes "-A-". With no letter the NUL in the middle ends the text early, leaving just
      // "-".
      char text[4] = {'-', letter.empty() ? '\0' : letter[0], '-', '\0'};
      copyField(e.text, sizeof e.text, text);
      e.number = 0;
    } else {
      if (!copyField(e.text, sizeof e.text, line.substr(0, slash)))
        addEncyclopediaWarning(kIndexFile, reader.lineNumber(), "entry text longer than 63 characters, cut");
      e.number = leadingInteger(line.substr(slash + 2));
    }
  }
}

// Reads the documents file's directory and keeps it open, or closes it when it holds no document.
void adoptDocumentsFile(FILE* file) {
  // Takes over the stream: it is closed here if no header is found, otherwise by clearTables. A
  // null documentsFile makes later document loads return 0.
  documentsFile = file;
  if (!file) return;
  readDirectory(file);
  if (directoryCount == 0) {
    std::fclose(file);
    documentsFile = nullptr;
  }
}

// Closes the documents file and empties the tables and records.
void clearTables() {
  // The stream is closed before memoryDocuments is cleared because it may still be reading those
  // bytes. The memset calls require these structures to stay plain data; a std::string member
  // would be corrupted.
  if (documentsFile) std::fclose(documentsFile);
  documentsFile = nullptr;
  memoryDocuments.clear();
  std::memset(documentTree, 0, sizeof documentTree);
  std::memset(documentDirectory, 0, sizeof documentDirectory);
  std::memset(alphabeticalIndex, 0, sizeof alphabeticalIndex);
  std::memset(&currentDocument, 0, sizeof currentDocument);
  std::memset(&scratchDocument, 0, sizeof scratchDocument);
  std::memset(documentNameBuffer, 0, sizeof documentNameBuffer);
  treeNodeCount = directoryCount = indexCount = 0;
  encyclopediaFilesLoaded = false;
  encyclopediaWarnings.clear();
}

FILE* openBytes(const std::string& bytes) {
  // An empty file is opened on a one-byte buffer read as zero bytes.
  static char empty[1];
  // fmemopen does not copy a buffer it is given, so the string must stay alive and unchanged until
  // the stream is closed. Mode "r" keeps the const_cast from leading to writes. The callers treat
  // a null result like a missing file.
  return fmemopen(bytes.empty() ? empty : const_cast<char*>(bytes.data()), bytes.size(), "r");
}

}  // namespace

void addEncyclopediaWarning(const char* file, int line, const std::string& text) {
  // Warnings past the limit are dropped silently. The file pointer is stored as it is, so it must
  // outlive the list, as the constant names here do.
  if (encyclopediaWarnings.size() < kMaxWarnings)
    encyclopediaWarnings.push_back({file, line, text});
}

void warnOnce(bool& seen, const char* file, int line, const char* text) {
  if (!seen) addEncyclopediaWarning(file, line, text);
  seen = true;
}

void loadEncyclopediaFiles() {
  clearTables();
  // Set before the tree is opened, so true means that a load was attempted, even if the tables
  // stayed empty.
  encyclopediaFilesLoaded = true;
  FILE* tree = platform::openFile("ref\\FR\\EspArbo.txt", "rb");
  if (!tree) return;
  readTree(tree);
  std::fclose(tree);
  adoptDocumentsFile(platform::openFile("ref\\FR\\EspDoc.txt", "rb"));
  if (FILE* index = platform::openFile("ref\\FR\\EspIndex.txt", "rb")) {
    readIndex(index);
    std::fclose(index);
  }
}

void loadEncyclopediaFromMemory(const std::string* tree, const std::string* documents, const std::string* index) {
  clearTables();
  encyclopediaFilesLoaded = true;
  if (!tree) return;
  if (FILE* file = openBytes(*tree)) {
    readTree(file);
    std::fclose(file);
  }
  if (documents) {
    memoryDocuments = *documents;
    adoptDocumentsFile(openBytes(memoryDocuments));
  }
  if (index) {
    if (FILE* file = openBytes(*index)) {
      readIndex(file);
      std::fclose(file);
    }
  }
}

void resetEncyclopedia() {
  // The loaders call clearTables alone and leave the screens' state as it is; only this reset
  // covers both.
  clearTables();
  resetEncyclopediaScreens();
}

}  // namespace encyclopedia
