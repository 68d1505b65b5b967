// Atomic writes and whole reads of the GAME folder's files.
#include "saves/game_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/paths.h"

namespace saves {

namespace {

// Replaces a file by filling a temporary neighbour, syncing it and renaming it over the target,
// and reads files up to a byte limit. Writes by name resolve their path under GAME, make the
// folder if needed and then use the same atomic routine as host paths. The mark below joins the
// target's name to a random suffix, and the cleanup finds leftovers by that same prefix.
constexpr const char* kTemporaryMark = ".zorvat-tmp-";

// Takes its reason from errno, so call it straight after the failing call, before a close or
// unlink can overwrite it.
std::string failure(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

void removeStaleTemporaries(const std::string& folder, const std::string& name) {
  std::string prefix = name + kTemporaryMark;
  DIR* d = ::opendir(folder.c_str());
  if (!d) return;
  while (dirent* e = ::readdir(d))
    if (std::strncmp(e->d_name, prefix.c_str(), prefix.size()) == 0)
      ::unlink((folder + "/" + e->d_name).c_str());
  ::closedir(d);
}

bool writeAll(int fd, const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    // A write may take fewer bytes than asked, so the loop goes on from done; a call interrupted
    // by a signal is repeated.
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += size_t(n);
  }
  return true;
}

}  // namespace

bool writeFileAtomically(const std::string& hostPath, const std::vector<uint8_t>& bytes, std::string& error) {
  size_t slash = hostPath.find_last_of('/');
  // A file directly under the root needs its own case, since substr(0, 0) would give an empty
  // folder.
  std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : hostPath.substr(0, slash);
  std::string name = slash == std::string::npos ? hostPath : hostPath.substr(slash + 1);
  removeStaleTemporaries(folder, name);
  // It must share the target's folder because rename cannot cross file systems; mkstemp fills in
  // the six X's in place.
  std::string temporary = folder + "/" + name + kTemporaryMark + "XXXXXX";
  int fd = ::mkstemp(temporary.data());
  if (fd < 0) {
    error = failure("cannot create a file in", folder);
    return false;
  }
  bool written = writeAll(fd, bytes);
  if (!written) error = failure("cannot write", temporary);
  // Synced before the rename, or a crash could leave the final name on incomplete data.
  if (written && ::fsync(fd) != 0) {
    error = failure("cannot flush", temporary);
    written = false;
  }
  // The file is closed even after a failure, but the first error is the one kept.
  if (::close(fd) != 0 && written) {
    error = failure("cannot close", temporary);
    written = false;
  }
  // mkstemp makes the file private; give it the usual permissions of a user's file.
  if (written) ::chmod(temporary.c_str(), 0644);
  if (written && ::rename(temporary.c_str(), hostPath.c_str()) != 0) {
    error = failure("cannot replace", hostPath);
    written = false;
  }
  if (!written) {
    ::unlink(temporary.c_str());
    return false;
  }
  // The rename is durable once the folder is synced; a folder that cannot be synced still has it.
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

bool writeGameFile(const std::string& name, const std::vector<uint8_t>& bytes, std::string& error) {
  auto folder = platform::resolvePath("GAME");
  if (!folder) {
    error = "the GAME folder lies outside the game's folders";
    return false;
  }
  struct stat st;
  if (::stat(folder->c_str(), &st) != 0 && ::mkdir(folder->c_str(), 0755) != 0) {
    error = failure("cannot create the folder", *folder);
    return false;
  }
  auto path = platform::resolvePath("GAME\\" + name);
  if (!path) {
    error = "GAME\\" + name + " lies outside the game's folders";
    return false;
  }
  return writeFileAtomically(*path, bytes, error);
}

bool readGameFile(const std::string& name, size_t limit, std::vector<uint8_t>& bytes) {
  bytes.clear();
  FILE* f = platform::openFile("GAME\\" + name, "rb");
  if (!f) return false;
  bytes.resize(limit + 1);
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
  std::fclose(f);
  return true;
}

}  // namespace saves
