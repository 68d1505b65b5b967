// The scene engine's trace lines that follow changes of state.
#include "scene/scene_trace.h"

#include "platform/diagnostics.h"
#include "scene/scene_state.h"
#include "script/definitions.h"

namespace scene {

namespace {

// Remembers the last traced state, hand, slots and panel, and writes a trace line when the current
// value differs. sceneTick calls traceState before each pass and once after the last, so a state
// passed through by a restart is traced too, and traceInventory once at the end of the frame.
constexpr int kShownSlots = 10;
// No SceneStateValue is -1, so the first check writes a line even for TitleStart, which is 0.
int64_t tracedState = -1;
uint32_t tracedHand = 0;
uint32_t tracedSlots[kShownSlots];
bool tracedPanelOpen = false;

}  // namespace

std::string objectTraceName(uint32_t o) {
  if (o == 0) return "empty";
  // The range test must come before the table is read; an entry without a name gives its number.
  if (o < static_cast<uint32_t>(script::kObjectCapacity) && script::objects[o].name[0])
    return script::objects[o].name;
  return std::to_string(o);
}

void traceState() {
  if (tracedState == sceneState) return;
  tracedState = sceneState;
  platform::trace("state " + std::to_string(sceneState));
}

void traceInventory() {
  uint32_t hand = script::objects[0].value;
  if (hand != tracedHand) {
    tracedHand = hand;
    platform::trace("hand " + objectTraceName(hand));
  }
  for (int i = 0; i < kShownSlots; ++i) {
    if (script::inventory[i] == tracedSlots[i]) continue;
    tracedSlots[i] = script::inventory[i];
    platform::trace("slot " + std::to_string(i) + " " + objectTraceName(tracedSlots[i]));
  }
  bool open = interfaceMode > 0;
  if (open != tracedPanelOpen) {
    tracedPanelOpen = open;
    platform::trace(open ? "panel open" : "panel close");
  }
}

void resetSceneTrace() {
  tracedState = -1;
  tracedHand = 0;
  for (uint32_t& s : tracedSlots) s = 0;
  tracedPanelOpen = false;
}

}  // namespace scene
