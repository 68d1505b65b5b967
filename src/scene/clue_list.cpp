// The clue list: the clues found so far, above the panel; a click on one shows its picture.
#include <algorithm>
#include <cstring>
#include <string>

#include "core/arena.h"
#include "core/globals.h"
#include "core/input.h"
#include "graphics/draw.h"
#include "graphics/fonts.h"
#include "platform/diagnostics.h"
#include "scene/back_surface.h"
#include "scene/interface.h"
#include "scene/scene_state.h"
#include "script/definitions.h"

namespace scene {

namespace {

constexpr int32_t kJustOpened = 1, kShown = 2;  // values of clueListOpen

struct Clue {
  const char* text;
  int k;
};

// Clue k is message k; it is found when the k-th variable after "IndiceVisuel" is non-zero.
int availableClues(Clue* clues) {
  uint32_t first = script::variableIndex("IndiceVisuel");
  int n = 0;
  for (int k = 0; k < kClueCount && first != script::kNotFound; ++k) {
    uint32_t v = first + 1 + static_cast<uint32_t>(k);
    if (v < static_cast<uint32_t>(script::kVariableCapacity) && script::variables[v].value != 0)
      clues[n++] = {script::messageByIndex(k), k};
  }
  return n;
}

void closeList() {
  clueListOpen = 0;
}

}  // namespace

void clueListStep(bool draw) {
  Clue clues[kClueCount];
  int n = availableClues(clues);
  if (clueListOpen == kJustOpened) platform::trace("clues open " + std::to_string(n));
  clueListOpen = kShown;
  if (n == 0) return closeList();
  // The list's box stands 10 pixels wider than its widest text, right-aligned: a text too wide
  // for the screen is cut at its right edge rather than moving the box off the left one.
  int32_t w = 0;
  for (int i = 0; i < n; ++i) w = std::max(w, graphics::textWidth(clues[i].text, kLabelFont));
  w = std::min(w, 630);
  if (draw) darkenRect(core::workScreen, core::workScreen, 429 - 16 * n, 630 - w, 16 * n + 4, w + 10);
  int32_t x = 636 - w;
  for (int i = 0; i < n; ++i) {
    int32_t y = 432 - 16 * n + 16 * i;
    bool hovered = graphics::pointInRect(core::pointerY, core::pointerX, y, x, 15, w + 4) != 0;
    if (draw) {
      core::textColour = hovered ? core::colourAmber : core::colourWhite;
      graphics::drawText(y, x, clues[i].text, kLabelFont);
    }
    if (hovered && (core::clickedButtons & 1)) {
      closeList();
      core::consumeLeftClick();
      core::clickedButtons = 0;
      interfaceMode = 0;
      std::strcpy(targetPlace, cluePicture(static_cast<uint32_t>(clues[i].k)));
      sceneState = PlaceChange;
      platform::trace(std::string("go ") + targetPlace);
      return;
    }
  }
  core::textColour = core::colourWhite;
  if (!graphics::pointInRect(core::pointerY, core::pointerX, 432 - 16 * n, x, 16 * n + 48, w + 4))
    closeList();
  if (core::clickedButtons & 1) {
    closeList();
    core::consumeLeftClick();
  }
}

}  // namespace scene
