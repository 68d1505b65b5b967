// Three stopwatches in hundredths of a second on the high-resolution counter.
#pragma once
#include <cstdint>

namespace panorama {

// Reads the counter frequency once (start-up); the stopwatches use that value from then on.
void readCounterFrequency();
void stopwatchStart(int number);           // 1 to 3
uint32_t stopwatchElapsed(int number);     // hundredths since its start, 2^31 folded off
// Restarts the stopwatch so that it reads `hundredths` now and counts on from there.
void stopwatchSet(int number, uint32_t hundredths);
void resetStopwatches();

}  // namespace panorama
