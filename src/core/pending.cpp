// Empty entry points of subsystems the core calls.
#include "core/pending.h"

// until the subsystem lands
namespace scene {
void sceneTick() {}
}  // namespace scene
// until the subsystem lands
namespace encyclopedia {
void runCredits() {}
}  // namespace encyclopedia
