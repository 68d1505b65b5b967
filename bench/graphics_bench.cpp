// Benchmarks of the full-screen fades, the tint and sprite drawing, beside the memcpy of one
// screen (614,400 bytes) that they are judged against.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "core/arena.h"
#include "core/globals.h"
#include "graphics/draw.h"
#include "graphics/fades.h"
#include "graphics/sprite_file.h"

namespace {

// The three screens filled with noise, RGB 565.
struct Screens {
  // The arena is allocated first because the loop writes through the three screen pointers. The
  // fixed seed gives the same noise on every run.
  Screens() {
    core::allocateArena();
    core::pixelDepth = 16;
    std::mt19937 rng(1);
    for (uint16_t* s : {core::workScreen, core::fromScreen, core::toScreen})
      for (int i = 0; i < 640 * 480; ++i) s[i] = uint16_t(rng());
  }
};
// The static is built on the first call only. The benchmarks call this before their timed loops,
// so the allocation and the fill are not measured.
const Screens& screens() {
  static Screens s;
  return s;
}

graphics::Area screenArea(uint16_t* s) { return {s, 0, 0, 640}; }

void BM_MemcpyScreen(benchmark::State& state) {
  screens();
  for (auto _ : state) {
    std::memcpy(core::workScreen, core::fromScreen, core::kScreenBytes);
    // Makes the compiler assume that memory is read here, so it cannot drop the copy as unused.
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(core::kScreenBytes));
}
BENCHMARK(BM_MemcpyScreen);

void BM_CrossFadeStep(benchmark::State& state) {
  screens();
  int pattern = int(state.range(0));
  for (auto _ : state) {
    // One step with the same pattern is repeated, not a whole fade, so its time compares directly
    // with one memcpy.
    graphics::crossFadeStep(screenArea(core::fromScreen), screenArea(core::toScreen), screenArea(core::workScreen),
                            480, 640, pattern);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CrossFadeStep)->Arg(0)->Arg(1);

void BM_FadeInStep(benchmark::State& state) {
  screens();
  for (auto _ : state) {
    graphics::fadeInStep(screenArea(core::fromScreen), screenArea(core::workScreen), 480, 640);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FadeInStep);

void BM_FadeOutStep(benchmark::State& state) {
  screens();
  for (auto _ : state) {
    graphics::fadeOutStep(screenArea(core::fromScreen), screenArea(core::workScreen), 480, 640);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FadeOutStep);

void BM_TintRect(benchmark::State& state) {
  screens();
  for (auto _ : state) {
    graphics::tintRect(core::fromScreen, core::workScreen, 480, 640, 30, 25, 18);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TintRect);

// A 640 x 480 frame: noise with a quarter of it transparent at random (the worst case for runs),
// or a solid ellipse (one run a row, as an object's outline gives).
std::vector<uint8_t> fullScreenSprite(bool rle, bool ellipse = false) {
  graphics::SpriteFrame f;
  f.width = 640;
  f.height = 480;
  std::mt19937 rng(2);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      // Scales both axes around the centre (320, 240) so that the ellipse reaches the frame's
      // edges. In row 0 dy is -1 and only x = 320 passes the test; in row 240 dy is 0 and all 640
      // pixels pass.
      double dx = (x - 320) / 320.0, dy = (y - 240) / 240.0;
      bool shown = ellipse ? dx * dx + dy * dy <= 1 : rng() % 4 != 0;
      // Zero marks a transparent pixel, so shown ones get their low bit set: a random 0 becomes 1
      // instead of an unplanned hole.
      f.pixels.push_back(shown ? uint16_t(rng() | 1) : 0);
    }
  return graphics::writeSpriteFile({f}, rle);
}

void BM_DrawSprite(benchmark::State& state) {
  screens();
  static const std::vector<uint8_t> file = fullScreenSprite(false);
  // The reset precedes the clip and the mode so that it cannot undo them; the one after the loop
  // keeps this mode from later benchmarks.
  graphics::resetDrawState();
  graphics::setClip(0, 0, 480, 640);
  graphics::setDrawMode(int32_t(state.range(0)));
  for (auto _ : state) {
    graphics::setSpritePosition(0, 0, 0);
    graphics::drawSprite(file.data(), file.size());
    benchmark::ClobberMemory();
  }
  graphics::resetDrawState();
}
BENCHMARK(BM_DrawSprite)->Arg(0)->Arg(4);

void BM_DrawRleSprite(benchmark::State& state) {
  screens();
  // Both files are built once, outside the timed loop; argument 0 picks the noise and 1 the
  // ellipse.
  static const std::vector<uint8_t> noise = fullScreenSprite(true), ellipse = fullScreenSprite(true, true);
  const std::vector<uint8_t>& file = state.range(0) ? ellipse : noise;
  graphics::resetDrawState();
  for (auto _ : state) {
    graphics::setSpritePosition(0, 0, 0);
    graphics::drawRleSprite(file.data(), file.size());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawRleSprite)->Arg(0)->Arg(1);

}  // namespace
