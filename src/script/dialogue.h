// Dialogue scripts: the dialogue file, the step that reads one block, reply lists and the table of
// character animations.
#pragma once
#include <cstdint>

namespace script {

constexpr int kMaxChoices = 8;

extern char conversationName[72];
extern char dialogueSpeaker[32];
extern char dialogueLine[1024];
extern char dialogueAnimation[32];
extern char dialogueShowText[592];
extern int32_t choiceCount;
extern char choiceLabels[kMaxChoices][32];
extern char choiceTexts[kMaxChoices][1024];
extern char choiceAnimations[kMaxChoices][32];

// The dialogue text (zero-terminated) that the steps read.
void setDialogueText(const char* text);
// Reads ref\FR\Level.txt into the work arena at arenaTop.
void loadDialogueFile();

// The first label line "label:" of the dialogue text, or nullptr.
const char* findDialogueLabel(const char* label);
// Runs the block labelled name; 1 when it ended with "end", else 0.
int dialogueStep(const char* name);
// The animation name of the character who speaks a label ("NULL" for none), nullptr when the
// label's first three letters are not in the table.
const char* characterAnimation(const char* label);
// Sets up the conversation of the zone in zoneRecord (its first field after the second "-").
void startConversationFromZone();

void resetDialogue();

}  // namespace script
