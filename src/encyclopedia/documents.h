// The encyclopedia's three files and the tables built from them: the document tree, the document
// directory, the alphabetical index, the document records and the lookups of the browsing screens.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace encyclopedia {

constexpr int kMaxTreeNodes = 32;
constexpr int kMaxChildren = 32;
constexpr int kMaxDocuments = 256;
constexpr int kMaxIndexEntries = 200;
constexpr int kMaxLinks = 12;
constexpr int kMaxLabels = 32;

struct TreeNode {
  int32_t number;      // the node's document number; 0 is the root
  int32_t childCount;  // 0 to 32
  int32_t children[kMaxChildren];
  int32_t line;  // line of the node in the file, for warnings
};

struct DirectoryEntry {
  int32_t number;
  char title[128];
  long bodyPosition;  // file offset of the line after the header
  int32_t headerLine; // line of the header in the file, for warnings
};

struct IndexEntry {
  char text[64];
  int32_t number;  // 0 for a letter heading
};

struct Label {
  int32_t kind;
  int32_t dx, dy;
  char text[64];
};

struct Document {
  int32_t number;
  int32_t category;  // first decimal digit of the number minus 1
  char title[128];
  char pictureName[64];
  char caption[512];
  char body[2048];  // body lines joined with "$"
  int32_t linkCount;
  int32_t links[kMaxLinks];
  int32_t labelCount;
  Label labels[kMaxLabels];
};

extern TreeNode documentTree[kMaxTreeNodes];
extern int32_t treeNodeCount;
extern DirectoryEntry documentDirectory[kMaxDocuments];
extern int32_t directoryCount;
extern IndexEntry alphabeticalIndex[kMaxIndexEntries];
extern int32_t indexCount;
extern Document currentDocument;
extern Document scratchDocument;       // the title search's record
extern char documentNameBuffer[264];   // title of the document to open next
extern FILE* documentsFile;            // kept open while the program runs
extern bool encyclopediaFilesLoaded;

// Data that did not fit a table or field and was cut, in the order found.
struct FileWarning {
  const char* file;  // "EspDoc.txt"
  int line;
  std::string text;
  std::string toString() const { return std::string(file) + ":" + std::to_string(line) + ": " + text; }
};
extern std::vector<FileWarning> encyclopediaWarnings;
void addEncyclopediaWarning(const char* file, int line, const std::string& text);
// The same once per flag: seen is set by the first call.
void warnOnce(bool& seen, const char* file, int line, const char* text);

// Reads ref\FR\EspArbo.txt, EspDoc.txt (kept open) and EspIndex.txt; a missing file leaves its
// table empty, a missing tree file everything.
void loadEncyclopediaFiles();
// The same from bytes in memory; a null pointer stands for a missing file.
void loadEncyclopediaFromMemory(const std::string* tree, const std::string* documents,
                                const std::string* index);

int findDocument(int32_t number);                 // directory position or -1
const char* documentTitle(int32_t number);        // nullptr when none
int loadDocument(int32_t number, Document& record);        // 1 or 0 (record untouched)
int loadDocumentAt(int position, Document& record);        // the same by directory position
bool documentIsEmpty(const Document& record);
int findDocumentByTitle(std::string_view text);   // directory position or -1
int32_t openDocument(std::string_view name, int32_t number);
int32_t nextDocument(int32_t number);
int32_t previousDocument(int32_t number);
int32_t nextSibling(int32_t number);
int32_t previousSibling(int32_t number);
// Walks from the root down `depth` positions; out receives up to 32 numbers (or titles, each
// `stride` bytes apart). The count, 0 when the walk leads nowhere.
int childrenOfPath(int depth, const int* positions, int32_t* out);
int childTitles(int depth, const int* positions, char* out, int stride);
int indexEntryCount();
const char* indexEntryText(int k);  // "" outside the index
int32_t indexEntryNumber(int k);    // 0 outside the index

// Closes the documents file, empties every table and record, and resets the screens' state.
void resetEncyclopedia();

}  // namespace encyclopedia
