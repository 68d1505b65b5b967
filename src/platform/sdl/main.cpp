// zorvat: the game on the SDL2 backend.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "core/data_disc.h"
#include "core/startup.h"
#include "platform/diagnostics.h"
#include "platform/sdl/sdl_backend.h"

namespace {
// Starts the game in an SDL window: main reads the options, checks the data folders, starts SDL,
// creates the window, installs the backend, sets up the data roots and runs the game. The folders
// are checked before SDL starts, so such a problem is reported on the terminal with no window
// opened. Exit code 2 means a refused command line or data folder, 1 that SDL or the window failed
// or that an exception ended the run.
const char* kUsage =
    "usage: zorvat [--windowed] [--scale N] [--data DIR] [--disc DIR] [--depth 15|16] [--verbose]\n"
    "  --windowed    play in a window (fullscreen otherwise; Alt+Enter switches)\n"
    "  --scale N     a window N times 640 x 480 (implies --windowed)\n"
    "  --data DIR    the game folder (default: the current folder)\n"
    "  --disc DIR    the folder holding the data disc (default: looked for at the removable-media\n"
    "                folders /media/$USER/*, /run/media/$USER/*, /media/*, /mnt/*, /cdrom)\n"
    "  --depth 15|16 the display's pixel format: 16 RGB 565 (default), 15 RGB 555\n"
    "  --verbose     print the data search order and the game's events on stderr\n"
    "  PrintScreen writes a screenshot to $XDG_DATA_HOME/zorvat/screenshots; Ctrl+C ends the game.\n";

int usageError(const std::string& why) {
  std::fprintf(stderr, "zorvat: %s\n%s", why.c_str(), kUsage);
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  sdl::Options options;
  core::DataRoots roots;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // An option that needs a value matches only when one follows; as the last argument it falls
    // through to the "unknown or incomplete" message.
    bool hasValue = i + 1 < argc;
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (a == "--version") {
      std::printf("zorvat 0.1.0\n");
      return 0;
    } else if (a == "--windowed") {
      options.windowed = true;
    } else if (a == "--verbose") {
      options.verbose = true;
    } else if (a == "--scale" && hasValue) {
      // atoi gives 0 for text that is not a number, which the range test below then refuses.
      options.scale = std::atoi(argv[++i]);
      options.windowed = true;
      if (options.scale < 1 || options.scale > 16) return usageError("--scale N, 1 to 16");
    } else if (a == "--data" && hasValue) {
      roots.gameDir = argv[++i];
    } else if (a == "--disc" && hasValue) {
      roots.namedDisc = argv[++i];
    } else if (a == "--depth" && hasValue) {
      std::string v = argv[++i];
      if (v != "15" && v != "16") return usageError("--depth is 15 or 16");
      options.depth = v == "15" ? 15 : 16;
    } else {
      return usageError("unknown or incomplete option \"" + a + "\"");
    }
  }
  if (std::string problem = core::dataRootsProblem(roots); !problem.empty()) return usageError(problem);
  if (std::string warning = core::dataRootsWarning(roots); !warning.empty())
    std::fprintf(stderr, "zorvat: %s\n", warning.c_str());
  // Used by the smoke test: the game is asked to quit after that many frames.
  if (const char* n = std::getenv("ZORVAT_QUIT_AFTER_FRAMES")) options.quitAfterFrames = std::atoi(n);

  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "zorvat: no display: %s\n", SDL_GetError());
    return 1;
  }
  // Static, because backend.all() hands out pointers to this object and they must stay valid while
  // the game runs. Its destructor closes sound, display and window.
  static sdl::SdlBackend backend(options);
  std::string error;
  if (!backend.createWindow(error)) {
    std::fprintf(stderr, "zorvat: no window: %s\n", error.c_str());
    return 1;
  }
  // The window has to exist by now: openDisplay fails without one.
  platform::installBackend(backend.all());
  auto order = core::setupDataRoots(roots);
  if (options.verbose)
    for (auto& line : order) std::fprintf(stderr, "zorvat: %s\n", line.c_str());
  // Errors are values; this only keeps an unforeseen exception from ending in an abort.
  try {
    platform::exitProcess(core::runGame());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zorvat: %s\n", e.what());
    return 1;
  }
}
