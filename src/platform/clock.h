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

// A periodic timer (the video player's 10 ms sound counter): callback(user) every periodMs
// milliseconds until stopped. Gives its id, 0 when no timer can be had.
int startTimer(uint32_t periodMs, void (*callback)(void*), void* user);
void stopTimer(int id);

}  // namespace platform
