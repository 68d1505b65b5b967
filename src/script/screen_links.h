// What the scripts call in the screens above them: the sequence-list player, the dialogue screen
// and the encyclopedia. Each is defined by its own subsystem.
#pragma once
#include <cstdint>

namespace scene {
// Plays sequenceList (videos and fades); returns when it is done.
void playSequenceList();
// One step of the dialogue screen, and the reset of its per-conversation state.
void dialogueScreenStep();
void clearConversationState();
}  // namespace scene

namespace encyclopedia {
// Opens the encyclopedia on one document from inside the game.
void openEncyclopediaOn(uint32_t document);
}  // namespace encyclopedia
