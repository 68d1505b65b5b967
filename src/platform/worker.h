// A worker that does one step of work each time it is woken (the video player's file reader): on
// a thread of the backend's where it has threads; else in lockstep, each wake running the step at
// once on the waking thread, so that a headless run does the same thing every time.
#pragma once

namespace platform {

class ClockBackend;

class Worker {
 public:
  void start(void (*step)(void*), void* user);
  void wake();
  // Once it returns, no step runs any more.
  void stop();
  bool running() const { return step_ != nullptr; }

 private:
  void (*step_)(void*) = nullptr;
  void* user_ = nullptr;
  ClockBackend* clock_ = nullptr;  // the backend whose thread runs the steps
  int thread_ = 0;
};

}  // namespace platform
