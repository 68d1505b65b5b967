// The definitions file reader: the keyword scan and the four record kinds with their errors.
#include <cstring>

#include "script/definitions.h"
#include "script/text_scan.h"

namespace script {

namespace {

// One record being read: the text, the record's line (for the error text) and the position.
struct Record {
  // The whole text, handed to lineAround so that an error can quote the record's line.
  const char* text;
  // Where the keyword was found. Errors point here however far p has moved on.
  const char* start;
  const char* p;

  [[noreturn]] void fail(const char* caption) const { failAt(start, caption, lineAround(text, start)); }
  void skipBlanks() {
    while (isBlank(*p)) ++p;
  }
  bool atLineEnd() const { return isLineEnd(*p); }
  // The NAME field: present, shorter than capacity, not already a value; upper-cased into out,
  // which the caller stores once the value is known (so that the table stays ordered for it).
  void readName(char* out, size_t capacity, const char* missing, const char* tooLong, const char* used) {
    skipBlanks();
    if (atLineEnd()) fail(missing);
    char token[256];
    size_t n = copyToken(p, token, sizeof token);
    // This test must come before the memcpy, which moves n + 1 bytes including the terminator: a
    // name may have at most capacity - 1 characters.
    if (n >= capacity) fail(tooLong);
    if (valueOf(token) != kNotFound) fail(used);
    std::memcpy(out, token, n + 1);
    upperCase(out);
    p += n;
  }
  // The VALUE field, resolved with value_of.
  uint32_t readValue(const char* missing, const char* unknown) {
    skipBlanks();
    if (atLineEnd()) fail(missing);
    char token[256];
    size_t n = copyToken(p, token, sizeof token);
    // The buffer holds 255 characters and a terminator, so a longer run counts as unknown instead
    // of being looked up by a cut copy.
    uint32_t v = n > 255 ? kNotFound : valueOf(token);
    if (v == kNotFound) fail(unknown);
    p += n;
    return v;
  }
  // The quoted DESCRIPTION; the caller has checked the opening quote.
  void readDescription(char* out, size_t capacity, const char* tooLong) {
    // Steps over the opening quote, so d - p is the description's length. The unsigned comparison
    // keeps bytes above 127, such as accented letters, from ending it.
    const char* d = ++p;
    while (static_cast<unsigned char>(*d) >= 32 && *d != '"') ++d;
    if (*d != '"' || static_cast<size_t>(d - p) >= capacity) fail(tooLong);
    copyCut(out, capacity, p, d - p);
  }
};

// Expects the new entry at table[count], with the entries before it in strcmp order. With A, C and
// a new B at index 2, i stops at 1, C moves up to index 2 and B takes index 1.
template <class Entry>
void sortedInsert(Entry* table, int count) {
  if (table[0].name[0] == 0) return;
  // Copied out first because the memmove overwrites table[count].
  Entry added = table[count];
  int i = 0;
  while (i < count && std::strcmp(table[i].name, added.name) < 0) ++i;
  if (i == count || std::strcmp(table[i].name, added.name) == 0) return;
  std::memmove(table + i + 1, table + i, sizeof(Entry) * (count - i));
  table[i] = added;
}

// The captions of a record kind with a quoted description (objects and characters).
struct DescribedCaptions {
  // The captions are filled by position in readObject and readCharacter, so a change of order here
  // must be made in both lists.
  const char *missingName, *nameTooLong, *valueMissing, *valueUnknown, *lineEndsAfterValue, *notQuoted,
      *descriptionTooLong, *tableFull;
};

template <class Entry>
void readDescribed(Record& r, Entry* table, int& count, int capacity, bool sorted, const DescribedCaptions& c) {
  // The record is built aside and reaches the table once its fields have all been read.
  Entry e{};
  r.readName(e.name, sizeof e.name, c.missingName, c.nameTooLong, "Erreur nom deja utilise");
  e.value = r.readValue(c.valueMissing, c.valueUnknown);
  if (r.atLineEnd()) r.fail(c.lineEndsAfterValue);
  r.skipBlanks();
  if (*r.p != '"') r.fail(c.notQuoted);
  r.readDescription(e.description, sizeof e.description, c.descriptionTooLong);
  table[count] = e;
  // Must run before the increment, while count is still the new entry's index.
  if (sorted) sortedInsert(table, count);
  // Filling the last slot is already an error, so an accepted table holds at most capacity - 1
  // records and table[count] stays a valid slot for the next one.
  if (++count == capacity) failAt(r.start, c.tableFull, "");
}

// Objects are not sorted, so an object's index follows its place in the file.
void readObject(Record& r) {
  static const DescribedCaptions captions{
      "Erreur dans la definition d'objet",  "Erreur nom de l'objet trop long",
      "Erreur dans la valeur d'objet",      "Erreur dans la valeur de l'objet",
      "Erreur dans la description d'objet", "Erreur dans la description d'objet",
      "Erreur nom de description d'objet trop long", "Erreur MAXI_OBJET depasse"};
  readDescribed(r, objects, objectCount, kObjectCapacity, false, captions);
}

void readCharacter(Record& r) {
  static const DescribedCaptions captions{
      "Erreur dans la definition du personnage",  "Erreur nom du personnage trop long",
      "Erreur dans la valeur du personnage",      "Erreur dans la valeur du personnage",
      "Erreur dans la description du personnage", "Erreur dans la description de personnage",
      "Erreur nom de description de personnage trop long", "Erreur MAXI_PERSONNAGE depasse"};
  readDescribed(r, characters, characterCount, kCharacterCapacity, true, captions);
}

void readVariable(Record& r) {
  Variable v{};
  r.readName(v.name, sizeof v.name, "Erreur dans la definition de la variable",
             "Erreur nom de la variable trop long", "Erreur nom d\xE9ja utilis\xE9");
  v.value = r.readValue("Erreur dans la valeur de la variable", "Erreur dans la valeur de la variable");
  variables[variableCount] = v;
  sortedInsert(variables, variableCount);
  if (++variableCount == kVariableCapacity) failAt(r.start, "Erreur MAXI_VARIABLE depasse", "");
}

// Messages keep a pointer to their text and cut it in place at its end.
void readMessage(Record& r) {
  Message& m = messages[messageCount];
  r.skipBlanks();
  if (r.atLineEnd()) r.fail("Erreur dans la definition du message");
  m.name[0] = 0;
  // The name is optional: a first token that does not begin with "MSG" already belongs to the
  // text, and the message keeps an empty name.
  if (std::strncmp(r.p, "MSG", 3) == 0) {
    r.p += copyToken(r.p, m.name, sizeof m.name);
    r.skipBlanks();
  }
  char* text = const_cast<char*>(r.p);
  // Points into the loaded text, so that buffer must stay in memory as long as the messages are
  // used.
  m.text = text;
  if (++messageCount == kMessageCapacity) failAt(r.start, "Erreur MAXI_MESSAGE depasse", "");
  char* end = text;
  for (;;) {
    if (static_cast<unsigned char>(*end) < 32) break;
    // A single slash ends the message, while a double one is kept and stepped over as a pair:
    // "a//b/c" is cut to "a//b".
    if (*end == '/') {
      if (end[1] != '/') break;
      end += 2;
      continue;
    }
    ++end;
  }
  *end = 0;
}

}  // namespace

void loadDefinitionsText(char* text, uint32_t size) {
  std::memset(inventory, 0, sizeof inventory);
  // The counts and first names are cleared before reading, since the readers append at the counts
  // and sortedInsert tests the first name.
  objectCount = variableCount = characterCount = messageCount = 0;
  for (auto& o : objects) o.name[0] = 0;
  for (auto& v : variables) v.name[0] = 0;
  for (auto& c : characters) c.name[0] = 0;
  readDefinitionsFrom(text, size, text);
}

// Adds to the tables as they stand, beginning at from; text remains the base for error lines.
void readDefinitionsFrom(char* text, uint32_t size, const char* from) {
  const char* end = text + size;
  const char* p = from;
  while (p < end) {
    struct Keyword {
      const char* word;
      size_t length;
      void (*read)(Record&);
    };
    static const Keyword keywords[] = {
        {"objet", 5, readObject},
        {"variable", 8, readVariable},
        {"personnage", 10, readCharacter},
        {"message", 7, readMessage},
    };
    const Keyword* hit = nullptr;
    // Tested at each position the scan reaches, so a keyword also counts in the middle of a line.
    for (const Keyword& k : keywords)
      if (std::strncmp(p, k.word, k.length) == 0) {
        hit = &k;
        break;
      }
    if (!hit) {
      ++p;
      continue;
    }
    // Found before the record is read, because readMessage may overwrite the line's end with a
    // zero.
    const char* next = nextLine(p);
    Record r{text, p, p + hit->length};
    hit->read(r);
    // Skips the rest of the record's line, so the word "objet" inside a description does not start
    // another record.
    p = next;
  }
}

}  // namespace script
