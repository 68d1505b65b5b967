// Device creation and release order.
#include "core/devices.h"

namespace core {

void releaseDevices(bool /*freeSlots*/) {}

}  // namespace core
