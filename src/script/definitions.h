// The game tables of the definitions file: objects, variables, characters, messages, the
// inventory, their lookups by name and index, the loader and the game timer.
#pragma once
#include <cstddef>
#include <cstdint>

namespace script {

constexpr uint32_t kNotFound = 0x7F7F7F7F;
constexpr int kObjectCapacity = 60;
constexpr int kVariableCapacity = 350;
constexpr int kCharacterCapacity = 50;
constexpr int kMessageCapacity = 550;
constexpr int kInventorySlots = 57;

struct GameObject {
  char name[32];
  char description[40];
  uint32_t value;
};
struct Variable {
  char name[48];
  uint32_t value;
};
struct Character {
  char name[32];
  char description[48];
  uint32_t value;
};
struct Message {
  char name[32];
  const char* text;  // into the loaded file text
};

extern GameObject objects[kObjectCapacity];
extern Variable variables[kVariableCapacity];
extern Character characters[kCharacterCapacity];
extern Message messages[kMessageCapacity];
extern int objectCount, variableCount, characterCount, messageCount;
extern uint32_t inventory[kInventorySlots];

// value_of: leading decimal digits, else the value of the object, variable or character of that
// name (the token ends at the first character of 32 or below), else kNotFound.
uint32_t valueOf(const char* token);
uint32_t objectValue(const char* name);
uint32_t variableValue(const char* name);
uint32_t characterValue(const char* name);
uint32_t objectNumber(const char* name);    // object_number
uint32_t variableIndex(const char* name);   // variable_index
uint32_t characterIndex(const char* name);  // character_index
// message_text: the text of a "MSG..." name, the name itself for any other word, "" for an empty
// name and "Message INCONNU" for an undeclared "MSG..." name.
const char* messageText(const char* name);
// Message N in declaration order ("" past the last one).
const char* messageByIndex(int index);

// The value of one of the names the engine itself looks up; a file that does not declare it
// stops the game with a diagnostic naming it.
uint32_t& engineVariable(const char* name);
uint32_t& engineObject(const char* name);

// Parses a definitions text in place (it must be followed by a zero); messages point into it.
void loadDefinitionsText(char* text, uint32_t size);
// Reads the records from `from` on into the tables as they stand, without emptying them first;
// a checker resumes with it past a faulty record.
void readDefinitionsFrom(char* text, uint32_t size, const char* from);
// Reads ref\FR\Zorvat.def into the work arena at arenaTop and parses it.
void loadDefinitions();

// TIMER = hundredths on stopwatch 1 since the last timerReset (0 from 2^27 on).
void timerRefresh();
void timerReset();

// Empty tables, inventory and timer.
void resetDefinitions();

}  // namespace script
