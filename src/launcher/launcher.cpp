// The launcher's decisions, in order: the disc's autorun.inf, the game's INI file, the game
// program and its lock file, else the installer.
#include "launcher/launcher.h"

#include <unistd.h>

#include "launcher/command_line.h"
#include "launcher/host.h"
#include "launcher/profile.h"

namespace launcher {

namespace {
// The installer's value is a command line. A value that names an existing file as a whole is a
// program name with blanks in it and starts without arguments; otherwise its first word is the
// program and the rest its arguments.
void startInstaller(const std::string& installer) {
  if (auto whole = hostPath(installer); whole && fileExists(*whole)) {
    startProgram({*whole});
    return;
  }
  auto argv = splitCommandLine(installer);
  if (argv.empty()) return;
  auto program = hostPath(argv[0]);
  if (!program || !fileExists(*program)) return;
  argv[0] = *program;
  startProgram(argv);
}
}  // namespace

std::string baseName(std::string_view app) {
  return std::string(app.substr(0, app.rfind('.')));
}

std::optional<std::string> fitted(std::string name) {
  if (name.size() >= valueBufferSize) return std::nullopt;
  return name;
}

std::optional<std::string> programPath(std::string_view path, std::string_view app) {
  std::string program(path);
  if (program.empty() || (program.back() != '\\' && program.back() != '/')) program += '\\';
  program += app;
  return fitted(program);
}

int runLauncher() {
  auto inf = hostPath(".\\autorun.inf");
  std::string app = profileFileString(inf, "AutoRun", "App");
  std::string base = baseName(app);
  std::string installer = profileFileString(inf, "AutoRun", "Install");
  std::string path;
  if (auto iniName = fitted(base + ".INI"))
    path = profileFileString(profilePath(*iniName), "Install", "Path");

  if (!path.empty()) {
    auto program = programPath(path, app);
    auto hostProgram = program ? hostPath(*program) : std::nullopt;
    if (hostProgram && fileExists(*hostProgram)) {
      // "C:\" and "C:" name the same folder here: the drive's root.
      if (auto folder = hostPath(path)) (void)::chdir(folder->c_str());
      // Looked up in the game's folder, now current; base + ".LCK" fits where base + ".INI" did.
      auto lock = hostPath(base + ".LCK");
      if (!(lock && lockHeld(*lock))) startProgram({*hostProgram});
      return launcherExitCode;
    }
  }
  startInstaller(installer);
  return launcherExitCode;
}

}  // namespace launcher
