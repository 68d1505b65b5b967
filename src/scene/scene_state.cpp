// Scene controller state and request variables.
#include "scene/scene_state.h"

#include <cstring>

namespace scene {

// Holds the variables through which the scene code shares its state: the number sceneTick switches
// on, the place names, and the flags and pointers of the screens. They are plain globals that
// other files read and write directly. resetSceneState repeats the initial values by hand, so a
// new variable needs a line there too.
int32_t sceneState = TitleStart;
char targetPlace[72];
char currentPlace[64];
char previousPlace[64];
int32_t menuScreen = 0;
int32_t encyclopediaOpen = 0;
int32_t senetActive = 0;
int32_t dialogueState = 0;
int32_t interfaceMode = 0;
int32_t skipOutgoingRender = 0;
int32_t placeIsPanorama = 0;
int32_t previousPlaceWasPanorama = 0;
uint8_t* placeMemory = nullptr;
uint8_t* interfaceSprite = nullptr;
uint32_t interfaceSpriteSize = 0;
int32_t hourglassFrame = 0;
char sequenceList[4][32];
int32_t fadeInRunning = 0;
int32_t fadeOutRunning = 0;
uint16_t* dialoguePicture = nullptr;

void resetSceneState() {
  sceneState = TitleStart;
  std::memset(targetPlace, 0, sizeof targetPlace);
  std::memset(currentPlace, 0, sizeof currentPlace);
  std::memset(previousPlace, 0, sizeof previousPlace);
  menuScreen = encyclopediaOpen = senetActive = dialogueState = interfaceMode = 0;
  skipOutgoingRender = placeIsPanorama = previousPlaceWasPanorama = 0;
  // The pointers are only dropped here and nothing is freed; titleStart points placeMemory at the
  // arena again.
  placeMemory = interfaceSprite = nullptr;
  interfaceSpriteSize = 0;
  hourglassFrame = 0;
  std::memset(sequenceList, 0, sizeof sequenceList);
  fadeInRunning = fadeOutRunning = 0;
  dialoguePicture = nullptr;
}

}  // namespace scene
