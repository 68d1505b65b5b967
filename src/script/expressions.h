// Comparisons, condition chains and assignments, shared by location scripts and dialogues.
#pragma once
#include <string>

namespace script {

// How one language reads expressions: its error prefix ("SCRIPT : " or "DIALOGUE : "), the text
// its errors carry, and the two rules only location scripts have.
struct ExpressionRules {
  const char* prefix;
  std::string errorText;
  bool inventorySlots;  // "inventaire"K names inventory slot K
  bool timerRule;       // "TIMER=" restarts the game timer
};

constexpr size_t kTokenCapacity = 128;
// A statement token: characters above 32 other than = ! < > + - * /, cut to 127 characters.
// Returns the length of the whole run.
size_t readToken(const char* p, char (&out)[kTokenCapacity]);

// Stops the game with prefix + message and the rules' error text.
[[noreturn]] void expressionError(const ExpressionRules& rules, const char* at, const char* message);

// FIRST SIGN SECOND at p, unsigned; p moves past SECOND.
bool evaluateComparison(const char*& p, const ExpressionRules& rules);
// TARGET OPERATOR VALUE at p; p moves past VALUE.
void runAssignment(const char*& p, const ExpressionRules& rules);

// What the expressions did since the interpreter last cleared it: a loop that reads TIMER (or
// changes nothing) waits on the clock, a loop that stores values counts.
struct ExpressionActivity {
  bool readTimer = false;
  bool stored = false;
};
extern ExpressionActivity expressionActivity;

// Conditions joined by " and ", every one evaluated; p ends at the command after them.
using ConditionReader = bool (*)(const char*& p, const ExpressionRules& rules);
bool evaluateConditions(const char*& p, const ExpressionRules& rules, ConditionReader read);

}  // namespace script
