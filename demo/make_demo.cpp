// zorvat-tool make-demo DIR: writes the demo game into DIR, every file made by the generator.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "demo/game_files.h"
#include "tools/command.h"

namespace {

namespace fs = std::filesystem;

// Marks a folder made by this command, so that making the demo again may replace its files.
const char* const kMarker = ".zorvat-demo";

const char* const kUsage =
    "usage: zorvat-tool make-demo DIR\n"
    "Writes the demo game into DIR (made when missing): places, videos, music, voices, the\n"
    "encyclopedia, fonts and every other file the game reads, all made by the generator from\n"
    "its own code and the system's DejaVu fonts; the same bytes on every run. A folder that\n"
    "holds other files than an earlier demo is refused; an earlier demo is replaced (its GAME\n"
    "folder, where the game keeps saved games and options, is kept).\n";

// Empties an earlier demo folder but its GAME folder; refuses a folder that holds anything else.
bool prepareFolder(const fs::path& dir, std::string& error) {
  // Every check that can refuse the folder comes before the first removal, so a refusal leaves its
  // files as they were. A missing folder is created and returned at once, with nothing to empty.
  std::error_code ec;
  if (!fs::exists(dir, ec)) {
    if (!fs::create_directories(dir, ec)) {
      error = dir.string() + ": cannot create the folder: " + ec.message();
      return false;
    }
    return true;
  }
  if (!fs::is_directory(dir, ec)) {
    error = dir.string() + ": not a folder";
    return false;
  }
  bool empty = fs::directory_iterator(dir, ec) == fs::directory_iterator();
  if (empty) return true;
  // Only the marker's presence as a regular file counts; its content is not read. Without it, a
  // folder with anything inside is refused.
  if (!fs::is_regular_file(dir / kMarker, ec)) {
    error = dir.string() + ": the folder holds files that are not an earlier demo; give an empty or new folder";
    return false;
  }
  for (auto& e : fs::directory_iterator(dir, ec)) {
    std::string name = e.path().filename().string();
    // Both spellings are kept. The marker gets no such exception: it goes with the other files,
    // and writeFiles puts it back.
    if (name == "GAME" || name == "game") continue;
    fs::remove_all(e.path(), ec);
    if (ec) {
      error = e.path().string() + ": cannot remove: " + ec.message();
      return false;
    }
  }
  return true;
}

bool writeFiles(const fs::path& dir, const demo::GameFiles& files, std::string& error) {
  for (auto& [path, bytes] : files.all()) {
    fs::path target = dir / path;
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (ec) {
      error = target.parent_path().string() + ": cannot create the folder: " + ec.message();
      return false;
    }
    if (!tool::writeWholeFile(target.string(), bytes, error)) return false;
  }
  // The marker comes last: if a write fails earlier, the function returns without it, and a partly
  // written folder does not pass for a finished demo.
  std::vector<uint8_t> marker = {'z', 'o', 'r', 'v', 'a', 't', ' ', 'd', 'e', 'm', 'o', '\n'};
  return tool::writeWholeFile((dir / kMarker).string(), marker, error);
}

// Returns 0 for help or success and 2 for a wrong command line; later failures return what
// tool::fail gives.
int runMakeDemo(const std::vector<std::string>& argv) {
  tool::Args args(argv, {});
  if (args.wantsHelp()) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  auto bad = args.unknown({});
  if (!bad.empty() || args.positional().size() != 1) {
    if (!bad.empty()) std::fprintf(stderr, "zorvat-tool: make-demo: unknown option --%s\n", bad[0].c_str());
    std::fputs(kUsage, stderr);
    return 2;
  }
  fs::path dir = args.positional()[0];
  std::string error;
  // The folder is settled before the generator starts, so an unsuitable DIR is reported without
  // waiting for any rendering.
  if (!prepareFolder(dir, error)) return tool::fail(error);
  // Descriptor 2 is standard error. When it is redirected to a file or a pipe, the callback does
  // nothing and no progress reaches the log.
  bool terminal = isatty(2);
  demo::GameFiles files;
  if (!demo::makeDemoFiles(files, error, [terminal](int done, int total) {
        if (terminal) tool::progress("make-demo", done, total);
      }))
    return tool::fail("make-demo: " + error);
  if (!writeFiles(dir, files, error)) return tool::fail(error);
  return 0;
}

// Nothing here calls runMakeDemo directly; constructing this object at program start passes the
// name, the summary and the function on.
tool::Register reg{"make-demo", "write the demo game into a folder", runMakeDemo};

}  // namespace
