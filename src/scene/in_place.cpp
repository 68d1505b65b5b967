// Play in a place (state 112): the encyclopedia, the menus, the interaction step, a dialogue,
// Senet, the view and the hourglass, in that order of precedence.
#include "core/input.h"
#include "encyclopedia/browsing.h"
#include "panorama/view.h"
#include "saves/menus.h"
#include "scene/back_surface.h"
#include "scene/dialogue_screen.h"
#include "scene/interaction.h"
#include "scene/navigation.h"
#include "scene/scene_state.h"
#include "scene/zones.h"
#include "script/definitions.h"
#include "script/interpreter.h"
#include "senet/senet.h"

namespace scene {

namespace {

void drawHourglass() {
  {
    BackSurface surface;
    if (surface) {
      screenDrawState();
      drawInterfaceFrame(4, 600, hourglassFrame + 21);
    }
  }
  hourglassFrame = 0;
}

}  // namespace

TickEnd inPlaceStep() {
  if (encyclopediaOpen) {
    panorama::updateView(0);
    encyclopedia::encyclopediaStep();
    if (!encyclopediaOpen) core::setPointer(240, 320);
    return TickEnd::Tail;
  }
  ++script::engineVariable("passwarp");
  if (menuScreen) {
    panorama::updateView(0);
    saves::menuStep();
    return TickEnd::Tail;
  }
  if (interfaceMode == 0 && senetActive == 0) {
    interactionStep();
    if (script::engineVariable("endgame") != 0) {
      sceneState = TitleStart;
      return TickEnd::Return;
    }
    if (sceneState != InPlace) return TickEnd::Restart;
  }
  if (encyclopediaOpen) {
    // A zone opened a document: the place is drawn once more under it.
    zonesUnderPointerCount = 0;
    script::activeZone = 0;
    core::setPointer(240, 320);
    int32_t open = encyclopediaOpen;
    encyclopediaOpen = 0;
    panorama::updateView(interfaceMode);
    encyclopediaOpen = open;
    return TickEnd::Tail;
  }
  if (dialogueState) {
    if (dialogueState == 1) {
      dialogueScreenStep();
      panorama::updateView(interfaceMode);
    } else {
      panorama::updateView(interfaceMode);
      dialogueScreenStep();
    }
    return dialogueState == 0 ? TickEnd::Restart : TickEnd::Tail;
  }
  if (senetActive) senet::senetStep();
  panorama::updateView(interfaceMode);
  if (hourglassFrame) drawHourglass();
  return TickEnd::Tail;
}

}  // namespace scene
