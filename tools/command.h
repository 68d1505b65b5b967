// The toolkit's command groups, their shared argument reader, and the two commands that every
// format adds to: `info` (what is this file) and `check` (is this data tree sound).
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tool {

// Arguments after the group name: positionals in order, "--name value" options and "--flag"s.
class Args {
 public:
  // valueOptions lists the options that take a value ("--quality"); any other "--x" is a flag.
  Args(const std::vector<std::string>& argv, const std::vector<std::string>& valueOptions);
  const std::vector<std::string>& positional() const { return positional_; }
  bool flag(const std::string& name) const;
  bool has(const std::string& name) const { return values_.count(name) != 0; }
  std::string value(const std::string& name, const std::string& fallback = "") const;
  // The option as an integer; false (with a message on stderr) when it is not one.
  bool intValue(const std::string& name, long fallback, long& out) const;
  bool wantsHelp() const { return flag("help") || flag("h"); }
  // Options and flags given that are not in `known` ("help" is always known); their names.
  std::vector<std::string> unknown(const std::vector<std::string>& known) const;

 private:
  std::vector<std::string> positional_;
  std::map<std::string, std::string> values_;
  std::vector<std::string> flags_;
};

using Run = int (*)(const std::vector<std::string>& argv);

struct Command {
  std::string name;
  std::string summary;  // one line for the top-level help
  Run run;
};

// Registers a command group at start-up: `static tool::Register reg{"tga", "...", runTga};`.
struct Register {
  Register(const char* name, const char* summary, Run run);
};
const std::vector<Command>& commands();

// `info` probes: each looks at a file's bytes and, when it knows the format, describes it.
using InfoProbe = bool (*)(const std::string& path, const std::vector<uint8_t>& bytes, std::string& text);
struct RegisterInfo {
  RegisterInfo(int order, InfoProbe probe);  // lower order is asked first
};
// Asks the probes in order; false when none knows the bytes (a packed file's probe describes
// its unpacked content through this).
bool describeFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& text);

// `check` contributors: each checks its part of a data tree and reports what it finds.
struct CheckReport {
  int errors = 0;
  int warnings = 0;
  // "file:line: caption: text" lines, in the order found.
  void error(const std::string& line);
  void warning(const std::string& line);
};
using CheckStep = void (*)(const std::string& dataDir, CheckReport& report);
// What keeps the game file at windowsPath below dataDir from being read: "" when it is a regular
// file of at most `limit` bytes (0: any size), else "absent", "a folder, not a file" or its size.
std::string gameFileProblem(const std::string& dataDir, const std::string& windowsPath, size_t limit = 0);
struct RegisterCheck {
  RegisterCheck(int order, const char* what, CheckStep step);
};

// Common helpers for command bodies.
int fail(const std::string& message);  // prints "zorvat-tool: message" on stderr, returns 1
int usageFail(const std::string& message);  // the same for a wrong command line: returns 2
// A whole regular file; false with "PATH: does not exist", "is a folder" or the system's reason.
bool readWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error);
// Writes through a temporary file, over nothing or a file of the bytes' own kind (file_kind.h);
// false with the reason otherwise.
bool writeWholeFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error);
// A progress line on stderr ("label: done/total"), rewritten in place, shown only on a terminal;
// done == total ends its line, and endProgress ends one that stopped short (on a failure).
void progress(const std::string& label, long done, long total);
void endProgress();

}  // namespace tool
