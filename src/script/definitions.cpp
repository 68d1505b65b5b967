// The game tables: storage, sorted insertion, the binary search and the lookups by name.
#include "script/definitions.h"

#include <cstring>

#include "core/fatal.h"
#include "panorama/stopwatch.h"
#include "script/text_scan.h"

namespace script {

// Stores the game tables and finds their entries by name. Objects, variables and characters are
// looked up with an upper-cased copy of the token and a binary search over the table's full
// capacity, so names must be upper case and sorted, with the empty entries behind them. Messages
// are compared one by one instead. A failed lookup passes kNotFound up to the caller, except in
// engineVariable and engineObject, which stop the game.
GameObject objects[kObjectCapacity];
Variable variables[kVariableCapacity];
Character characters[kCharacterCapacity];
Message messages[kMessageCapacity];
int objectCount = 0, variableCount = 0, characterCount = 0, messageCount = 0;
uint32_t inventory[kInventorySlots];

namespace {

uint32_t timerStart = 0;

// The upper-cased copy of the token at p; false for an empty token or one above 255 characters.
bool lookupKey(const char* p, char (&key)[256]) {
  size_t n = copyToken(p, key, sizeof key);
  // Key has room for 255 characters and the closing zero, so a longer token is refused rather than
  // matched by its beginning.
  if (n == 0 || n > 255) return false;
  upperCase(key);
  return true;
}

// The search over n entries as the game does it; an empty entry ranks after every name.
template <class Entry>
uint32_t binarySearch(const Entry* table, int n, const char* key) {
  int low = 0, high = n - 1, middle = n / 2;
  for (;;) {
    const char* name = table[middle].name;
    // Ranking empty entries last steers the search back to the filled part. With A, C, E in a
    // table of 8, key C tries entry 4 (empty), then 2 (E), then 1, which matches.
    int order = name[0] == 0 ? 1 : std::strcmp(name, key);
    if (order == 0) return static_cast<uint32_t>(middle);
    if (low == high) return kNotFound;
    if (order < 0) {
      low = middle;
      middle = (low + high) / 2;
      // Low keeps the entry just compared, so a middle that falls on it again would repeat the
      // same comparison forever.
      if (middle == low) return kNotFound;
    } else {
      high = middle;
      middle = (low + high) / 2;
      if (middle == high) return kNotFound;
    }
  }
}

uint32_t findObject(const char* key) {
  // Entry 0 stands outside the sorted part, so MAIN is tested by itself. The search starts at
  // entry 1, and its result is moved up by one: 4 there is object 5.
  if (std::strcmp(key, "MAIN") == 0 && objects[0].name[0]) return 0;
  uint32_t i = binarySearch(objects + 1, kObjectCapacity - 1, key);
  return i == kNotFound ? kNotFound : i + 1;
}

}  // namespace

uint32_t valueOf(const char* token) {
  if (*token >= '0' && *token <= '9') {
    uint32_t v = 0;
    for (; *token >= '0' && *token <= '9'; ++token) v = v * 10 + static_cast<uint32_t>(*token - '0');
    return v;
  }
  uint32_t v = objectValue(token);
  // Objects come before variables and variables before characters, so a name in two tables gives
  // the value from the earlier one.
  if (v == kNotFound) v = variableValue(token);
  if (v == kNotFound) v = characterValue(token);
  return v;
}

uint32_t objectNumber(const char* name) {
  char key[256];
  return lookupKey(name, key) ? findObject(key) : kNotFound;
}

uint32_t variableIndex(const char* name) {
  char key[256];
  return lookupKey(name, key) ? binarySearch(variables, kVariableCapacity, key) : kNotFound;
}

uint32_t characterIndex(const char* name) {
  char key[256];
  return lookupKey(name, key) ? binarySearch(characters, kCharacterCapacity, key) : kNotFound;
}

uint32_t objectValue(const char* name) {
  uint32_t i = objectNumber(name);
  return i == kNotFound ? kNotFound : objects[i].value;
}

uint32_t variableValue(const char* name) {
  uint32_t i = variableIndex(name);
  return i == kNotFound ? kNotFound : variables[i].value;
}

uint32_t characterValue(const char* name) {
  uint32_t i = characterIndex(name);
  return i == kNotFound ? kNotFound : characters[i].value;
}

const char* messageText(const char* name) {
  if (name[0] == 0) return "";
  // Any other word comes back as the caller's own pointer, valid only as long as the caller's
  // text.
  if (std::strncmp(name, "MSG", 3) != 0) return name;
  for (int i = 0; i < messageCount; ++i)
    if (std::strcmp(messages[i].name, name) == 0) return messages[i].text;
  return "Message INCONNU";
}

const char* messageByIndex(int index) {
  return (index >= 0 && index < messageCount && messages[index].text) ? messages[index].text : "";
}

uint32_t& engineVariable(const char* name) {
  uint32_t i = variableIndex(name);
  // The return below relies on fatalError not returning, since kNotFound as an index lies far
  // outside the table.
  if (i == kNotFound) core::fatalError("Erreur variable non declaree", name);
  return variables[i].value;
}

uint32_t& engineObject(const char* name) {
  uint32_t i = objectNumber(name);
  if (i == kNotFound) core::fatalError("Erreur objet non declare", name);
  return objects[i].value;
}

void timerRefresh() {
  uint32_t elapsed = panorama::stopwatchElapsed(1) - timerStart;
  // If stopwatch 1 was restarted after timerReset, the unsigned difference wraps: 100 - 500 gives
  // 4294966896, which is above 2^27 and so becomes 0.
  engineVariable("TIMER") = elapsed >= (1u << 27) ? 0 : elapsed;
}

void timerReset() {
  timerStart = panorama::stopwatchElapsed(1);
  engineVariable("TIMER") = 0;
}

void resetDefinitions() {
  std::memset(objects, 0, sizeof objects);
  std::memset(variables, 0, sizeof variables);
  std::memset(characters, 0, sizeof characters);
  // Only the pointers to the message texts are cleared; the text they point into is left alone.
  std::memset(messages, 0, sizeof messages);
  std::memset(inventory, 0, sizeof inventory);
  objectCount = variableCount = characterCount = messageCount = 0;
  timerStart = 0;
}

}  // namespace script
