// Loading one document from the open documents file, and finding documents by number or title.
#include <cstring>

#include "encyclopedia/documents.h"
#include "encyclopedia/text_lines.h"

namespace encyclopedia {

namespace {

// Turns an entry of the document directory into a filled record, and finds entries by number or
// title. A load seeks to the byte offset kept in the entry, then sorts the lines up to the first
// blank one into picture, link, label or body text. Title searches also load candidates into
// scratchDocument to see whether they hold anything. The directory must be built and documentsFile
// open beforehand; loads share that file's position, so each seeks for itself.
constexpr const char* kDocumentsFile = "EspDoc.txt";

// Collects what one document load had to cut, one warning per kind of cut.
struct Cuts {
  // Set before each line is parsed, so that a warning names the line that overflowed. The flags
  // last for one load: reloading a document reports its cuts again.
  int line = 0;
  bool body = false, links = false, labels = false, picture = false, caption = false, label = false;
  void note(bool& seen, const char* what) { warnOnce(seen, kDocumentsFile, line, what); }
};

// A name is split off only when there is a comma and the text begins with PCD, CD or F; F stays in
// the name, the others go. "PCD12-3,Temple" gives "12_3" and "Temple"; "Rome, ville" is all
// caption, with an empty name.
void readPictureLine(std::string_view text, Document& record, Cuts& cuts) {
  size_t comma = text.find(',');
  std::string name;
  std::string_view caption = text;
  if (comma != std::string_view::npos) {
    size_t from = std::string_view::npos;
    if (startsWithIgnoringCase(text, "PCD")) from = 3;
    else if (startsWithIgnoringCase(text, "CD")) from = 2;
    else if (startsWithIgnoringCase(text, "F")) from = 0;
    if (from != std::string_view::npos) {
      name = text.substr(from, comma - from);
      for (char& c : name)
        if (c == '-') c = '_';
      caption = text.substr(comma + 1);
    }
  }
  if (!copyField(record.pictureName, sizeof record.pictureName, trimText(name)))
    cuts.note(cuts.picture, "picture name longer than 63 characters, cut");
  if (!copyField(record.caption, sizeof record.caption, trimText(caption)))
    cuts.note(cuts.caption, "caption longer than 511 characters, cut");
}

// True when the line is a link line (a "/", then a "/" followed at once by a third).
bool readLinkLine(std::string_view line, Document& record, Cuts& cuts) {
  size_t first = line.find('/');
  if (first == std::string_view::npos) return false;
  size_t second = line.find('/', first + 1);
  if (second == std::string_view::npos || second + 1 >= line.size() || line[second + 1] != '/') return false;
  std::string_view target = trimText(line.substr(first + 1, second - first - 1));
  // A target without a leading digit stores nothing, yet the line still stays out of the body.
  // Order matters: documentPass uses the clicked link's position on the page as the index into
  // links.
  if (!target.empty() && isDigit(target[0])) {
    if (record.linkCount == kMaxLinks) cuts.note(cuts.links, "more than 12 links, the rest dropped");
    else record.links[record.linkCount++] = allDigits(target);
  }
  return true;
}

// Blanks between the numbers of a label line: spaces and tabs alike.
bool isBlank(char c) { return c == ' ' || c == '\t'; }

void readLabelLine(std::string_view line, Document& record, Cuts& cuts) {
  size_t p = 1;
  int32_t values[3];
  for (int32_t& v : values) {
    while (p < line.size() && isBlank(line[p])) ++p;
    v = leadingInteger(line.substr(p));
    if (p < line.size() && (line[p] == '-' || line[p] == '+')) ++p;
    while (p < line.size() && isDigit(line[p])) ++p;
  }
  // "@2 10 -5 Nil" gives kind 2, dx 10, dy -5 and "Nil". In "@1 Nil" the last two reads stop at
  // "N" without moving p, no blank follows, and the label is dropped.
  size_t blank = line.find_first_of(" \t", p);
  std::string_view text = blank == std::string_view::npos ? std::string_view() : trimText(line.substr(blank + 1));
  if (text.empty()) return;  // not counted: the next label line reuses the slot
  if (record.labelCount == kMaxLabels) {
    cuts.note(cuts.labels, "more than 32 labels, the rest dropped");
    return;
  }
  Label& label = record.labels[record.labelCount++];
  label.kind = values[0];
  label.dx = values[1];
  label.dy = values[2];
  if (!copyField(label.text, sizeof label.text, text)) cuts.note(cuts.label, "label longer than 63 characters, cut");
}

void appendBody(std::string_view text, Document& record, Cuts& cuts) {
  // Needs a zeroed or terminated body. The joining "$" counts towards the limit: with 2,040
  // characters used, room is 7, so "$" and six characters of the next line fit.
  size_t length = std::strlen(record.body);
  std::string piece = length ? "$" : "";
  piece += text;
  size_t room = sizeof record.body - 1 - length;
  if (piece.size() > room) cuts.note(cuts.body, "body longer than 2,047 characters, cut");
  copyField(record.body + length, room + 1, piece);
}

}  // namespace

int findDocument(int32_t number) {
  for (int i = 0; i < directoryCount; ++i)
    if (documentDirectory[i].number == number) return i;
  return -1;
}

const char* documentTitle(int32_t number) {
  int position = findDocument(number);
  return position < 0 ? nullptr : documentDirectory[position].title;
}

int loadDocumentAt(int position, Document& record) {
  if (!documentsFile || directoryCount == 0 || position < 0 || position >= directoryCount) return 0;
  const DirectoryEntry& entry = documentDirectory[position];
  // What can fail comes before the record is cleared, so a result of 0 leaves the old contents in
  // place.
  if (std::fseek(documentsFile, entry.bodyPosition, SEEK_SET) != 0) return 0;
  std::memset(&record, 0, sizeof record);
  record.number = entry.number;
  std::memcpy(record.title, entry.title, sizeof record.title);
  LineReader reader(documentsFile);
  reader.setLineNumber(entry.headerLine);
  Cuts cuts;
  std::string raw;
  while (reader.next(raw)) {
    cuts.line = reader.lineNumber();
    std::string_view line = trimLine(raw);
    if (line.empty()) break;
    // The last "<" decides, and text outside the brackets is ignored. Being tested first, such a
    // line is never read as a link, label or body line.
    size_t open = line.rfind('<');
    size_t close = open == std::string_view::npos ? open : line.find('>', open);
    if (close != std::string_view::npos) readPictureLine(line.substr(open + 1, close - open - 1), record, cuts);
    else if (readLinkLine(line, record, cuts)) continue;
    else if (line[0] == '@') readLabelLine(line, record, cuts);
    else appendBody(line, record, cuts);
  }
  std::string decimal = std::to_string(record.number);
  record.category = isDigit(decimal[0]) ? decimal[0] - '0' - 1 : 0;
  return 1;
}

int loadDocument(int32_t number, Document& record) { return loadDocumentAt(findDocument(number), record); }

bool documentIsEmpty(const Document& record) {
  return !record.body[0] && !record.caption[0] && !record.pictureName[0];
}

// Among equal full titles the last with content wins: matches at 4 and 9 with text and 12 without
// give 9; if all are empty, the first. Without a full match, "Nil" can find "Nil (fleuve)", but
// there the first with content wins and empty ones are passed over. Afterwards scratchDocument
// need not hold the document returned.
int findDocumentByTitle(std::string_view text) {
  int firstMatch = -1, lastFull = -1;
  for (int i = 0; i < directoryCount; ++i) {
    if (!equalsIgnoringCase(documentDirectory[i].title, text)) continue;
    if (firstMatch < 0) firstMatch = i;
    if (loadDocumentAt(i, scratchDocument) && !documentIsEmpty(scratchDocument)) lastFull = i;
  }
  if (firstMatch >= 0) return lastFull >= 0 ? lastFull : firstMatch;
  for (int i = 0; i < directoryCount; ++i) {
    std::string_view title = documentDirectory[i].title;
    size_t paren = title.find('(');
    if (paren == std::string_view::npos || !equalsIgnoringCase(trimText(title.substr(0, paren)), text)) continue;
    if (loadDocumentAt(i, scratchDocument) && !documentIsEmpty(scratchDocument)) return i;
  }
  return -1;
}

// Number 0 means a search by name. If nothing loads, currentDocument is unchanged and the number
// returned is that of the document already there.
int32_t openDocument(std::string_view name, int32_t number) {
  if (number != 0) loadDocument(number, currentDocument);
  else loadDocumentAt(findDocumentByTitle(name), currentDocument);
  return currentDocument.number;
}

}  // namespace encyclopedia
