// The quoting rules of Windows command lines, so programs start without a shell.
#include "launcher/command_line.h"

namespace launcher {

namespace {
// One index moves through the line once, first over the program name, where only quotes are
// special, then over the arguments with the full backslash rules. Blanks separate words in both
// parts.
bool isBlank(char c) {
  return c == ' ' || c == '\t';
}
}  // namespace

std::vector<std::string> splitCommandLine(std::string_view line) {
  std::vector<std::string> args;
  size_t i = 0, n = line.size();
  while (i < n && isBlank(line[i])) ++i;
  if (i == n) return args;

  std::string program;
  bool quoted = false;
  for (; i < n && (quoted || !isBlank(line[i])); ++i) {
    if (line[i] == '"')
      quoted = !quoted;
    else
      program += line[i];
  }
  args.push_back(program);

  for (;;) {
    while (i < n && isBlank(line[i])) ++i;
    if (i == n) break;
    std::string arg;
    quoted = false;
    while (i < n && (quoted || !isBlank(line[i]))) {
      if (line[i] == '\\') {
        size_t count = 0;
        for (; i < n && line[i] == '\\'; ++i) ++count;
        if (i < n && line[i] == '"') {
          // Three backslashes and a quote give one backslash and a literal quote; after an even
          // count the quote is left for the next round to open or close a part.
          arg.append(count / 2, '\\');
          if (count % 2 == 1) {
            arg += '"';
            ++i;
          }
        } else {
          arg.append(count, '\\');
        }
      } else if (line[i] == '"') {
        if (quoted && i + 1 < n && line[i + 1] == '"') {
          arg += '"';
          i += 2;
        } else {
          quoted = !quoted;
          ++i;
        }
      } else {
        arg += line[i++];
      }
    }
    // Pushed even when empty, so "" yields an empty argument.
    args.push_back(arg);
  }
  return args;
}

}  // namespace launcher
