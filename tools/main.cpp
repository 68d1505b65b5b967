// zorvat-tool: inspect, convert and author the engine's data; dispatches to the command groups.
#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "tools/command.h"

namespace {
void usage(FILE* out) {
  std::fprintf(out,
               "usage: zorvat-tool <command> [options] args\n"
               "       zorvat-tool <command> --help\n\ncommands:\n");
  for (auto& c : tool::commands()) std::fprintf(out, "  %-12s %s\n", c.name.c_str(), c.summary.c_str());
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    usage(stderr);
    return 2;
  }
  std::string name = argv[1];
  if (name == "--help" || name == "-h" || name == "help") {
    usage(stdout);
    return 0;
  }
  if (name == "--version") {
    std::printf("zorvat-tool 0.1.0\n");
    return 0;
  }
  std::vector<std::string> rest(argv + 2, argv + argc);
  for (auto& c : tool::commands())
    if (c.name == name) {
      // Errors are values; this only keeps an unforeseen exception from ending in an abort.
      try {
        return c.run(rest);
      } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "zorvat-tool: %s: out of memory\n", name.c_str());
      } catch (const std::exception& e) {
        std::fprintf(stderr, "zorvat-tool: %s: %s\n", name.c_str(), e.what());
      }
      return 1;
    }
  std::fprintf(stderr, "zorvat-tool: unknown command \"%s\"\n", name.c_str());
  usage(stderr);
  return 2;
}
