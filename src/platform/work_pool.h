// Work spread over the processors for the toolkit's long jobs (coding pictures, writing frames):
// a parallel loop, and a queue of jobs that worker threads take in the order given.
#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

// The processors this process may run on (its affinity mask), at least 1.
int usableProcessors();

// Calls body(i) for every i in 0..count-1 on up to `threads` threads (0: usableProcessors()), the
// calling thread one of them, and returns when every call has returned. Which thread takes which
// i is not fixed: body(i) must write only what belongs to i.
void parallelFor(int count, int threads, const std::function<void(int)>& body);

// Worker threads running jobs in the order they were added, several at once. With one thread
// the jobs run at once in add(), on the caller's thread.
class WorkQueue {
 public:
  explicit WorkQueue(int threads = 0);  // 0: usableProcessors()
  ~WorkQueue();                         // waits for the jobs added
  WorkQueue(const WorkQueue&) = delete;
  WorkQueue& operator=(const WorkQueue&) = delete;
  // Queues a job; waits while twice as many jobs as threads are waiting, so that a producer
  // keeps only a few jobs' data ahead of the workers.
  void add(std::function<void()> job);
  // Returns once every job added has run.
  void wait();

 private:
  void work();
  int threads_;
  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::function<void()>> jobs_;
  int running_ = 0;
  bool stopping_ = false;
};

}  // namespace platform
