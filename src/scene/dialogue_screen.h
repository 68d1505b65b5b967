// The dialogue screen: the talking character, its voice, subtitles and the replies.
#pragma once

namespace scene {

// One step of the dialogue screen while dialogueState is non-zero.
void dialogueScreenStep();
// Forgets the state of the conversation before a new one starts.
void clearConversationState();

}  // namespace scene
