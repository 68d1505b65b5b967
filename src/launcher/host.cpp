// Host services of the launcher: drive folders, the INI folder, existence, locks, program start.
#include "launcher/host.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/paths.h"

// Windows-style names become host paths by choosing a root, resolving the rest below it and
// tidying the slashes; a missing root or failed step passes through as an empty optional. The file
// tests take such host paths and share one way of opening. The environment declared here is handed
// on to started programs.
extern char** environ;

namespace launcher {

namespace {
std::optional<std::string> driveFolder(char letter) {
  std::string name = "ZORVAT_DRIVE_";
  name += static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  const char* folder = std::getenv(name.c_str());
  // A variable that is set but empty counts as unset.
  if (folder && *folder) return std::string(folder);
  if (name.back() == 'C') return std::string("/");
  return std::nullopt;
}

std::optional<std::string> currentFolder() {
  char buffer[PATH_MAX];
  if (!::getcwd(buffer, sizeof buffer)) return std::nullopt;
  return std::string(buffer);
}

// The resolver joins a root of "/" or "dir/" with another "/": one separator between names.
std::string collapseSlashes(const std::string& path) {
  std::string out;
  for (char c : path)
    if (c != '/' || out.empty() || out.back() != '/') out += c;
  return out;
}

std::optional<std::string> resolved(const std::optional<std::string>& root, std::string_view rest) {
  if (!root) return std::nullopt;
  auto path = platform::resolveBelow(*root, rest);
  if (!path) return std::nullopt;
  return collapseSlashes(*path);
}

int openForReading(const std::string& path) {
  // O_NONBLOCK keeps a named pipe without a writer from stalling the open, and O_CLOEXEC keeps the
  // descriptor out of started programs.
  return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}
}  // namespace

std::optional<std::string> hostPath(std::string_view windowsPath) {
  if (windowsPath.size() >= 2 && windowsPath[1] == ':' &&
      std::isalpha(static_cast<unsigned char>(windowsPath[0])))
    return resolved(driveFolder(windowsPath[0]), windowsPath.substr(2));
  if (!windowsPath.empty() && windowsPath[0] == '/') return resolved(std::string("/"), windowsPath);
  return resolved(currentFolder(), windowsPath);
}

std::optional<std::string> profilePath(std::string_view iniName) {
  std::string folder;
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  // A relative XDG_CONFIG_HOME is ignored and the HOME default used.
  if (config && config[0] == '/')
    folder = config;
  else if (home && *home)
    folder = std::string(home) + "/.config";
  else
    return std::nullopt;
  return resolved(folder + "/zorvat", iniName);
}

bool fileExists(const std::string& hostPath) {
  int fd = openForReading(hostPath);
  if (fd < 0) return false;
  struct stat st;
  bool isFile = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  ::close(fd);
  return isFile;
}

bool lockHeld(const std::string& hostPath) {
  int fd = openForReading(hostPath);
  if (fd < 0) return false;
  bool held = false;
  // LOCK_NB makes a conflict return at once. Success means this process has just taken the lock,
  // so it is given back.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
    held = errno == EWOULDBLOCK;
  else
    ::flock(fd, LOCK_UN);
  struct flock probe = {};
  // A write lock conflicts with both read and write locks, and the zeroed length covers the whole
  // file. F_GETLK only asks: it sets l_type to F_UNLCK when nothing conflicts.
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  if (!held && ::fcntl(fd, F_GETLK, &probe) == 0) held = probe.l_type != F_UNLCK;
  ::close(fd);
  return held;
}

void startProgram(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  // The null ends the array for posix_spawn. The pointers borrow from argv's strings, which
  // outlive the call; argv must not be empty, as args[0] is the program.
  args.push_back(nullptr);
  pid_t pid;
  ::posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ);
}

}  // namespace launcher
