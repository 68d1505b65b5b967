// The stopwatches: hundredths of a second on the high-resolution counter, folded below 2^31.
#include <gtest/gtest.h>

#include "panorama/stopwatch.h"
#include "platform/backend.h"

namespace {

class FakeClock : public platform::ClockBackend {
 public:
  uint64_t counter() override { return now; }
  uint64_t frequency() override { return 3'000'000; }
  uint32_t tickCount() override { return 0; }
  void waitUntil(uint64_t target) override { now = target; }
  uint64_t now = 0;
};

// The stopwatches on the fake clock.
class Stopwatch : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Backend b = saved;
    b.clock = &clock;
    platform::installBackend(b);
    panorama::resetStopwatches();
    panorama::readCounterFrequency();
  }
  void TearDown() override {
    panorama::resetStopwatches();
    platform::installBackend(saved);
  }
  FakeClock clock;
  platform::Backend saved = platform::backend();
};

TEST_F(Stopwatch, CountsHundredthsFromItsStart) {
  clock.now = 123'456'789'012ull;
  panorama::stopwatchStart(1);
  clock.now += 3 * 30'000 - 1;  // one tick short of 3 hundredths
  panorama::stopwatchStart(2);
  EXPECT_EQ(panorama::stopwatchElapsed(1), 2u);
  EXPECT_EQ(panorama::stopwatchElapsed(2), 0u);
  clock.now += 1;
  EXPECT_EQ(panorama::stopwatchElapsed(1), 3u);
  EXPECT_EQ(panorama::stopwatchElapsed(3), 4115229u);  // never started: counts from counter 0
  clock.now += ((1ull << 31) + 5) * 30'000;
  EXPECT_EQ(panorama::stopwatchElapsed(1), 8u);  // 2^31 + 8 hundredths, folded
}

TEST_F(Stopwatch, SetReadsTheValueAndCountsOn) {
  for (uint32_t value : {0u, 1u, 10'000u, 32'767u}) {
    SCOPED_TRACE(value);
    clock.now = 987'654'321ull;
    panorama::stopwatchSet(3, value);
    EXPECT_EQ(panorama::stopwatchElapsed(3), value);
    clock.now += 3'000'000;  // one second on
    EXPECT_EQ(panorama::stopwatchElapsed(3), value + 100);
  }
}

}  // namespace
