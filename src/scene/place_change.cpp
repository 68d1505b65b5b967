// Loading places: a new game from black (state 108), a place change keeping the outgoing picture
// (109), the day or night map (110), and the transition to the new place (111).
#include <cstring>
#include <string>

#include "core/arena.h"
#include "graphics/fades.h"
#include "graphics/loaders.h"
#include "panorama/place.h"
#include "panorama/stopwatch.h"
#include "panorama/view.h"
#include "platform/clock.h"
#include "platform/diagnostics.h"
#include "saves/options.h"
#include "scene/back_surface.h"
#include "scene/navigation.h"
#include "scene/scene_state.h"
#include "script/definitions.h"
#include "script/interpreter.h"
#include "script/location_script.h"

namespace scene {

namespace {

// Loads a place and brings it on screen by a cut, a dissolve or a dialogue picture. Three buffers
// carry the change: fromScreen holds the outgoing picture, toScreen the incoming one, and
// workScreen the blend of the two. Each loading state fills them and sets the Transition state;
// transitionStep then runs once a tick until finishTransition hands over to InPlace. A place
// change and a map load take their first transition step in the same tick, a new game in a later
// one.
bool transitionTraced = false;

void copyScreen(uint16_t* dest, const uint16_t* source) {
  std::memcpy(dest, source, core::kScreenBytes);
}

// The place targetPlace and its script, with their trace lines.
void loadPlaceAndScript() {
  // Copied before loading, so the script and the trace lines use this name even if targetPlace
  // changes meanwhile.
  std::string name = targetPlace;
  graphics::pictureWidth = graphics::pictureHeight = 0;  // to tell a place without a picture
  panorama::loadWarp(targetPlace);
  const char* kind = panorama::keptHnmSize         ? "hnm"
                     : graphics::pictureWidth == 0 ? "none"
                     : panorama::flatPicture       ? "flat"
                                                   : "tga";
  platform::trace("place " + name + " " + kind);
  script::loadLocationScript(name.c_str());
  platform::trace("script " + name);
}

void startTransition() {
  sceneState = Transition;
  transitionTraced = false;
}

// A dissolve comes through here on each of its steps; the flag keeps it to one trace line.
void traceTransition(const char* kind) {
  if (!transitionTraced) platform::trace(std::string("transition ") + kind);
  transitionTraced = true;
}

void finishTransition() {
  sceneState = InPlace;
  // inPlaceStep counts this up and pointerStep shows no place pointer until it passes 4, so the
  // pointer returns on the fourth counted step (2, 3, 4, 5).
  script::engineVariable("passwarp") = 1;
  script::timerReset();
}

// The new place at once: the incoming picture becomes the work and the outgoing screens.
void cut() {
  traceTransition("cut");
  copyScreen(core::workScreen, core::toScreen);
  copyScreen(core::fromScreen, core::toScreen);
  finishTransition();
}

}  // namespace

bool isMap(const char* name) {
  return std::strcmp(name, "JOUR") == 0 || std::strcmp(name, "NUIT") == 0;
}

bool onMap() {
  return isMap(currentPlace);
}

bool visitMode() {
  return script::engineVariable("FlagVisite") != 0;
}

void newGameLoad() {
  dialogueState = 0;
  std::memset(core::fromScreen, 0, core::kScreenBytes);
  std::memset(core::toScreen, 0, core::kScreenBytes);
  std::memset(core::workScreen, 0, core::kScreenBytes);
  loadPlaceAndScript();
  // The loaders drew into workScreen, so the picture is saved to toScreen before the next copy
  // turns workScreen black again.
  copyScreen(core::toScreen, core::workScreen);
  copyScreen(core::workScreen, core::fromScreen);
  startTransition();
}

void placeChange() {
  bool skip = skipOutgoingRender != 0;
  if (!skip) {
    panorama::renderView(core::workScreen);
    copyScreen(core::fromScreen, core::workScreen);
  }
  // Cleared before loading, so that a nonzero value afterwards means the new place began a
  // dialogue; transitionStep relies on this.
  dialogueState = 0;
  uint16_t* work = core::workScreen;
  core::workScreen = core::toScreen;  // what the loaders draw lands in the incoming picture
  loadPlaceAndScript();
  // Put back before the copies below: with both names on one buffer, the outgoing picture would
  // overwrite the incoming one.
  core::workScreen = work;
  if (dialogueState == 0) panorama::renderView(core::workScreen);
  copyScreen(core::toScreen, core::workScreen);
  copyScreen(core::workScreen, core::fromScreen);
  // The outgoing view was not rendered, so fromScreen may hold an older picture; with all three
  // buffers equal, a dissolve shows no trace of it.
  if (skip) {
    copyScreen(core::fromScreen, core::toScreen);
    copyScreen(core::workScreen, core::toScreen);
    skipOutgoingRender = 0;
  }
  startTransition();
  transitionStep();
}

void mapLoad() {
  std::strcpy(targetPlace, visitMode() ? "JOUR" : "NUIT");
  dialogueState = 0;
  loadPlaceAndScript();
  copyScreen(core::toScreen, core::workScreen);
  copyScreen(core::workScreen, core::fromScreen);
  startTransition();
  transitionStep();
}

// The order of the tests matters: a dialogue begun by the new place comes first, then a map on
// either side, which cuts whatever FonduWarp says.
void transitionStep() {
  interfaceMode = 0;
  script::pointerKind = 13;
  if (dialogueState != 0) {
    traceTransition("dialogue");
    if (!script::engineVariable("FlagDialScreen") && dialoguePicture) {
      copyScreen(core::toScreen, dialoguePicture);
      copyScreen(core::fromScreen, dialoguePicture);
      copyScreen(core::workScreen, dialoguePicture);
    }
    finishTransition();
    return;
  }
  if (isMap(currentPlace) || isMap(previousPlace)) return cut();
  // With FonduWarp at 0 only a change from panorama to panorama dissolves; panorama to flat
  // picture cuts.
  if (script::engineVariable("FonduWarp") == 0 && !(previousPlaceWasPanorama == 1 && placeIsPanorama == 1))
    return cut();
  traceTransition("dissolve");
  while (panorama::stopwatchElapsed(1) < 3) platform::waitMs(1);
  // Restarted after the wait, so dissolve steps are at least 3 stopwatch units apart however fast
  // the ticks come.
  panorama::stopwatchStart(1);
  graphics::Area from{core::fromScreen, 0, 0, core::kScreenWidth},
      to{core::toScreen, 0, 0, core::kScreenWidth}, work{core::workScreen, 0, 0, core::kScreenWidth};
  // A result of 0 ends the dissolve; otherwise the state stays Transition and the next tick blends
  // further.
  if (graphics::crossFadeStep(from, to, work, core::kScreenHeight, core::kScreenWidth,
                              saves::transitionStyle) == 0) {
    copyScreen(core::workScreen, core::toScreen);
    copyScreen(core::fromScreen, core::toScreen);
    finishTransition();
    return;
  }
  // visitReturnButton draws only in the InPlace state, so the button is drawn here at the same
  // position to stay visible during the dissolve; clicks on it are not tested.
  if (visitMode() && menuScreen == 0 && !onMap()) {
    screenDrawState();
    drawInterfaceFrame(460, 0, 19);
  }
}

void resetPlaceChange() {
  transitionTraced = false;
}

}  // namespace scene
