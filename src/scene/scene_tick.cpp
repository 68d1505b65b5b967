// Stand-in until the scene controller lands.
#include "scene/scene_tick.h"

namespace scene {

void sceneTick() {}
void playSequenceList() {}

}  // namespace scene
