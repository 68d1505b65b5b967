// The dialogue step: label search, spoken line, statements, reply lists and animations.
#include "script/dialogue.h"

#include <cstring>
#include <string>

#include "scene/scene_state.h"
#include "scene/zones.h"
#include "script/expressions.h"
#include "script/screen_links.h"
#include "script/text_scan.h"

namespace script {

// Runs a conversation one block at a time over a zero-terminated text and leaves the results in
// the globals below. dialogueStep finds the block's label, takes the speaker, the spoken line and
// the animation, then executes statements until a goto or an end. A goto either names the next
// block or goes through readReplies, which gathers labels, texts and animations for a choice.
// setDialogueText must supply the text before the first step, and startConversationFromZone
// derives the first label from the current zone record.
char conversationName[72];
char dialogueSpeaker[32];
char dialogueLine[1024];
char dialogueAnimation[32];
char dialogueShowText[592];
// Stays 0 after a plain goto; the next block's label is then in choiceLabels[0].
int32_t choiceCount = 0;
char choiceLabels[kMaxChoices][32];
char choiceTexts[kMaxChoices][1024];
char choiceAnimations[kMaxChoices][32];

namespace {

// Refers to the caller's text without copying it. It is kept non-null so that the searches can
// read it unchecked.
const char* dialogueText = "";

// One row of the speaker table: the label's first letter selects the group, and its second and
// third letters the code.
struct Speaker {
  char group;
  const char* code;
  const char* animation;
};
// The same code can mean different people by group: PT is PENTAOUR under D, PTANEFER under K and
// PTAHEMEB under M. "NULL" is an ordinary string here, not a null pointer.
const Speaker kSpeakers[] = {
    {'A', "EA", "EMBAUMEU"}, {'A', "EM", "EMBAUMEU"}, {'A', "RA", "RAMOSE"},   {'D', "CA", "CABARETI"},
    {'D', "IM", "IMENAKHT"}, {'D', "MT", "MONTOUME"}, {'D', "OU", "OUVRIERE"}, {'D', "PE", "PENMENEF"},
    {'D', "PT", "PENTAOUR"}, {'D', "RA", "RAMOSE"},   {'D', "VI", "VIEUX"},    {'D', "EN", "ENFANT"},
    {'D', "OC", "COLERE"},   {'K', "RA", "RAMOSE"},   {'K', "DO", "DOYEN"},    {'K', "PR", "PRETRE"},
    {'K', "CO", "AMEROUTH"}, {'K', "HO", "HOROLOG"},  {'K', "VI", "TOH"},      {'K', "PT", "PTANEFER"},
    {'M', "RA", "RAMOSE"},   {'M', "PO", "PORTIER"},  {'M', "IN", "ESCLAV"},   {'M', "FN", "FEMME"},
    {'M', "PT", "PTAHEMEB"}, {'M', "NO", "NOBLE"},    {'M', "PA", "PANAHESY"}, {'M', "IM", "NULL"},
    {'M', "FE", "FEMME"},    {'M', "CA", "NULL"},     {'M', "CB", "NULL"},     {'M', "CC", "NULL"},
    {'M', "CD", "NULL"},     {'N', "DE", "DESSIN"},   {'N', "RA", "RAMOSE"},   {'N', "PL", "PLEUREUS"},
    {'S', "MT", "MONTOUME"}, {'S', "IM", "IMENAKHT"}, {'S', "IN", "INHERKHA"}, {'S', "RA", "RAMOSE"},
};

// Where dialogue lines end when they are copied.
bool endsCopy(char c) { return static_cast<unsigned char>(c) < 14; }
const char* copyEnd(const char* p) {
  while (!endsCopy(*p)) ++p;
  return p;
}
// Stops at the terminator as well, so at the end of the text the result points to a zero. A line
// holding just spaces does not count as empty.
const char* nextNonEmptyLine(const char* p) {
  p = copyEnd(p);
  while (*p && endsCopy(*p)) ++p;
  return p;
}

struct Step {
  const char* name;
  ExpressionRules rules;

