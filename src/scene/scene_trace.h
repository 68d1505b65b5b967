// The scene engine's lines in the event trace. State changes, the hand, the ten shown slots and
// the panel are compared with what was last traced, so that a change is traced once whoever made
// it (the controller, a script, a menu).
#pragma once
#include <cstdint>
#include <string>

namespace scene {

// "state N" when sceneState differs from the last traced value.
void traceState();
// "hand OBJECT|empty", "slot I OBJECT|empty", "panel open|close" for what changed.
void traceInventory();
// The name of object o for the trace: "empty" for 0, the number for one outside the table.
std::string objectTraceName(uint32_t o);
// Forgets what was traced (the next check traces the current values as changes).
void resetSceneTrace();

}  // namespace scene
