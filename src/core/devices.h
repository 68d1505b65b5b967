// The device objects created at start-up and released at shutdown.
#pragma once

namespace core {

// Releases the devices in the shutdown order, skipping absent ones; freeSlots false skips freeing
// the sound-effect slots (the fatal-error path). Runs once: later calls do nothing.
void releaseDevices(bool freeSlots = true);

}  // namespace core
