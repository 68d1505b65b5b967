// The options screen (menu pages 6 and 105): five entries, three of them cycling through their
// values, the help text and the way out.
#pragma once
#include <cstdint>

namespace saves {

extern int32_t optionsState;  // 0 entering, 1 running, 2 leaving

// One frame of the options screen.
void optionsStep();
void resetOptionsScreen();

}  // namespace saves
