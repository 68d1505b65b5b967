// The interaction step of a frame in a place, and the actions zones carry out by their type.
#include "scene/interaction.h"

#include <cstring>
#include <string>

#include "core/fatal.h"
#include "core/input.h"
#include "encyclopedia/browsing.h"
#include "panorama/place.h"
#include "platform/diagnostics.h"
#include "scene/navigation.h"
#include "scene/scene_state.h"
#include "scene/zones.h"
#include "script/definitions.h"
#include "script/dialogue.h"
#include "script/functions.h"
#include "script/interpreter.h"

namespace scene {

int32_t heldObjectMatches = 0;

namespace {

// The click is used up for the rest of this frame too (consumeLeftClick alone leaves it visible
// until the next poll, and a restarted tick would act on it again).
void useUpClick() {
  core::consumeLeftClick();
  core::clickedButtons = 0;
}

uint32_t documentAfterSlash(const char* slash) {
  const char* d = slash[1] ? slash + 2 : slash + 1;
  uint32_t n = 0;
  for (; *d >= '0' && *d <= '9'; ++d) n = n * 10 + static_cast<uint32_t>(*d - '0');
  return n;
}

void takeObject() {
  const char* name = zoneRecord.firstField;
  uint32_t o = script::objectNumber(name);
  if (o == script::kNotFound) core::fatalError("SCRIPT : Numero objet inconnu dans PRENDRE", name);
  script::objects[0].value = o;
  script::objects[o].value += 1;
  platform::trace("take " + std::string(script::objects[o].name));
}

void openZoneDocument() {
  const char* slash = std::strchr(script::messageText(zoneRecord.firstField), '/');
  if (!slash || !(visitMode() || onMap())) return;
  encyclopedia::openEncyclopediaOn(documentAfterSlash(slash));
  encyclopediaOpen = 0x800A;
}

void carryOutZoneAction(uint32_t n) {
  parseZone(n);
  platform::trace("zone " + std::to_string(n) + " type " + std::to_string(zoneRecord.type));
  switch (zoneRecord.type) {
    case Dialoguer:
      if (!dialogueState) script::startConversationFromZone();
      useUpClick();
      break;
    case Prendre:
      takeObject();
      break;
    case Voir:
    case Actionner:
      useUpClick();
      break;
    case ZoneMessage:
      openZoneDocument();
      break;
    case AllerWarp:
      if (script::goThroughZone()) platform::trace(std::string("go ") + targetPlace);
      break;
    default:
      break;  // the script's commands carry out the other types
  }
}

}  // namespace

void interactionStep() {
  script::timerRefresh();
  collectZonesUnderPointer();
  if (dialogueState) {
    zonesUnderPointerCount = 0;
    script::activeZone = 0;
    script::pointerKind = 13;
    return;
  }
  script::runScriptPass();
  panorama::redrawPlaceSprites(0);
  if (script::requestedFunction) {
    script::runRequestedFunction();
    if (script::requestedFunction != 4) script::requestedFunction = 0;
    return;
  }
  if (script::activeZone & kZoneNamed) carryOutZoneAction(script::activeZone & ~kZoneNamed);
}

void resetInteraction() {
  heldObjectMatches = 0;
}

}  // namespace scene
