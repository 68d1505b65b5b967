// Entry points of subsystems that the application core calls and that are being built elsewhere.
#pragma once
#include <cstdint>

#include "graphics/fonts.h"
#include "graphics/loaders.h"

namespace scene {
void sceneTick();
}
namespace encyclopedia {
void runCredits();
}
