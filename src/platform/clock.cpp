// The clock service over the installed backend; the host's steady clock when there is none.
#include "platform/clock.h"

#include <chrono>
#include <thread>

#include "platform/backend.h"

namespace platform {

namespace {
uint64_t steadyMicros() {
  using namespace std::chrono;
  static const auto start = steady_clock::now();
  return static_cast<uint64_t>(duration_cast<microseconds>(steady_clock::now() - start).count());
}
}  // namespace

uint64_t counterNow() {
  if (auto* c = backend().clock) return c->counter();
  return steadyMicros();
}

uint64_t counterFrequency() {
  if (auto* c = backend().clock) return c->frequency();
  return 1'000'000;
}

uint32_t nowMs() {
  double ms = static_cast<double>(counterNow()) / static_cast<double>(counterFrequency()) * 1000.0;
  return static_cast<uint32_t>(static_cast<uint64_t>(ms));
}

void waitUntilCounter(uint64_t target) {
  if (auto* c = backend().clock) return c->waitUntil(target);
  while (steadyMicros() < target) std::this_thread::sleep_for(std::chrono::microseconds(200));
}

void waitMs(uint32_t n) {
  uint64_t freq = counterFrequency();
  uint64_t start = counterNow();
  // One tick more than n milliseconds' worth, so that nowMs has surely moved on by n.
  waitUntilCounter(start + (static_cast<uint64_t>(n) * freq + 999) / 1000 + 1);
}

int startTimer(uint32_t periodMs, void (*callback)(void*), void* user) {
  auto* c = backend().clock;
  return c && callback && periodMs > 0 ? c->startTimer(periodMs, callback, user) : 0;
}

void stopTimer(int id) {
  if (auto* c = backend().clock; c && id) c->stopTimer(id);
}

uint32_t tickCount() {
  if (auto* c = backend().clock) return c->tickCount();
  return static_cast<uint32_t>(steadyMicros() / 1000);
}

}  // namespace platform
