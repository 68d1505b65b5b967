// The scene controller's state and the request variables through which other subsystems ask it for
// a change of screen or place.
#pragma once
#include <cstdint>

namespace scene {

enum SceneStateValue : int32_t {
  TitleStart = 0,
  TitleMenu = 100,
  NewGameLoad = 108,
  PlaceChange = 109,
  MapLoad = 110,
  Transition = 111,
  InPlace = 112,
};

extern int32_t sceneState;
extern char targetPlace[72];
extern char currentPlace[64];
extern char previousPlace[64];
extern int32_t menuScreen;
extern int32_t encyclopediaOpen;
extern int32_t senetActive;
extern int32_t dialogueState;
extern int32_t interfaceMode;
extern int32_t skipOutgoingRender;
extern int32_t placeIsPanorama;
extern int32_t previousPlaceWasPanorama;
extern uint8_t* placeMemory;
extern uint8_t* interfaceSprite;
extern uint32_t interfaceSpriteSize;  // bytes of the interface sprite file
extern int32_t hourglassFrame;
extern char sequenceList[4][32];
// Set for the length of a fade from or to black (the view step then shows toScreen).
extern int32_t fadeInRunning;
extern int32_t fadeOutRunning;
// The dialogue screen's current picture (640 x 480), or null before its first one.
extern uint16_t* dialoguePicture;

// Back to the values before the first tick.
void resetSceneState();

}  // namespace scene
