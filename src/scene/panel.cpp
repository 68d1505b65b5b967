// The interface panel: its band captured from the view, the view, clue and menu buttons, and the
// ten inventory slots with the hand.
#include <cstring>
#include <string>

#include "core/arena.h"
#include "core/globals.h"
#include "core/input.h"
#include "encyclopedia/browsing.h"
#include "graphics/draw.h"
#include "graphics/fades.h"
#include "graphics/fonts.h"
#include "platform/diagnostics.h"
#include "scene/back_surface.h"
#include "scene/interaction.h"
#include "scene/interface.h"
#include "scene/scene_state.h"
#include "script/definitions.h"

namespace scene {

namespace {

// Draws the sliding panel and carries out its clicks. The band is a darkened copy of the view
// taken when the panel opens, and each drawPanel call lays its lower part back before the buttons
// and slots go on top. Clicks are tested even when there is no surface to draw on. The buttons
// work by setting shared state (interfaceMode, menuScreen, sceneState, encyclopediaOpen) that the
// interface tick and the scene states act on afterwards.
uint16_t panelBand[core::kScreenWidth * kPanelRows];

// Entry 0 of the object table is the hand, not an object; its value is the held object's number, 0
// when empty.
uint32_t& hand() {
  return script::objects[0].value;
}

bool clicked(int32_t top, int32_t left, int32_t rows, int32_t columns) {
  return graphics::clickInRect(core::pointerY, core::pointerX, top, left, rows, columns) != 0;
}

// The held object's document or picture.
void viewButton(int32_t s, bool draw) {
  uint32_t information = isInventoryObject(hand()) ? objectInformation(hand()) : 0;
  if (draw) drawInterfaceFrame(496 - s, 128, information ? 17 : 16);
  if (!information || !clicked(496 - s, 128, 20, 20)) return;
  core::consumeLeftClick();
  if (information < 0x8000) {
    encyclopedia::openEncyclopediaOn(information);
    encyclopediaOpen = 0x800A;
    return;
  }
  const char* picture = objectPicture(information - 0x8000);
  // The click is already used up here, so in these cases the button does nothing.
  if (std::strcmp(currentPlace, "CODE") == 0 || std::strcmp(targetPlace, picture) == 0) return;
  std::strcpy(targetPlace, picture);
  interfaceMode = 0;
  sceneState = PlaceChange;
  platform::trace(std::string("go ") + picture);
}

// The tow goes on the lamp once; any other pair of objects changes places.
void exchange(uint32_t& slot) {
  uint32_t& towOnLamp = script::engineVariable("Etoupe_Sur_Lampe");
  if (hand() == script::engineVariable("ObjetEtoupe") && slot == script::engineVariable("ObjetLampe") &&
      towOnLamp == 0) {
    // Both objects stay where they are. Negating interfaceMode closes the panel: 48 becomes -48
    // and interfaceTick adds 4 a tick until it reaches 0.
    towOnLamp = 1;
    interfaceMode = -interfaceMode;
    return;
  }
  std::swap(hand(), slot);
}

// The name of the object under the pointer, with a leader line from it to its slot.
void drawSlotName(int32_t s, int32_t x, uint32_t object) {
  const char* name = script::objects[object].description;
  core::textColour = core::colourWhite;
  graphics::drawText(481 - s, 1, name, kLabelFont);
  int32_t tw = graphics::textWidth(name, kLabelFont);
  // The line ends at column x + 14, above the slot: for x = 160 and a name 60 wide it covers
  // columns 64 to 174, 111 in all. A name reaching past that column gives a negative length and
  // gets no line.
  int32_t length = x - (tw + 4) + 15;
  if (length < 0 || length >= core::kScreenWidth) return;
  graphics::drawLine(485 - s, tw + 4, 1, length, core::colourAmber);
  graphics::drawLine(486 - s, x + 14, 4, 1, core::colourAmber);
}

void slot(int i, int32_t s, bool draw) {
  int32_t y = 491 - s, x = 160 + 46 * i;
  // A reference into the inventory, so a swap below is stored at once and the frame drawn at the
  // end shows the new content.
  uint32_t& object = script::inventory[i];
  if (clicked(y, x, 30, 32)) {
    core::consumeLeftClick();
    // With one side empty (0) the swap serves both to pick up and to put down; exchange needs two
    // objects.
    if (hand() && object)
      exchange(object);
    else if (hand() || object)
      std::swap(hand(), object);
  } else if (draw && object && !hand() && isInventoryObject(object) &&
             graphics::pointInRect(core::pointerY, core::pointerX, y, x, 30, 32)) {
    drawSlotName(s, x, object);
  }
  if (draw) drawInterfaceFrame(y, x, isInventoryObject(object) ? 146 + static_cast<int32_t>(object) : 15);
}

void menuButton(int32_t s, bool draw) {
  if (menuScreen) return;
  if (draw) drawInterfaceFrame(508 - s, 0, 19);
  if (!clicked(508 - s, 0, 24, 24)) return;
  core::consumeLeftClick();
  // Must be set along with interfaceMode: interfaceTick adds 4 to the mode after drawPanel unless
  // a menu is up, which would open the panel again.
  menuScreen = 100;
  interfaceMode = 0;
  pointerEnteredPanel = 0;
}

}  // namespace

// Reads workScreen, so the view has to be rendered there first, as togglePanel does.
void capturePanelBand() {
  graphics::tintRect(core::workScreen + (core::kScreenHeight - kPanelRows) * core::kScreenWidth, panelBand,
                     kPanelRows, core::kScreenWidth, 30, 25, 18);
  pointerEnteredPanel = 0;
}

void drawPanel(int32_t s) {
  BackSurface surface;
  bool draw = static_cast<bool>(surface);
  if (draw) {
    screenDrawState();
    // Takes the bottom s rows of the band, so the darkened background stays in line with the view
    // while the buttons slide: at s = 4, rows 44 to 47.
    std::memcpy(surface.pixels() + (core::kScreenHeight - s) * core::kScreenWidth,
                panelBand + (kPanelRows - s) * core::kScreenWidth, size_t(s) * core::kScreenWidth * 2);
    drawInterfaceFrame(496 - s, 617, 18);
  }
  viewButton(s, draw);
  if (clueListOpen) clueListStep(draw);
  if (!clueListOpen && hand() == 0 && clicked(496 - s, 617, 20, 20)) {
    core::consumeLeftClick();
    clueListOpen = 1;
  }
  for (int i = 0; i < kShownSlots; ++i) slot(i, s, draw);
  menuButton(s, draw);
}

void resetPanel() {
  std::memset(panelBand, 0, sizeof panelBand);
}

}  // namespace scene
