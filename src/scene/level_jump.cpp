// The developer mode: typing Z, O, R, V in turn (within 50 frames, in a place with nothing else
// showing) arms it for the rest of the run; then F1 to F6 jump to the first place of a level and
// F7 starts a game of Senet, and the place's name is shown in the top-left corner.
#include <cstring>
#include <string>

#include "core/arena.h"
#include "core/globals.h"
#include "core/input.h"
#include "graphics/fonts.h"
#include "platform/diagnostics.h"
#include "platform/virtual_keys.h"
#include "scene/back_surface.h"
#include "scene/navigation.h"
#include "scene/scene_state.h"
#include "script/definitions.h"

namespace scene {

namespace {

constexpr int kArmingKeys[] = {'Z', 'O', 'R', 'V'};
constexpr int32_t kArmed = 4;
constexpr int32_t kArmingFrames = 50;
const char* const kFirstPlaces[] = {"S00", "D01", "A02", "N01A", "M01", "K43"};

int32_t stage = 0;
int32_t frames = 0;

bool nothingElseShows() {
  return sceneState == InPlace && !dialogueState && !senetActive && !encyclopediaOpen && !interfaceMode &&
         !menuScreen;
}

// Each key of the sequence held while the stage stands at its position moves the stage on; a
// key held out of turn starts again. The stage the keys are judged against is the one of the
// tick's start, so that holding several keys at once never arms.
void arm() {
  int32_t at = stage;
  bool advance = false, outOfTurn = false;
  for (int p = 0; p < kArmed; ++p) {
    if (!core::isKeyDown(kArmingKeys[p])) continue;
    if (p == at)
      advance = true;
    else if (p != at - 1)  // the key that moved the stage on last may still be held
      outOfTurn = true;
  }
  if (outOfTurn) {
    stage = frames = 0;
    return;
  }
  if (advance) {
    stage = at + 1;
    if (at == 0) frames = 1;
  }
  if (stage == kArmed) return;
  if (frames && ++frames > kArmingFrames) stage = frames = 0;
}

void jumpToLevel(int level) {
  core::arenaTop = core::levelMemoryBase + 1024;
  loadInterfaceSprite();
  resetLevelData();
  placeMemory = core::arenaTop;
  script::engineVariable("Level") = static_cast<uint32_t>(level);
  std::strcpy(targetPlace, kFirstPlaces[level - 1]);
  sceneState = PlaceChange;
  platform::trace("level jump " + std::to_string(level) + " " + targetPlace);
  core::waitKeysReleased();
}

void drawOverlay() {
  BackSurface surface;
  if (!surface) return;
  core::textColour = core::colourWhite;
  graphics::drawSpriteFontText(1, 1, (std::string("PassWord F1-F7 ACTIF Lieu : ") + currentPlace).c_str());
}

}  // namespace

void levelJumpCheck() {
  if (stage < kArmed) {
    if (nothingElseShows()) arm();
    if (stage < kArmed) return;
  }
  if (nothingElseShows()) {
    if (core::isKeyDown(platform::VkF1 + 6)) {
      senetActive = 1;
      core::waitKeysReleased();
    }
    for (int level = 1; level <= 6; ++level)
      if (core::isKeyDown(platform::VkF1 + level - 1)) {
        jumpToLevel(level);
        break;
      }
  }
  if (sceneState == InPlace && !dialogueState && !senetActive) drawOverlay();
}

void resetLevelJump() {
  stage = frames = 0;
}

}  // namespace scene
