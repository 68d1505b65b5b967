// The expression forms of location scripts and dialogues over the game tables.
#include "script/expressions.h"

#include <cstring>

#include "script/definitions.h"
#include "script/text_scan.h"

namespace script {

// Evaluates comparisons and assignments directly on the game tables, advancing the caller's
// position as it reads. A first operand is resolved to the address of its value, so tests and
// stores share the same lookup, while the second may be whatever valueOf resolves.
// evaluateConditions chains conditions through a reader supplied by the caller, which lets scripts
// add forms of their own. The activity flags collect TIMER reads and stores until the interpreter
// clears them.
ExpressionActivity expressionActivity;

namespace {

// Compares table positions instead of spellings. The kNotFound test keeps an unknown name from
// equalling a missing TIMER.
bool isTimer(const char* token) {
  uint32_t i = variableIndex(token);
  return i != kNotFound && i == variableIndex("TIMER");
}

// The test on c is needed because strchr also finds the terminating zero.
bool isOperatorChar(char c) { return c && std::strchr("=!<>+-*/", c) != nullptr; }

// The value a name stands for, read as a variable, else an object, else a character.
uint32_t* namedValue(const char* token) {
  if (valueOf(token) == kNotFound) return nullptr;
  uint32_t i = variableIndex(token);
  if (i != kNotFound) return &variables[i].value;
  i = objectNumber(token);
  if (i != kNotFound) return &objects[i].value;
  i = characterIndex(token);
  if (i != kNotFound) return &characters[i].value;
  return nullptr;
}

// "inventaire"K: the slot, or nullptr for a slot past the last one.
uint32_t* inventorySlot(const char* token) {
  // Digits start after the ten letters of "inventaire": "inventaire3" gives slot 3, and no digits
  // give slot 0.
  uint32_t k = 0;
  for (const char* d = token + 10; *d >= '0' && *d <= '9'; ++d) k = k * 10 + static_cast<uint32_t>(*d - '0');
  return k < kInventorySlots ? &inventory[k] : nullptr;
}

bool isInventoryName(const char* token, const ExpressionRules& rules) {
  return rules.inventorySlots && std::strncmp(token, "inventaire", 10) == 0;
}

uint32_t secondOperand(const char*& p, const ExpressionRules& rules) {
  char token[kTokenCapacity];
  const char* at = p;
  p += readToken(p, token);
  uint32_t v = valueOf(token);
  if (v == kNotFound) expressionError(rules, at, "2eme Variable inconnue");
  if (isTimer(token)) expressionActivity.readTimer = true;
  return v;
}

}  // namespace

// The returned length may exceed what out holds, so callers move past the whole token even when
// its copy was cut.
size_t readToken(const char* p, char (&out)[kTokenCapacity]) {
  size_t n = 0;
  while (isTokenChar(p[n]) && !isOperatorChar(p[n])) ++n;
  copyCut(out, sizeof out, p, n);
  return n;
}

void expressionError(const ExpressionRules& rules, const char* at, const char* message) {
  failAt(at, std::string(rules.prefix) + message, rules.errorText);
}

bool evaluateComparison(const char*& p, const ExpressionRules& rules) {
  char token[kTokenCapacity];
  const char* at = p;
  p += readToken(p, token);
  const uint32_t* first = isInventoryName(token, rules) ? inventorySlot(token) : namedValue(token);
  if (!first) expressionError(rules, at, "1ere Variable inconnue");
  if (isTimer(token)) expressionActivity.readTimer = true;
  enum { Equal, LessEqual, Different, Less, GreaterEqual, Greater } sign;
  // Two-character signs are tested before the single "<" and ">", which would otherwise match
  // their first half. No blank may stand before the sign.
  if (p[0] == '=') {
    sign = Equal, p += 1;
  } else if (p[0] == '<' && p[1] == '=') {
    sign = LessEqual, p += 2;
  } else if (p[0] == '<' && p[1] == '>') {
    sign = Different, p += 2;
  } else if (p[0] == '<') {
    sign = Less, p += 1;
  } else if (p[0] == '>' && p[1] == '=') {
    sign = GreaterEqual, p += 2;
  } else if (p[0] == '>') {
    sign = Greater, p += 1;
  } else if (p[0] == '!' && p[1] == '=') {
    sign = Different, p += 2;
  } else {
    expressionError(rules, p, "Signe de Test inconnu");
  }
  // Values are unsigned, so a result of 0 - 1 compares as 4294967295, above 5.
  uint32_t a = *first, b = secondOperand(p, rules);
  switch (sign) {
    case Equal: return a == b;
    case LessEqual: return a <= b;
    case Different: return a != b;
    case Less: return a < b;
    case GreaterEqual: return a >= b;
    case Greater: return a > b;
  }
  return false;
}

void runAssignment(const char*& p, const ExpressionRules& rules) {
  char token[kTokenCapacity];
  const char* at = p;
  p += readToken(p, token);
  bool slot = isInventoryName(token, rules);
  uint32_t* target = slot ? inventorySlot(token) : namedValue(token);
  if (!target) expressionError(rules, at, "1ere Variable inconnue");
  bool timer = rules.timerRule && !slot && isTimer(token);
  char op = p[0];
  if (op == '=') {
    p += 1;
  } else if ((op == '+' || op == '-' || op == '*' || op == '/') && p[1] == '=') {
    p += 2;
  } else {
    expressionError(rules, p, "Operateur inconnu");
  }
  uint32_t value = secondOperand(p, rules);
  // A slot's old content counts as 0, so "inventaire2+=5" stores 5 whatever the slot held.
  uint32_t old = slot ? 0 : *target;
  expressionActivity.stored = true;
  switch (op) {
    case '=':
      // A plain "=" restarts the timer; the compound operators leave it running.
      if (timer) timerReset();
      *target = value;
      break;
    case '+': *target = old + value; break;
    case '-': *target = old - value; break;
    case '*': *target = old * value; break;
    default:
      if (value == 0) expressionError(rules, at, "Division par ZERO");
      *target = old / value;
      break;
  }
}

bool evaluateConditions(const char*& p, const ExpressionRules& rules, ConditionReader read) {
  int conditions = 0, held = 0;
  for (;;) {
    // There is no early exit: reading a condition is what moves p to the next one, and the reader
    // may have effects of its own.
    held += read(p, rules) ? 1 : 0;
    ++conditions;
    if (*p == 0) break;
    // Skips the separator. In "A=1 and B=2 goto x" the second round leaves p on "goto", where the
    // chain ends.
    ++p;
    if (std::strncmp(p, "and", 3) != 0) break;
    p += 3;
    if (*p) ++p;
  }
  return held == conditions;
}

}  // namespace script
