// The panorama view's hot paths beside a memcpy of one 640 x 480 view, measured in the same run.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "core/arena.h"
#include "core/input.h"
#include "panorama/block_steps.h"
#include "panorama/camera.h"
#include "panorama/place.h"
#include "panorama/projection.h"
#include "panorama/view.h"
#include "scene/scene_state.h"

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

// The cameras measured: the game's start view (a little downwards, as most places are seen),
// level, and looking up and down near the pitch limit (where the lines cross the most rows).
struct Camera {
  const char* name;
  float yaw, pitch;
};
constexpr Camera kCameras[] = {{"start", 1.57f, 0.426f}, {"level", 1.57f, 0.0f}, {"up", 1.57f, -0.7f},
                               {"down", 1.57f, 0.7f}};

// The renderer that the game uses, its vector forms, and the plain one they are checked against.
template <void (*Project)(const uint16_t*, uint16_t*)>
void BM_Project(benchmark::State& state) {
  static const std::vector<uint16_t> pano = noisyPanorama();
  std::vector<uint16_t> view(640 * 480);
  const Camera& camera = kCameras[state.range(0)];
  state.SetLabel(camera.name);
#if defined(__x86_64__) || defined(__i386__)
  if (Project == projectViewAvx2 && !haveAvx2()) return state.SkipWithError("no AVX2");
#endif
  setupView(75.135f, 50.0f);
  computeViewGrid(camera.yaw, camera.pitch);
  for (auto _ : state) {
    Project(pano.data(), view.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * 614400);
}
BENCHMARK(BM_Project<projectView>)->Name("BM_ProjectView")->DenseRange(0, 3);
BENCHMARK(BM_Project<projectViewPlain>)->Name("BM_ProjectViewPlain")->Arg(0);
#if defined(__x86_64__) || defined(__i386__)
BENCHMARK(BM_Project<projectViewAvx2>)->Name("BM_ProjectViewAvx2")->DenseRange(0, 3);
#endif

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

// One frame of the view step in a panorama with the pointer pushing left: the camera turns, the
// grid is recomputed and the view rendered into the surface.
void BM_ViewStep(benchmark::State& state) {
  static const std::vector<uint16_t> pano = noisyPanorama();
  std::vector<uint16_t> surface(640 * 480);
  core::allocateArena();
  scene::resetSceneState();
  resetPlace();
  setupView(75.135f, 50.0f);
  scene::placeMemory = core::arenaTop + 1024;
  std::copy(pano.begin(), pano.end(), reinterpret_cast<uint16_t*>(scene::placeMemory));
  core::resetInputState();
  core::pointerX = 20;
  core::pointerY = 240;
  for (auto _ : state) {
    updateViewOn(0, surface.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * 614400);
}
BENCHMARK(BM_ViewStep);

}  // namespace
