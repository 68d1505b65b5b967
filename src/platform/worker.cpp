// The worker over the backend's threads, or in lockstep without them.
#include "platform/worker.h"

#include "platform/backend.h"

namespace platform {

void Worker::start(void (*step)(void*), void* user) {
  stop();
  step_ = step;
  user_ = user;
  clock_ = backend().clock;
  thread_ = clock_ ? clock_->startThread(step, user) : 0;
}

void Worker::wake() {
  if (!step_) return;
  if (thread_) {
    clock_->wakeThread(thread_);
  } else {
    step_(user_);
  }
}

void Worker::stop() {
  if (thread_) clock_->stopThread(thread_);
  clock_ = nullptr;
  thread_ = 0;
  step_ = nullptr;
  user_ = nullptr;
}

}  // namespace platform
