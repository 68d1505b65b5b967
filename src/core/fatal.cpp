// fatalError: release, tell, end.
#include "core/fatal.h"

#include "core/devices.h"
#include "platform/diagnostics.h"

namespace core {

// Releases the devices first, so the display is already closed when the box appears; exitProcess
// means no caller resumes.
void fatalError(const std::string& caption, const std::string& text) {
  releaseDevices(false);
  platform::trace("fatal " + caption + " | " + text);
  platform::messageOk(caption, text);
  platform::exitProcess(0);
}

}  // namespace core
