// The window's messages: the game's window procedure is registered here, and one message at a
// time is taken from the backend and given to it.
#pragma once
#include "platform/backend.h"

namespace platform {

using WindowProcedure = void (*)(const WindowEvent& event);

void setWindowProcedure(WindowProcedure procedure);
// Takes at most one waiting message and dispatches it; false when none was waiting.
bool pumpOneMessage();

}  // namespace platform
