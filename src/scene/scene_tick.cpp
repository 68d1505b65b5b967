// sceneTick: the branch of the current state, the common tail, and the restarts within a frame.
#include "scene/scene_tick.h"

#include "core/input.h"
#include "platform/virtual_keys.h"
#include "scene/interaction.h"
#include "scene/interface.h"
#include "scene/navigation.h"
#include "scene/scene_state.h"
#include "scene/scene_trace.h"
#include "scene/zones.h"

namespace scene {

namespace {

// A change out of play restarts the tick so that the new state's first frame is drawn at once.
// A few restarts cover the longest chain (a conversation that ends, then a place change); more
// would mean a frame that never ends.
constexpr int kMaxRestarts = 4;

TickEnd runState() {
  switch (sceneState) {
    case TitleStart:
      titleStart();
      break;
    case TitleMenu:
      titleMenuStep();
      break;
    case NewGameLoad:
      newGameLoad();
      break;
    case PlaceChange:
      placeChange();
      break;
    case MapLoad:
      mapLoad();
      break;
    case Transition:
      transitionStep();
      break;
    case InPlace:
      return inPlaceStep();
    default:
      break;
  }
  return TickEnd::Tail;
}

TickEnd commonTail() {
  interfaceTick();
  int32_t before = sceneState;
  levelJumpCheck();
  if (before == InPlace && sceneState != InPlace) return TickEnd::Restart;
  if (sceneState == InPlace && core::isKeyDown(platform::VkEscape) && !dialogueState && !senetActive &&
      !interfaceMode && !encyclopediaOpen && !menuScreen)
    menuScreen = 100;
  return TickEnd::Tail;
}

}  // namespace

void sceneTick() {
  for (int restarts = 0;; ++restarts) {
    traceState();
    TickEnd end = runState();
    if (end == TickEnd::Tail) end = commonTail();
    if (end != TickEnd::Restart || restarts == kMaxRestarts) break;
  }
  traceState();
  traceInventory();
}

void resetSceneEngine() {
  resetSceneState();
  resetZones();
  resetInteraction();
  resetInterface();
  resetTitle();
  resetPlaceChange();
  resetLevelJump();
  resetSceneTrace();
}

}  // namespace scene
