// Sequential file access over the path resolver and POSIX descriptors.
#include "platform/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/diagnostics.h"
#include "platform/paths.h"

namespace platform {

// Opens a game path as a POSIX descriptor and reads it in small chunks, turning failures into the
// game's result codes. openRead resolves the path and remembers the name, which read later shows
// in its error box. The caller owns the descriptor and gives it back through close.
FileAccess* fileAccess = nullptr;

long readInChunks(const std::function<long(uint8_t*, uint32_t)>& readChunk, uint8_t* dest, uint32_t count) {
  uint32_t total = 0;
  while (total < count) {
    // A count of 1,200 is asked for as 512, 512 and 176 bytes when each chunk comes back full; a
    // short chunk only makes the loop go round again.
    uint32_t ask = count - total < kReadChunk ? count - total : kReadChunk;
    long got = readChunk(dest + total, ask);
    // The bytes already read stay in dest, but their total is not reported.
    if (got < 0) return -1;
    if (got == 0) break;
    total += static_cast<uint32_t>(got);
  }
  return total;
}

int FileAccess::openRead(const std::string& windowsPath, FileHandle* outHandle) {
  if (outHandle) *outHandle = -1;
  int fd = -1;
  if (auto path = resolvePath(windowsPath)) {
    fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st;
    // POSIX lets a directory be opened read-only, so anything but a regular file is turned away
    // here.
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
      ::close(fd);
      fd = -1;
    }
  }
  if (fd < 0) {
    errorBox("ERREUR FileOpen", "Sur le fichier : " + windowsPath);
    return 0x400;
  }
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  lastName_ = windowsPath.substr(0, 127);
  if (outHandle) *outHandle = fd;
  return 0;
}

int FileAccess::read(FileHandle handle, void* dest, uint32_t count, uint32_t* outRead) {
  long total = readInChunks(
      [handle](uint8_t* to, uint32_t size) -> long {
        ssize_t n;
        // A signal can interrupt read before any byte arrives; that is no failure, so the call is
        // repeated.
        do n = ::read(handle, to, size);
        while (n < 0 && errno == EINTR);
        return n;
      },
      static_cast<uint8_t*>(dest), count);
  if (outRead) *outRead = total < 0 ? 0 : static_cast<uint32_t>(total);
  if (total < 0) {
    errorBox("ERREUR ReadFile", "Sur le fichier : " + lastName_);
    return 0x401;
  }
  return 0;
}

int FileAccess::seekFromStart(FileHandle handle, uint32_t offset, uint32_t* outPosition) {
  off_t at = ::lseek(handle, static_cast<off_t>(offset), SEEK_SET);
  if (at < 0) return 0x405;
  if (outPosition) *outPosition = static_cast<uint32_t>(at);
  return 0;
}

int FileAccess::close(FileHandle handle) {
  if (handle < 0 || ::close(handle) != 0) {
    errorBox("ERREUR CloseFile", "");
    return 0x403;
  }
  return 0;
}

}  // namespace platform
