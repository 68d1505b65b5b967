// Empty stand-ins for the entry points declared in pending.h.
#include "script/pending.h"

namespace pending {

// until the subsystem lands
void playSequenceList() {}
void runDialogueScreenStep() {}
void clearConversationState() {}
void openEncyclopediaOn(uint32_t) {}

}  // namespace pending
