// The parallel loop and the work queue: every index and every job exactly once, whatever the
// number of threads.
#include "platform/work_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <vector>

namespace {

TEST(WorkPool, ParallelForCallsEachIndexOnce) {
  EXPECT_GE(platform::usableProcessors(), 1);
  for (int threads : {0, 1, 3, 64})
    for (int count : {0, 1, 5, 200}) {
      std::vector<std::atomic<int>> calls(static_cast<size_t>(count));
      platform::parallelFor(count, threads, [&](int i) { ++calls[size_t(i)]; });
      for (int i = 0; i < count; ++i)
        ASSERT_EQ(calls[size_t(i)].load(), 1) << threads << " threads, index " << i;
    }
}

// Every job runs once; wait() returns when all have run and the destructor waits for the rest;
// the queue holds at most twice as many waiting jobs as threads, so add() waits for slow jobs.
TEST(WorkPool, QueueRunsEveryJob) {
  for (int threads : {1, 2, 4}) {
    std::vector<std::atomic<int>> runs(41);
    std::atomic<int> finished{0};
    int mostAhead = 0;
    {
      platform::WorkQueue queue(threads);
      for (int i = 0; i < 40; ++i) {
        mostAhead = std::max(mostAhead, i - finished.load());
        queue.add([&, i] {
          std::this_thread::sleep_for(std::chrono::microseconds(200));
          ++runs[size_t(i)];
          ++finished;
        });
      }
      queue.wait();
      EXPECT_EQ(finished.load(), 40) << threads;
      queue.add([&] { ++runs[40]; });
    }
    for (int i = 0; i <= 40; ++i) EXPECT_EQ(runs[size_t(i)].load(), 1) << threads << " threads, job " << i;
    EXPECT_LE(mostAhead, 3 * threads) << threads;
  }
}

}  // namespace
