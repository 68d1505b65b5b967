// Zones and the pointer: the in-place interaction step with the zones' own actions, the label of
// the zones under the pointer, and the pointer drawn by kind.
#pragma once
#include <cstdint>

namespace scene {

// The zones-under-the-pointer list, one script pass, then the requested function or the action
// of the active zone.
void interactionStep();
// The label of the flagged zones under the pointer, in the band at the bottom of the screen.
void zoneLabelStep();
// The pointer of this frame, drawn into the back surface.
void pointerStep();

// Set by the label step when the held object is the one a type 5 zone under the pointer takes;
// the pointer step shows the highlighted object and clears it.
extern int32_t heldObjectMatches;

// Object o is a real object of the inventory's range (1 to 56): a value from a script outside it
// is never used as a table index.
inline bool isInventoryObject(uint32_t o) {
  return o > 0 && o < 57;
}

void resetInteraction();

}  // namespace scene
