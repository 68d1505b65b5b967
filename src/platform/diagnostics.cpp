// Error boxes, process end and trace over the installed dialog backend.
#include "platform/diagnostics.h"

#include <cstdio>
#include <cstdlib>

#include "platform/backend.h"

namespace platform {

namespace {
// Keeps the one installed backend and sends boxes and trace lines to its dialog device. With no
// such device, a box becomes a line on stderr and counts as OK. Cancel in an error box leads to
// exitProcess, which traces the code before ending the process.
Backend installed;
std::function<void(int)> exitHandler;

bool showBox(const std::string& caption, const std::string& text, bool okCancel) {
  if (installed.dialogs) return installed.dialogs->messageBox(caption, text, okCancel);
  std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
  return true;
}
}  // namespace

void installBackend(const Backend& backend) { installed = backend; }
const Backend& backend() { return installed; }

void errorBox(const std::string& caption, const std::string& text) {
  if (!showBox(caption, text, true)) exitProcess(0);
}

void messageOk(const std::string& caption, const std::string& text) { showBox(caption, text, false); }

void trace(const std::string& line) {
  if (installed.dialogs) installed.dialogs->trace(line);
}

void setExitHandler(std::function<void(int)> handler) { exitHandler = std::move(handler); }

void exitProcess(int code) {
  trace("exit " + std::to_string(code));
  // A handler that returns does not stop the exit below.
  if (exitHandler) exitHandler(code);
  std::fflush(nullptr);
  // _Exit runs no destructors or atexit functions, so the stdio streams are flushed just before
  // it.
  std::_Exit(code);
}

}  // namespace platform
