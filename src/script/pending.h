// Entry points and state of subsystems that the scripts drive but that are not in the engine yet;
// each is named as the subsystem will name it and is replaced by the real one when it lands.
#pragma once
#include <cstdint>

namespace pending {

// Panorama view: the camera, flat places, the inverse projection and the redraws.
extern int32_t flatPicture;
extern float yaw, pitch;
void screenToPanorama(int32_t x, int32_t y, int32_t& column, int32_t& row);
void redecodePanorama();
void renderView(uint16_t* destination);

// Scene controller, dialogue screen and encyclopedia.
void playSequenceList();
void runDialogueScreenStep();
void clearConversationState();
void openEncyclopediaOn(uint32_t document);

}  // namespace pending
