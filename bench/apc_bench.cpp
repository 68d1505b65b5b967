// APC decoding of a minute of mono and of stereo sound at 22,050 Hz: samples per second and the
// multiple of real time.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "audio/apc_decoder.h"
#include "audio/apc_encoder.h"

namespace {

void decodeMinute(benchmark::State& state) {
  const bool stereo = state.range(0) == 2;
  const size_t channels = stereo ? 2 : 1, frames = 22050 * 60;
  std::vector<int16_t> source;
  for (size_t f = 0; f < frames; ++f)
    for (size_t ch = 0; ch < channels; ++ch)
      source.push_back(int16_t(9000 * std::sin(0.031 * double(f) * double(ch + 1)) + 4000 * std::sin(0.37 * double(f))));
  std::vector<uint8_t> file = audio::apcEncode(source.data(), frames, 22050, stereo);
  std::vector<int16_t> out(source.size());
  for (auto _ : state) {
    audio::ApcStream stream;
    audio::apcOpen(file.data(), file.size(), &stream);
    int16_t* p = out.data();
    uint32_t shortfall;
    audio::apcDecode(&p, &stream, uint32_t(frames), &shortfall);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  // Samples per second (all channels), and the minutes of sound decoded per minute of time.
  state.counters["samples/s"] = benchmark::Counter(double(source.size()), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["x_realtime"] = benchmark::Counter(60.0, benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(decodeMinute)->Arg(1)->Arg(2)->ArgName("channels")->Unit(benchmark::kMillisecond);

}  // namespace
