// A thread that runs one step each time it is woken, below normal priority: the SDL backend's
// threads for platform::Worker. Wakes that come while a step runs are folded into one more step.
#pragma once
#include <condition_variable>
#include <mutex>
#include <thread>

namespace sdl {

class WorkerThread {
 public:
  WorkerThread(void (*step)(void*), void* user);
  // Waits for a step in progress and ends the thread.
  ~WorkerThread();
  void wake();

 private:
  void run();

  void (*step_)(void*);
  void* user_;
  std::mutex mutex_;
  std::condition_variable woken_;
  bool pending_ = false, stopping_ = false;
  std::thread thread_;
};

}  // namespace sdl
