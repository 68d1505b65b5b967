// zorvat-tool check DATA_DIR: loads a data tree with the engine's own parsers and reports every
// fault it finds, errors and warnings, with file and line.
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/paths.h"
#include "tools/command.h"

namespace tool {

namespace {
// Check steps register themselves through RegisterCheck objects during static initialisation and
// are kept sorted by order. runCheck then calls them one after another on the same folder, with
// one shared CheckReport that prints findings as they come. Only its error count decides the exit
// code, so a run with warnings alone returns 0.
struct Step {
  int order;
  const char* what;
  CheckStep step;
};
// A function-local static is built on first use, so registrations from other source files work
// whatever the order of static initialisation.
std::vector<Step>& steps() {
  static std::vector<Step> all;
  return all;
}

int runCheck(const std::vector<std::string>& argv) {
  Args args(argv, {});
  if (args.wantsHelp() || args.positional().size() != 1) {
    std::fprintf(args.wantsHelp() ? stdout : stderr,
                 "usage: zorvat-tool check DATA_DIR\n"
                 "Loads the game data below DATA_DIR with the engine's parsers and prints every\n"
                 "error and warning as file:line: caption: text. Exits 1 when there are errors.\n"
                 "docs/game-data.md says what a game folder holds and how to make each file.\n");
    return args.wantsHelp() ? 0 : 2;
  }
  const std::string& dir = args.positional()[0];
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec))
    return fail(dir +
                (std::filesystem::exists(dir, ec) ? ": is a file, not a game folder" : ": no such folder"));
  CheckReport report;
  for (auto& s : steps()) s.step(dir, report);
  std::printf("%d error(s), %d warning(s)\n", report.errors, report.warnings);
  return report.errors ? 1 : 0;
}

Register reg{"check", "check a game data tree with the engine's own parsers", runCheck};
}  // namespace

std::string gameFileProblem(const std::string& dataDir, const std::string& windowsPath, size_t limit) {
  auto host = platform::resolveBelow(dataDir, windowsPath);
  std::error_code ec;
  if (!host || !std::filesystem::exists(*host, ec)) return "absent";
  if (std::filesystem::is_directory(*host, ec)) return "a folder, not a file";
  uintmax_t size = std::filesystem::file_size(*host, ec);
  // Must come before the size test: on failure file_size returns the largest uintmax_t, which
  // would read as a huge file.
  if (ec) return ec.message();
  // A limit of 0 turns the test off, and a file of exactly limit bytes passes.
  if (limit && size > limit)
    return std::to_string(size) + " bytes, more than the game's memory holds (" + std::to_string(limit) + ")";
  return "";
}

RegisterCheck::RegisterCheck(int order, const char* what, CheckStep step) {
  steps().push_back({order, what, step});
  // Stable, so steps with equal order run in the order they registered.
  std::stable_sort(steps().begin(), steps().end(), [](auto& a, auto& b) { return a.order < b.order; });
}

}  // namespace tool
