// Stand-in until the dialogue screen lands: a conversation ends at its second step (the first is
// the one its script command runs at once).
#include "scene/dialogue_screen.h"

#include "scene/scene_state.h"

namespace scene {

namespace {
int stepsThisConversation = 0;
}

void dialogueScreenStep() {
  if (++stepsThisConversation >= 2) dialogueState = 0;
}
void clearConversationState() {
  stepsThisConversation = 0;
}

}  // namespace scene