  [[noreturn]] void fail(const char* at, const char* message, const std::string& text) const {
    failAt(at, std::string("DIALOGUE : ") + message, text);
  }
  // Copies [from, to) into a field, or stops with a diagnostic when it does not fit.
  void copyField(char* out, size_t capacity, const char* from, const char* to, const char* what) const {
    // A reversed range is taken as empty, which keeps the unsigned length below from becoming
    // huge.
    if (to < from) to = from;
    if (static_cast<size_t>(to - from) >= capacity) fail(from, what, name);
    copyCut(out, capacity, from, static_cast<size_t>(to - from));
  }
  // The line without its last character.
  void copyLineCut(char* out, size_t capacity, const char* from, const char* what) const {
    // Drops the closing mark of a line: "dra01:" gives "dra01". An empty line stays empty.
    const char* end = copyEnd(from);
    copyField(out, capacity, from, end > from ? end - 1 : end, what);
  }
};

}  // namespace

// A label counts at the start of the text or after a control character, and a colon must follow
// directly, so "dra0" does not match "dra01:". Case matters.
const char* findDialogueLabel(const char* label) {
  size_t n = std::strlen(label);
  const char* text = dialogueText;
  for (const char* q = text; *q; ++q)
    if ((q == text || static_cast<unsigned char>(q[-1]) < 32) && std::strncmp(q, label, n) == 0 && q[n] == ':')
      return q;
  return nullptr;
}

namespace {

// Gives dialogues a condition reader that knows comparisons but no zones or clicks.
bool readComparison(const char*& p, const ExpressionRules& rules) { return evaluateComparison(p, rules); }

// The replies of "goto Dra01, Dra02,Dra03" at p.
int readReplies(const Step& step, const char* p) {
  int count = 0;
  for (;;) {
    while (*p == ' ') ++p;
    const char* label = p;
    while (static_cast<unsigned char>(*p) >= '0') ++p;
    // An empty label ends the list, for instance after a trailing comma.
    if (p == label) break;
    if (count == kMaxChoices) step.fail(label, "Trop de reponses", step.name);
    step.copyField(choiceLabels[count], sizeof choiceLabels[count], label, p, "Etiquette trop longue");
    ++count;
    // The comma must touch the label: a space before it ends the list.
    if (*p != ',') break;
    ++p;
  }
  // A second pass resolves the labels once the whole list has been copied.
  for (int i = 0; i < count; ++i) {
    const char* line = findDialogueLabel(choiceLabels[i]);
    if (!line) step.fail(nullptr, "Pas de reference a un GOTO", choiceLabels[i]);
    const char* reply = nextLine(line);
    // Leaves out the reply line's first character; copyLineCut then drops its last, so "<Oui>"
    // becomes "Oui".
    const char* textStart = *reply ? reply + 1 : reply;
    step.copyLineCut(choiceTexts[i], sizeof choiceTexts[i], textStart, "Ligne trop longue");
    // Searches backwards from the line after the reply, so the nearest ".flc" before that point is
    // used, even when it stands in an earlier block.
    const char* q = nextLine(reply);
    while (q > dialogueText && std::strncmp(q, ".flc", 4) != 0) --q;
    if (std::strncmp(q, ".flc", 4) != 0) step.fail(reply, "Pas de FLC de reference", "");
    // Goes back to the start of the line with ".flc", so the whole line is copied as the
    // animation.
    const char* start = q;
    while (start > dialogueText && !endsCopy(start[-1])) --start;
    step.copyField(choiceAnimations[i], sizeof choiceAnimations[i], start, copyEnd(q), "Ligne trop longue");
  }
  return count;
}

// "goto T": one next block, or a list of replies when T's letters 2 and 3 are "ra".
int jump(const Step& step, const char* p) {
  // Passes over "goto ". The code RA belongs to RAMOSE in every group of kSpeakers, so his lines
  // are the ones offered as replies: "Dra01" opens a list, "Dim02" is a plain jump.
  const char* target = skipChars(p, 5);
  if (target[0] && target[1] == 'r' && target[2] == 'a') {
    choiceCount = readReplies(step, target);
  } else {
    step.copyField(choiceLabels[0], sizeof choiceLabels[0], target, copyEnd(target), "Etiquette trop longue");
    choiceCount = 0;
  }
  return 0;
}

}  // namespace

void setDialogueText(const char* text) { dialogueText = text ? text : ""; }

const char* characterAnimation(const char* label) {
  // The zeros left by a label shorter than three letters match no table row, so such a label gives
  // nullptr.
  char key[4] = {0, 0, 0, 0};
  for (int i = 0; i < 3 && label[i]; ++i) key[i] = label[i];
  upperCase(key);
  for (const Speaker& s : kSpeakers)
    if (s.group == key[0] && s.code[0] == key[1] && s.code[1] == key[2]) return s.animation;
  return nullptr;
}

int dialogueStep(const char* name) {
  Step step{name, {"DIALOGUE : ", name, false, false}};
  dialogueShowText[0] = 0;
  choiceCount = 0;
  const char* p = findDialogueLabel(name);
  if (!p) step.fail(nullptr, "Reference inconnue", name);
  step.copyLineCut(dialogueSpeaker, sizeof dialogueSpeaker, p, "Etiquette trop longue");
  p = nextNonEmptyLine(p);
  if (*p != '<') step.fail(p, "Il n'y a pas de <> en debut", name);
  step.copyLineCut(dialogueLine, sizeof dialogueLine, p + 1, "Ligne trop longue");
  p = nextNonEmptyLine(p);
  const char* animation = characterAnimation(name);
  if (!animation) {
    char label[256];
    copyCut(label, sizeof label, name, std::strlen(name));
    upperCase(label);
    step.fail(nullptr, "Pas de FLC de reference", label);
  }
  std::string full = std::string(scene::currentPlace) + "\\" + animation;
  // Cuts at the first dot; without one, find returns npos and the whole string stays.
  full = full.substr(0, full.find('.'));
  copyCut(dialogueAnimation, sizeof dialogueAnimation, full.data(), full.size());

  for (;;) {
    if (std::strncmp(p, "goto", 4) == 0) return jump(step, p);
    if (std::strncmp(p, "end", 3) == 0) {
      choiceCount = 0;
      return 1;
    }
    if (std::strncmp(p, "if", 2) == 0) {
      const char* q = skipChars(p, 3);
      // Moves q past the conditions even when they fail, but a failed line is then skipped whole.
      if (!evaluateConditions(q, step.rules, readComparison)) {
        p = nextLine(p);
        continue;
      }
      if (std::strncmp(q, "goto", 4) == 0) return jump(step, q);
      if (std::strncmp(q, "end", 3) == 0) return 1;
      if (std::strncmp(q, "let", 3) == 0) {
        q = skipChars(q, 4);
        runAssignment(q, step.rules);
      } else if (std::strncmp(q, "show", 4) == 0) {
        step.copyLineCut(dialogueShowText, sizeof dialogueShowText, skipChars(q, 5), "Ligne trop longue");
      } else {
        step.fail(q, "Commande inconnue en fin de IF", name);
      }
      p = nextLine(p);
      continue;
    }
    if (std::strncmp(p, "let", 3) == 0) {
      const char* q = skipChars(p, 4);
      runAssignment(q, step.rules);
      p = nextLine(p);
      continue;
    }
    if (std::strncmp(p, "show", 4) == 0) {
      step.copyLineCut(dialogueShowText, sizeof dialogueShowText, skipChars(p, 5), "Ligne trop longue");
      p = nextNonEmptyLine(p);
      continue;
    }
    // Also reached at the end of the text, so a block has to finish with a goto or an end.
    step.fail(p, "Commande inconnue", name);
  }
}

void startConversationFromZone() {
  const char* field = scene::zoneRecord.firstField;
  const char* dash = std::strchr(field, '-');
  // The label follows the second dash: "a-b-Dra01" gives "Dra01", lowered to "dra01" below because
  // the label search is case-sensitive.
  if (dash) dash = std::strchr(dash + 1, '-');
  if (!dash) failAt(nullptr, "DIALOGUE : Reference inconnue", field);
  copyCut(conversationName, sizeof conversationName, dash + 1, std::strlen(dash + 1));
  for (char* c = conversationName; *c; ++c)
    if (*c >= 'A' && *c <= 'Z') *c = static_cast<char>(*c - 'A' + 'a');
  scene::dialogueState = 1;
  scene::clearConversationState();
}

void resetDialogue() {
  // With an empty text each label search fails, so setDialogueText must be called again before the
  // next step.
  dialogueText = "";
  conversationName[0] = dialogueSpeaker[0] = dialogueLine[0] = dialogueAnimation[0] = dialogueShowText[0] = 0;
  choiceCount = 0;
  std::memset(choiceLabels, 0, sizeof choiceLabels);
  std::memset(choiceTexts, 0, sizeof choiceTexts);
  std::memset(choiceAnimations, 0, sizeof choiceAnimations);
}

}  // namespace script
