// Entry points and state of subsystems that the scripts drive but that are not in the engine yet;
// each is named as the subsystem will name it and is replaced by the real one when it lands.
#pragma once
#include <cstdint>

namespace pending {

// Scene controller, dialogue screen and encyclopedia.
void playSequenceList();
void runDialogueScreenStep();
void clearConversationState();
void openEncyclopediaOn(uint32_t document);

}  // namespace pending
