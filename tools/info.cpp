// zorvat-tool info FILE: names the format of a file and describes its main fields.
#include <algorithm>
#include <cstdio>

#include "tools/command.h"

namespace tool {

namespace {
// Identifies a file by asking registered probes in rising order until one accepts it. RegisterInfo
// objects add the probes before main, and runInfo prints the text that describeFile brings back.
// The list is a local static, built on first use, so registration works whichever source file is
// initialised first.
std::vector<std::pair<int, InfoProbe>>& probes() {
  static std::vector<std::pair<int, InfoProbe>> all;
  return all;
}

int runInfo(const std::vector<std::string>& argv) {
  Args args(argv, {});
  if (args.wantsHelp() || args.positional().size() != 1) {
    std::fprintf(args.wantsHelp() ? stdout : stderr,
                 "usage: zorvat-tool info FILE\n"
                 "Says what FILE is (any format the engine reads) and prints its main fields.\n");
    return args.wantsHelp() ? 0 : 2;
  }
  const std::string& path = args.positional()[0];
  std::vector<uint8_t> bytes;
  std::string error;
  if (!readWholeFile(path, bytes, error)) return fail(error);
  std::string text;
  if (describeFile(path, bytes, text)) {
    std::fputs(text.c_str(), stdout);
    if (!text.empty() && text.back() != '\n') std::fputc('\n', stdout);
    return 0;
  }
  return fail(path + ": not a file format that zorvat-tool knows (" + std::to_string(bytes.size()) + " bytes)");
}

Register reg{"info", "say what a file is and print its main fields", runInfo};
}  // namespace

bool describeFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& text) {
  for (auto& [order, probe] : probes()) {
    // Drops what a refusing probe may have left in the text.
    text.clear();
    if (probe(path, bytes, text)) return true;
  }
  return false;
}

RegisterInfo::RegisterInfo(int order, InfoProbe probe) {
  probes().emplace_back(order, probe);
  // Sorted after each addition; being stable, it keeps probes of equal order in the sequence they
  // registered.
  std::stable_sort(probes().begin(), probes().end(),
                   [](auto& a, auto& b) { return a.first < b.first; });
}

}  // namespace tool
