// Stand-in until the encyclopedia screens land: the encyclopedia closes at once.
#include "encyclopedia/browsing.h"

#include "scene/scene_state.h"

namespace encyclopedia {

void encyclopediaStep() {
  scene::encyclopediaOpen = 0;
}
void openEncyclopediaOn(uint32_t) {
  scene::encyclopediaOpen = 0x800A;
}
void drawEncyclopediaPointer() {}

}  // namespace encyclopedia
