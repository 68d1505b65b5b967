// The label of the zones under the pointer: chosen by zone type from the flagged entries, drawn in
// a darkened band at the bottom of the screen; on the maps, the document pointer of visit mode.
#include <algorithm>
#include <cstring>
#include <string>

#include "core/arena.h"
#include "core/globals.h"
#include "graphics/fonts.h"
#include "panorama/stopwatch.h"
#include "scene/back_surface.h"
#include "scene/interaction.h"
#include "scene/navigation.h"
#include "scene/scene_state.h"
#include "scene/zones.h"
#include "script/definitions.h"
#include "script/interpreter.h"

namespace scene {

namespace {

constexpr int32_t kBandTop = 464, kBandRows = 16;

std::string cutAtSlash(const char* text) {
  return std::string(text, std::strcspn(text, "/"));
}

// The first field up to its first "-": the character's name.
std::string characterName(const char* field) {
  return std::string(field, std::strcspn(field, "-"));
}

// The display name of a character or object, or the name itself when nothing bears it.
std::string characterDisplayName(const std::string& name) {
  uint32_t i = script::characterIndex(name.c_str());
  return i == script::kNotFound ? name : script::characters[i].description;
}
std::string objectDisplayName(const char* name) {
  uint32_t o = script::objectNumber(name);
  return o == script::kNotFound ? name : script::objects[o].description;
}

// The label a zone in zoneRecord gives; "" leaves the one before.
std::string zoneLabel() {
  const ZoneRecord& z = zoneRecord;
  std::string text = script::messageText(z.textField);
  switch (z.type) {
    case Dialoguer:
      return z.textField[0] ? text : characterDisplayName(characterName(z.firstField));
    case Prendre:
      return z.textField[0] ? text : objectDisplayName(z.firstField);
    case UtiliserSur: {
      uint32_t hand = script::objects[0].value;
      if (hand == 0) return "";
      if (hand == script::objectNumber(z.firstField)) ++heldObjectMatches;
      return text;
    }
    case ZoneMessage:
      return cutAtSlash(script::messageText(z.firstField));
    case BaseDocumentaire:
      return z.textField[0] ? text : z.firstField;
    default:
      return text;
  }
}

void drawLabelBand(const std::string& label, bool visit) {
  BackSurface surface;
  if (!surface) return;
  int32_t width = graphics::textWidth(label.c_str(), kLabelFont) + (visit ? 24 : 4);
  darkenRect(surface.pixels(), surface.pixels(), kBandTop, 0, kBandRows, width);
  core::textColour = core::colourWhite;
  graphics::drawText(kBandTop + 2, visit ? 22 : 2, label.c_str(), kLabelFont);
}

}  // namespace

void zoneLabelStep() {
  if (interfaceMode || dialogueState || senetActive || encyclopediaOpen || menuScreen) return;
  std::string label;
  for (int i = 0; i < zonesUnderPointerCount; ++i) {
    if (!(zonesUnderPointer[i] & kZoneNamed)) continue;
    parseZone(zonesUnderPointer[i] & ~kZoneNamed);
    if (std::string l = zoneLabel(); !l.empty()) label = l;
  }
  if (sceneState != InPlace || label.empty()) return;
  if (!onMap()) return drawLabelBand(label, visitMode());
  if (zoneRecord.type == ZoneMessage) {
    // The label was cut at the "/" already: its message tells whether it leads to a document.
    bool document = std::strchr(script::messageText(zoneRecord.firstField), '/') != nullptr;
    if (document && visitMode()) script::pointerKind = 12;
    drawLabelBand(label, false);
  } else if (zoneRecord.type == AllerWarp && visitMode()) {
    // The go pointer for 2 seconds, then the document pointer for 2, in turn.
    uint32_t t = panorama::stopwatchElapsed(1);
    if (t > 400) panorama::stopwatchStart(1);
    if (t > 200) script::pointerKind = 12;
  }
}

}  // namespace scene
