// Empty stand-ins for the entry points declared in pending.h.
#include "script/pending.h"

namespace pending {

// until the subsystem lands
int32_t flatPicture = 0;
float yaw = 1.57f, pitch = 0.426f;
void screenToPanorama(int32_t x, int32_t y, int32_t& column, int32_t& row) {
  column = x;
  row = y;
}
void redecodePanorama() {}
void renderView(uint16_t*) {}

// until the subsystem lands
void playSequenceList() {}
void runDialogueScreenStep() {}
void clearConversationState() {}
void openEncyclopediaOn(uint32_t) {}

}  // namespace pending
