// Message dispatch to the registered window procedure.
#include "platform/window_messages.h"

namespace platform {

namespace {
WindowProcedure procedure = nullptr;
}

void setWindowProcedure(WindowProcedure p) { procedure = p; }

bool pumpOneMessage() {
  EventBackend* events = backend().events;
  WindowEvent event;
  if (!events || !events->nextEvent(event)) return false;
  if (procedure) procedure(event);
  return true;
}

}  // namespace platform
