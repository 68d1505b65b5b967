// The disc launcher `autorun`: starts the installed game or the disc's installer and ends with 18.
#include <cstdio>
#include <exception>
#include <string_view>

#include "launcher/launcher.h"

namespace {
// Control either prints the usage text and ends with 0, or goes to runLauncher, whose result
// becomes the exit code. The text spells out the search order, folders and lock rules that the
// launcher code follows, so a change there needs one here too.
const char* helpText =
    "Usage: autorun\n"
    "\n"
    "The disc launcher. Run it in the disc's root folder; it shows nothing and always ends with\n"
    "exit code 18. Other arguments are ignored.\n"
    "\n"
    "  1. Reads App and Install of section [AutoRun] of autorun.inf in the current folder.\n"
    "  2. Reads Path of section [Install] of the game's INI file: App without its extension,\n"
    "     followed by .INI, in $XDG_CONFIG_HOME/zorvat/ (by default ~/.config/zorvat/).\n"
    "  3. When Path\\App is a file, makes Path the current folder and starts the game with no\n"
    "     arguments, unless another program holds a lock (flock or fcntl) on the lock file, App\n"
    "     without its extension followed by .LCK, in that folder.\n"
    "  4. Otherwise starts the Install command line when its program is a file.\n"
    "\n"
    "Names are matched without regard to case; \\ and / both separate folders. A path X:\\...\n"
    "lies below the folder in $ZORVAT_DRIVE_X; without it, C: is the file-system root and other\n"
    "drives are not found. Programs start without a shell, by the quoting rules of Windows\n"
    "command lines, and are not waited for.\n";
}

int main(int argc, char** argv) {
  // Only the first argument is compared, so "autorun x --help" runs the launcher as usual.
  if (argc > 1 && std::string_view(argv[1]) == "--help") {
    std::fputs(helpText, stdout);
    return 0;
  }
  // The launcher ends with 18 in every case; nothing is expected to throw, and nothing escapes.
  try {
    return launcher::runLauncher();
  } catch (const std::exception& e) {
    // The message goes to stderr, and the code returned next must stay equal to launcherExitCode.
    std::fprintf(stderr, "autorun: %s\n", e.what());
    return 18;
  }
}
