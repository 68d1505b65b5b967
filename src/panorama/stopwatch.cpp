// Stopwatches: the start is kept as the counter's full 64-bit value in a double.
#include "panorama/stopwatch.h"

#include "platform/clock.h"

namespace panorama {

namespace {
double starts[4];
double frequency = 0;
}  // namespace

void readCounterFrequency() { frequency = static_cast<double>(platform::counterFrequency()); }

void stopwatchStart(int number) {
  if (number >= 1 && number <= 3) starts[number] = static_cast<double>(platform::counterNow());
}

void stopwatchSet(int number, uint32_t hundredths) {
  if (number < 1 || number > 3) return;
  if (frequency == 0) readCounterFrequency();
  // Half a hundredth more, so that rounding never makes the first reading one short.
  starts[number] = static_cast<double>(platform::counterNow()) - (hundredths + 0.5) * frequency / 100.0;
}

uint32_t stopwatchElapsed(int number) {
  if (number < 1 || number > 3) return 0;
  if (frequency == 0) readCounterFrequency();
  double now = static_cast<double>(platform::counterNow());
  double hundredths = (now - starts[number]) * 100.0 / frequency;
  if (hundredths < 0) hundredths = 0;
  uint64_t count = static_cast<uint64_t>(hundredths);
  while (count >= (1ull << 31)) count -= (1ull << 31);
  return static_cast<uint32_t>(count);
}

void resetStopwatches() {
  for (double& s : starts) s = 0;
  frequency = 0;
}

}  // namespace panorama
