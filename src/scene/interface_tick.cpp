// The interface tick at the end of every scene tick: the zone label, the visit-mode return button,
// the panel's toggle by right click or Space and its slide, the auto-close, the pointer.
#include <cstdlib>

#include "core/arena.h"
#include "core/input.h"
#include "graphics/draw.h"
#include "panorama/view.h"
#include "platform/virtual_keys.h"
#include "scene/back_surface.h"
#include "scene/interaction.h"
#include "scene/interface.h"
#include "scene/navigation.h"
#include "scene/scene_state.h"
#include "script/definitions.h"
#include "script/interpreter.h"

namespace scene {

int32_t clueListOpen = 0;
int32_t pointerEnteredPanel = 0;

namespace {

int32_t spaceLatch = 0;

bool otherScreenShows() {
  return dialogueState || senetActive || encyclopediaOpen || menuScreen;
}

void visitReturnButton() {
  if (sceneState != InPlace || encyclopediaOpen || onMap() || !visitMode() || menuScreen) return;
  {
    BackSurface surface;
    if (surface) {
      screenDrawState();
      drawInterfaceFrame(460, 0, 19);
    }
  }
  if (graphics::clickInRect(core::pointerY, core::pointerX, 460, 0, 20, 20)) {
    core::consumeLeftClick();
    menuScreen = 100;
    interfaceMode = 0;
    pointerEnteredPanel = 0;
  }
}

void togglePanel() {
  bool space = core::isKeyDown(platform::VkSpace) != 0;
  if (!space) spaceLatch = 0;
  if (visitMode() || script::engineVariable("FlagMouseVisee")) return;
  if (!((core::clickedButtons & 2) || space) || spaceLatch || otherScreenShows()) return;
  if (space) ++spaceLatch;
  core::consumeRightClick();
  if (interfaceMode == 0) {
    interfaceMode = 4;
    panorama::renderView(core::workScreen);
    capturePanelBand();
    script::pointerKind = 13;
  } else {
    interfaceMode = -interfaceMode;
    clueListOpen = 0;
    pointerEnteredPanel = 0;
  }
}

// Once the pointer has been in the panel, leaving it with an object in the hand closes the panel.
void autoClose() {
  if (!interfaceMode || otherScreenShows()) return;
  if (graphics::pointInRect(core::pointerY, core::pointerX, 432, 0, 48, 640))
    pointerEnteredPanel = 1;
  else if (pointerEnteredPanel && script::objects[0].value != 0 && interfaceMode > 0)
    interfaceMode = -interfaceMode;
}

}  // namespace

void interfaceTick() {
  if (sceneState == MapLoad || sceneState == Transition) return;
  zoneLabelStep();
  visitReturnButton();
  togglePanel();
  if (interfaceMode && !otherScreenShows()) {
    drawPanel(std::abs(interfaceMode));
    if (!menuScreen && interfaceMode != kPanelRows) interfaceMode += 4;
  }
  autoClose();
  pointerStep();
}

void resetInterface() {
  clueListOpen = 0;
  pointerEnteredPanel = 0;
  spaceLatch = 0;
  resetPanel();
}

}  // namespace scene
