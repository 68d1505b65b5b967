// The one path from a finished 640 x 480 buffer to the screen.
#pragma once
#include <cstdint>

namespace core {

// Copies the buffer into the display's back surface (unless copyOnPresent was cleared: then only
// this once it is skipped), flips, refills the music, folds appActive back and pumps one message.
void presentFrame(const uint16_t* buffer);

}  // namespace core
