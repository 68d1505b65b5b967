// What the application core calls in the subsystems above it: the scene controller's tick (once
// per frame) and the credits of the ending.
#pragma once

namespace scene {
void sceneTick();
}
namespace encyclopedia {
void runCredits();
}
