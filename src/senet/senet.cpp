// Stand-in until the board game lands: a game ends at once.
#include "senet/senet.h"

#include "scene/scene_state.h"

namespace senet {

void senetStep() {
  scene::senetActive = 0;
}
void drawSenetPointer() {}

}  // namespace senet
