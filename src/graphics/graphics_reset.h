// The one reset of the 2D graphics subsystem, for start-up and tests.
#pragma once

namespace graphics {

// Draw state, font slots and sprite font, fade counters, picture size.
void resetGraphics();

}  // namespace graphics
