// The step thread.
#include "platform/sdl/worker_thread.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>

namespace sdl {

WorkerThread::WorkerThread(void (*step)(void*), void* user)
    : step_(step), user_(user), thread_([this] { run(); }) {}

WorkerThread::~WorkerThread() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  woken_.notify_one();
  thread_.join();
}

void WorkerThread::wake() {
  {
    std::lock_guard lock(mutex_);
    pending_ = true;
  }
  woken_.notify_one();
}

void WorkerThread::run() {
  // One step below the main thread: a nice value one higher, for this thread alone.
  id_t self = static_cast<id_t>(::gettid());
  errno = 0;
  int nice = ::getpriority(PRIO_PROCESS, self);
  if (errno == 0) ::setpriority(PRIO_PROCESS, self, nice + 1);
  std::unique_lock lock(mutex_);
  for (;;) {
    woken_.wait(lock, [this] { return pending_ || stopping_; });
    if (stopping_) return;
    pending_ = false;
    lock.unlock();
    step_(user_);
    lock.lock();
  }
}

}  // namespace sdl
