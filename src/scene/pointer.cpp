// The pointer step: the kind of this frame (zone kinds, the held object, the turn arrows at the
// edges of a panorama), placed and drawn from the interface sprites, with the go label above it.
#include <algorithm>
#include <cstring>
#include <string>

#include "core/arena.h"
#include "core/globals.h"
#include "core/input.h"
#include "encyclopedia/browsing.h"
#include "graphics/draw.h"
#include "graphics/fonts.h"
#include "graphics/sprite_file.h"
#include "panorama/place.h"
#include "scene/back_surface.h"
#include "scene/interaction.h"
#include "scene/navigation.h"
#include "scene/scene_state.h"
#include "scene/zones.h"
#include "script/definitions.h"
#include "script/interpreter.h"
#include "script/location_script.h"
#include "senet/senet.h"

namespace scene {

namespace {

constexpr uint32_t kArrow = 13, kGo = 11;

// The turn arrows within 100 pixels of an edge, in the order they are tested: a later band that
// holds the pointer replaces an earlier one, so the corners win. Ranges include both ends.
struct EdgeBand {
  int32_t top, bottom, left, right;
  uint32_t kind;
};
constexpr EdgeBand kEdgeBands[] = {
    {0, 100, 100, 540, 0},   {0, 100, 540, 640, 1}, {100, 380, 540, 640, 2}, {380, 480, 540, 640, 3},
    {380, 480, 100, 540, 4}, {380, 480, 0, 100, 5}, {100, 380, 0, 100, 6},   {0, 100, 0, 100, 7},
};

uint32_t edgeArrow(uint32_t kind) {
  for (const EdgeBand& b : kEdgeBands)
    if (core::pointerY >= b.top && core::pointerY <= b.bottom && core::pointerX >= b.left &&
        core::pointerX <= b.right)
      kind = b.kind;
  return kind;
}

struct Placed {
  int32_t y, x, h, w;
};

// A frame of h rows and w columns centred on the pointer and kept inside the screen.
Placed centredOnPointer(int32_t h, int32_t w) {
  int32_t y = std::max(core::pointerY - h / 2, 1);
  if (y + h >= core::kScreenHeight) y = core::kScreenHeight - h;
  int32_t x = std::max(core::pointerX - w / 2, 1);
  if (x + w >= 639) x = 639 - w;
  return {y, x, h, w};
}

Placed placeFrame(uint32_t kind) {
  int32_t h = graphics::frameHeight(interfaceSprite, interfaceSpriteSize, static_cast<int>(kind));
  int32_t w = graphics::frameWidth(interfaceSprite, interfaceSpriteSize, static_cast<int>(kind));
  if (kind == kArrow) return {core::pointerY, core::pointerX, h, w};
  return centredOnPointer(h, w);
}

// Where the first zone under the pointer leads, in a dark box above the go pointer.
void drawGoLabel(const Placed& p) {
  if (zonesUnderPointerCount == 0) return;
  parseZone(zonesUnderPointer[0] & ~kZoneNamed);
  const char* message = script::messageText(zoneRecord.textField);
  std::string text(message, std::strcspn(message, "/"));
  int32_t tw = graphics::textWidth(text.c_str(), kLabelFont);
  // Inside the screen; a text wider than it starts at column 1 and is cut at the right edge.
  int32_t x = std::max(std::min(p.x + p.w / 2 - tw / 2, 639 - tw), 1);
  int32_t y = std::max(p.y - 20, 1);
  darkenRect(core::workScreen, core::workScreen, y - 1, x - 1, 15, tw + 2);
  core::textColour = 0;
  graphics::drawText(y + 1, x + 1, text.c_str(), kLabelFont);
  core::textColour = core::colourWhite;
  graphics::drawText(y, x, text.c_str(), kLabelFont);
}

// The aiming pointer: frame 2 of the place's own sprites.
void drawAimingPointer() {
  const uint8_t* bank = script::placeSpriteBank;
  if (!bank) return;
  Placed p = centredOnPointer(graphics::frameHeight(bank, script::placeSpriteBankSize, 2),
                              graphics::frameWidth(bank, script::placeSpriteBankSize, 2));
  graphics::setSpritePosition(p.y, p.x, 2);
  graphics::drawRleSprite(bank, script::placeSpriteBankSize);
}

}  // namespace

void pointerStep() {
  bool matched = heldObjectMatches != 0;
  heldObjectMatches = 0;
  BackSurface surface(true);
  if (!surface) return;
  screenDrawState();
  if (menuScreen) return;  // the menus draw their own pointer
  if (encyclopediaOpen) {
    if (encyclopediaOpen >= 2) encyclopedia::drawEncyclopediaPointer();
    return;
  }
  if (senetActive) {
    if (senetActive >= 2) senet::drawSenetPointer();
    return;
  }
  if (script::engineVariable("passwarp") <= 4) return;
  if (script::engineVariable("FlagMouseVisee")) return drawAimingPointer();
  uint32_t kind = script::pointerKind;
  uint32_t hand = script::objects[0].value;
  if (isInventoryObject(hand)) kind = (matched ? 89 : 32) + hand;
  if (!panorama::flatPicture && interfaceMode == 0 && zonesUnderPointerCount == 0) kind = edgeArrow(kind);
  if (dialogueState) kind = kArrow;
  Placed p = placeFrame(kind);
  if (kind == kGo && !onMap()) drawGoLabel(p);
  drawInterfaceFrame(p.y, p.x, static_cast<int32_t>(kind));
}

}  // namespace scene
