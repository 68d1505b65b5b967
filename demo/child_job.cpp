// Child processes that send their work's bytes back through a pipe: a status byte, the length,
// then the bytes or the error text.
#include "demo/child_job.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace demo {

namespace {

// Runs work in a forked child and carries its outcome back over a pipe. The constructor forks; the
// child writes its reply and exits, while the parent keeps the read end until result() reads the
// fields in the same order. If the pipe or the fork fails, the work runs inside the constructor
// and result() hands over the stored outcome. writeAll and readAll loop because one call may move
// only part of the bytes.
bool writeAll(int fd, const void* data, size_t size) {
  const uint8_t* p = static_cast<const uint8_t*>(data);
  while (size > 0) {
    ssize_t n = ::write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= size_t(n);
  }
  return true;
}

bool readAll(int fd, void* data, size_t size) {
  uint8_t* p = static_cast<uint8_t*>(data);
  while (size > 0) {
    ssize_t n = ::read(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    // Zero means the writer closed its end, so a child that dies midway gives false here.
    if (n <= 0) return false;
    p += n;
    size -= size_t(n);
  }
  return true;
}

}  // namespace

ChildJob::ChildJob(const Work& work) {
  int fds[2];
  if (::pipe(fds) == 0) {
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(fds[0]);
      std::vector<uint8_t> out;
      std::string error;
      bool ok = work(out, error);
      const std::string& body = ok ? std::string(out.begin(), out.end()) : error;
      uint8_t status = ok ? 1 : 0;
      uint64_t size = body.size();
      bool sent = writeAll(fds[1], &status, 1) && writeAll(fds[1], &size, 8) && writeAll(fds[1], body.data(), body.size());
      ::_exit(sent ? 0 : 1);
    }
    ::close(fds[1]);
    if (pid_ > 0) {
      pipe_ = fds[0];
      return;
    }
    ::close(fds[0]);
  }
  inlineOk_ = work(inlineOut_, inlineError_);
}

ChildJob::~ChildJob() {
  if (pipe_ >= 0) ::close(pipe_);
  // result() sets both members to -1, so nothing is closed or reaped twice.
  if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
}

bool ChildJob::result(std::vector<uint8_t>& out, std::string& error) {
  if (pid_ <= 0) {
    out = std::move(inlineOut_);
    error = inlineError_;
    return inlineOk_;
  }
  uint8_t status = 0;
  uint64_t size = 0;
  std::string body;
  // Read before waiting: a pipe holds a limited amount, so a child with a large body can't exit
  // until someone drains it.
  bool read = readAll(pipe_, &status, 1) && readAll(pipe_, &size, 8);
  if (read) {
    body.resize(size);
    read = readAll(pipe_, body.data(), size);
  }
  ::close(pipe_);
  pipe_ = -1;
  int code = 0;
  ::waitpid(pid_, &code, 0);
  pid_ = -1;
  if (!read) {
    error = "the process making it ended early";
    return false;
  }
  if (!status) {
    error = body;
    return false;
  }
  out.assign(body.begin(), body.end());
  return true;
}

}  // namespace demo
