// Entry points of subsystems that the application core calls and that are being built elsewhere.
#pragma once

namespace scene {
void sceneTick();
}
namespace encyclopedia {
void runCredits();
}
