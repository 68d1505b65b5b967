// Command registry, argument reader and shared helpers of zorvat-tool.
#include "tools/command.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/diagnostics.h"
#include "tools/file_kind.h"

namespace tool {

namespace {
// Register objects fill a name-sorted command list at start-up, and a command body parses its
// arguments with Args and turns failures into exit codes through fail or usageFail. Both first
// close a half-written progress line, which progress and endProgress track in one shared flag. The
// file helpers move whole files through memory and hand failures back as text in error instead of
// printing them.
std::vector<Command>& registry() {
  static std::vector<Command> all;
  return all;
}
}  // namespace

Args::Args(const std::vector<std::string>& argv, const std::vector<std::string>& valueOptions) {
  for (size_t i = 0; i < argv.size(); ++i) {
    const std::string& a = argv[i];
    // A dash before a digit or a dot starts a number, so "-5" and "-.5" are positionals, as is a
    // lone "-".
    if (a.size() > 1 && a[0] == '-' && !(a.size() > 1 && (std::isdigit((unsigned char)a[1]) || a[1] == '.'))) {
      // One or two dashes give the same name, and valueOptions is compared with the name after the
      // dashes are gone.
      std::string name = a.substr(a[1] == '-' ? 2 : 1);
      size_t eq = name.find('=');
      if (eq != std::string::npos) {
        // The "=" form stores a value even for a name not in valueOptions, and splits at the first
        // "=", so "--a=b=c" gives a the value "b=c".
        values_[name.substr(0, eq)] = name.substr(eq + 1);
      } else if (std::find(valueOptions.begin(), valueOptions.end(), name) != valueOptions.end() &&
                 i + 1 < argv.size()) {
        // Takes the next argument whatever it looks like, dash included. A listed option that
        // comes last has nothing to take and is kept as a flag.
        values_[name] = argv[++i];
      } else {
        flags_.push_back(name);
      }
    } else {
      positional_.push_back(a);
    }
  }
}

bool Args::flag(const std::string& name) const {
  return std::find(flags_.begin(), flags_.end(), name) != flags_.end();
}

std::string Args::value(const std::string& name, const std::string& fallback) const {
  auto it = values_.find(name);
  return it == values_.end() ? fallback : it->second;
}

bool Args::intValue(const std::string& name, long fallback, long& out) const {
  auto it = values_.find(name);
  if (it == values_.end()) {
    out = fallback;
    return true;
  }
  char* end = nullptr;
  // Base 0 reads the prefix: "0x10" is 16 and "010" is 8.
  out = std::strtol(it->second.c_str(), &end, 0);
  // "12k" stops at the k and is refused. Empty text needs its own test because *end is already the
  // terminator there. out has been overwritten even when this returns false.
  if (it->second.empty() || *end) {
    std::fprintf(stderr, "zorvat-tool: --%s wants a number, not \"%s\"\n", name.c_str(), it->second.c_str());
    return false;
  }
  return true;
}

// Flags come first in command-line order, then valued options in name order, since values_ is a
// sorted map.
std::vector<std::string> Args::unknown(const std::vector<std::string>& known) const {
  std::vector<std::string> out;
  auto isKnown = [&](const std::string& n) {
    return n == "help" || n == "h" || std::find(known.begin(), known.end(), n) != known.end();
  };
  for (auto& f : flags_)
    if (!isKnown(f)) out.push_back(f);
  for (auto& [n, v] : values_)
    if (!isKnown(n)) out.push_back(n);
  return out;
}

Register::Register(const char* name, const char* summary, Run run) {
  registry().push_back({name, summary, run});
  std::sort(registry().begin(), registry().end(),
            [](const Command& a, const Command& b) { return a.name < b.name; });
}

const std::vector<Command>& commands() { return registry(); }

void CheckReport::error(const std::string& line) {
  ++errors;
  std::printf("error: %s\n", line.c_str());
}

void CheckReport::warning(const std::string& line) {
  ++warnings;
  std::printf("warning: %s\n", line.c_str());
}

int fail(const std::string& message) {
  endProgress();
  std::fprintf(stderr, "zorvat-tool: %s\n", message.c_str());
  return 1;
}

int usageFail(const std::string& message) {
  fail(message);
  return 2;
}

bool readWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    error = path + (errno == ENOENT ? ": does not exist" : ": " + std::string(std::strerror(errno)));
    return false;
  }
  if (S_ISDIR(st.st_mode)) {
    error = path + ": is a folder, not a file";
    return false;
  }
  // Pipes and devices stop here, because the read below relies on st_size.
  if (!S_ISREG(st.st_mode)) {
    error = path + ": is not a regular file";
    return false;
  }
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    error = path + ": cannot open the file: " + std::strerror(errno);
    return false;
  }
  bytes.resize(size_t(st.st_size));
  size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
  bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) {
    error = path + ": read failed: " + std::strerror(errno);
    return false;
  }
  // Drops the unused tail if the file got shorter after the stat.
  bytes.resize(got);
  return true;
}

bool writeWholeFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
  // Asked before anything is created, so a refusal leaves the disk untouched.
  if (!mayWrite(path, kindOf(bytes), error)) return false;
  // In the same folder as the target, so the rename stays within a folder and an existing file
  // keeps its content until the new one is complete.
  std::string tmp = path + ".tmp";
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) {
    error = path + ": cannot create the file: " + std::strerror(errno);
    return false;
  }
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // The call stands left of && so that it runs even after a short write; fclose below does the
  // same, which also releases the handle.
  ok = std::fflush(f) == 0 && ok;
  // Saved now because later calls, such as the remove, may change errno.
  int why = errno;
  ok = std::fclose(f) == 0 && ok;
  if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) ok = false, why = errno;
  if (!ok) {
    std::remove(tmp.c_str());
    error = path + ": write failed: " + std::strerror(why);
    return false;
  }
  return true;
}

namespace {
bool progressOpen = false;  // a progress line is on the terminal without its line end
}  // namespace

void progress(const std::string& label, long done, long total) {
  static const bool terminal = ::isatty(2) != 0;
  if (!terminal) return;
  // The carriage return rewrites the line in place: 3 of 10 leaves it open, 10 of 10 ends it.
  std::fprintf(stderr, "\r%s: %ld/%ld%s", label.c_str(), done, total, done >= total ? "\n" : "");
  std::fflush(stderr);
  progressOpen = done < total;
}

// Does nothing when no line is open, so fail can call it every time.
void endProgress() {
  if (progressOpen) std::fputc('\n', stderr);
  progressOpen = false;
}

}  // namespace tool
