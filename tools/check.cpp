// zorvat-tool check DATA_DIR: loads a data tree with the engine's own parsers and reports every
// fault it finds, errors and warnings, with file and line.
#include <algorithm>
#include <cstdio>

#include "tools/command.h"

namespace tool {

namespace {
struct Step {
  int order;
  const char* what;
  CheckStep step;
};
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
                 "error and warning as file:line: caption: text. Exits 1 when there are errors.\n");
    return args.wantsHelp() ? 0 : 2;
  }
  CheckReport report;
  for (auto& s : steps()) s.step(args.positional()[0], report);
  std::printf("%d error(s), %d warning(s)\n", report.errors, report.warnings);
  return report.errors ? 1 : 0;
}

Register reg{"check", "check a game data tree with the engine's own parsers", runCheck};
}  // namespace

RegisterCheck::RegisterCheck(int order, const char* what, CheckStep step) {
  steps().push_back({order, what, step});
  std::stable_sort(steps().begin(), steps().end(), [](auto& a, auto& b) { return a.order < b.order; });
}

}  // namespace tool
