// Time for the engine: the high-resolution counter, the millisecond clock and waits. Every wait
// goes through waitUntilCounter so that the headless clock can jump to its end.
#pragma once
#include <cstdint>

namespace platform {

uint64_t counterNow();
uint64_t counterFrequency();
// The high-resolution counter over its frequency, times 1,000, in double precision, truncated;
// wraps at 32 bits.
uint32_t nowMs();
// Waits until nowMs has moved on by at least n.
void waitMs(uint32_t n);
void waitUntilCounter(uint64_t target);
// Milliseconds since start (the system tick count), wrapping at 32 bits.
uint32_t tickCount();

}  // namespace platform
