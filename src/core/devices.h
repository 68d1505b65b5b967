// The device objects created at start-up and released at shutdown.
#pragma once

namespace core {

// Creates the sound device, the display device, the file-access object and the mouse device
// (the clock and the message pump need no object); a failed allocation leaves one absent.
void createDevices();
// Releases the devices in the shutdown order, skipping absent ones; freeSlots false skips freeing
// the sound-effect slots (the fatal-error path). Runs once after each createDevices.
void releaseDevices(bool freeSlots = true);

}  // namespace core
