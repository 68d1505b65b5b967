// The panorama view's hot paths beside a memcpy of one 640 x 480 view, measured in the same run.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "panorama/projection.h"

namespace {

using namespace panorama;

std::vector<uint16_t> noisyPanorama() {
  std::vector<uint16_t> p(kPanoramaWidth * kPanoramaHeight);
  uint32_t x = 1;
  for (auto& px : p) px = static_cast<uint16_t>((x = x * 1103515245 + 12345) >> 16);
  return p;
}

void BM_MemcpyView(benchmark::State& state) {
  std::vector<uint16_t> from(640 * 480, 1), to(640 * 480);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), 614400);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * 614400);
}
BENCHMARK(BM_MemcpyView);

void BM_ProjectView(benchmark::State& state) {
  static const std::vector<uint16_t> pano = noisyPanorama();
  std::vector<uint16_t> view(640 * 480);
  setupView(75.135f, 50.0f);
  computeViewGrid(1.57f, 0.426f);
  for (auto _ : state) {
    projectView(pano.data(), view.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * 614400);
}
BENCHMARK(BM_ProjectView);

void BM_ComputeViewGrid(benchmark::State& state) {
  setupView(75.135f, 50.0f);
  float yaw = 0;
  for (auto _ : state) {
    computeViewGrid(yaw, 0.426f);
    yaw += 0.001f;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ComputeViewGrid);

}  // namespace
