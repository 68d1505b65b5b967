// The parallel loop and the work queue, on the host's threads.
#include "platform/work_pool.h"

#include <sched.h>

#include <algorithm>
#include <atomic>

namespace platform {

// Shares work among threads, by default as many as usableProcessors reports. parallelFor deals out
// indexes from an atomic counter, while WorkQueue has workers take jobs from a deque. The queue's
// mutex guards the deque, running_ and stopping_, and one condition variable serves adders,
// workers and waiters.
int usableProcessors() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return int(std::max(1u, std::thread::hardware_concurrency()));
}

void parallelFor(int count, int threads, const std::function<void(int)>& body) {
  if (threads <= 0) threads = usableProcessors();
  threads = std::min(threads, count);
  std::atomic<int> next{0};
  auto run = [&] {
    for (int i; (i = next.fetch_add(1)) < count;) body(i);
  };
  std::vector<std::thread> helpers;
  // Starts at 1 because the caller runs too: 4 threads mean 3 helpers.
  for (int t = 1; t < threads; ++t) helpers.emplace_back(run);
  run();
  for (auto& h : helpers) h.join();
}

WorkQueue::WorkQueue(int threads) : threads_(threads > 0 ? threads : usableProcessors()) {
  if (threads_ > 1)
    for (int t = 0; t < threads_; ++t) workers_.emplace_back([this] { work(); });
}

WorkQueue::~WorkQueue() {
  wait();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  for (auto& w : workers_) w.join();
}

void WorkQueue::add(std::function<void()> job) {
  if (workers_.empty()) return job();
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return jobs_.size() < size_t(2 * threads_); });
  jobs_.push_back(std::move(job));
  // Waiters of different kinds share the variable, so waking just one could pick a thread that
  // cannot proceed.
  changed_.notify_all();
}

void WorkQueue::wait() {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return jobs_.empty() && running_ == 0; });
}

void WorkQueue::work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    // Empty here means stopping; jobs still queued are run first.
    if (jobs_.empty()) return;
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    // Counted under the same lock as the pop, so wait cannot miss a job in hand.
    ++running_;
    changed_.notify_all();
    lock.unlock();
    job();
    lock.lock();
    --running_;
    changed_.notify_all();
  }
}

}  // namespace platform
