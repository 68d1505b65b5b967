// Test helpers that run the project's programs and read what they wrote.
#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace testing_support {

// A whole file as bytes in a string ("" when it cannot be read).
inline std::string readFileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct CommandResult {
  int code = -1;    // the exit code, -1 when the command did not exit normally
  std::string out;  // standard output
  std::string err;  // standard error
  std::string output() const { return out + err; }
};

// Runs a shell command line and gathers its exit code, standard output and standard error.
inline CommandResult runCommand(const std::string& command) {
  char outName[] = "/tmp/zorvat-out-XXXXXX", errName[] = "/tmp/zorvat-err-XXXXXX";
  int outFd = ::mkstemp(outName), errFd = ::mkstemp(errName);
  CommandResult r;
  if (outFd >= 0 && errFd >= 0) {
    int status = std::system(("(" + command + ") >" + outName + " 2>" + errName).c_str());
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = readFileText(outName);
    r.err = readFileText(errName);
  }
  if (outFd >= 0) ::close(outFd), ::unlink(outName);
  if (errFd >= 0) ::close(errFd), ::unlink(errName);
  return r;
}

// The path of one of the programs the build made ("zorvat-tool", "zorvat-headless", ...).
inline std::string programPath(const std::string& name) { return std::string(ZORVAT_BUILD_DIR) + "/" + name; }

// Runs zorvat-tool with the given arguments.
inline CommandResult runTool(const std::string& args) { return runCommand(programPath("zorvat-tool") + " " + args); }

}  // namespace testing_support
