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
void redrawPlaceSprites(int32_t refresh);

// Sprite drawing state and the run-length sprite draw.
extern int32_t rowWidth, drawMode, spriteX, spriteY;
extern uint32_t spriteFrame;
void setClip(int32_t top, int32_t left, int32_t height, int32_t width);
void drawRleSprite(const uint8_t* spriteFile);

// Fades and the present step.
uint32_t fadeInStep(const uint16_t* source, uint16_t* destination, int32_t rows, int32_t columns);
uint32_t fadeOutStep(const uint16_t* source, uint16_t* destination, int32_t rows, int32_t columns);
void presentFrame(const uint16_t* buffer);

// Scene controller, dialogue screen and encyclopedia.
void playSequenceList();
void runDialogueScreenStep();
void clearConversationState();
void openEncyclopediaOn(uint32_t document);

// Music and sound effects.
void playMusic(const char* name);
void stopMusic();
void playSoundFile(const char* name);

}  // namespace pending
