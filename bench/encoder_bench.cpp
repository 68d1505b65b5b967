// The video encoder's rate on two seconds of a 640 x 480 pan, clean and with sensor grain, with
// the size and the quality (PSNR against the input) of what it makes.
#include <benchmark/benchmark.h>

#include <map>
#include <vector>

#include "tests/video/sample_picture.h"
#include "video/hnm_writer.h"
#include "video/picture_decoder.h"
#include "video/picture_encoder.h"

namespace {

constexpr int footageFrames = 30;

const std::vector<std::vector<uint16_t>>& footage(int grain) {
  static std::map<int, std::vector<std::vector<uint16_t>>> sets;
  auto& frames = sets[grain];
  if (frames.empty())
    for (int i = 0; i < footageFrames; ++i) frames.push_back(video_test::panFrame(i, grain));
  return frames;
}

// The argument is the grain's amplitude in 8-bit levels (0: clean).
void BM_EncodeVideo(benchmark::State& state) {
  const auto& frames = footage(int(state.range(0)));
  video::VideoOptions options;
  size_t bytes = 0;
  std::vector<std::vector<uint16_t>> decoded(frames.size());
  for (auto _ : state) {
    video::VideoWriter writer(options, {});
    for (size_t i = 0; i < frames.size(); ++i) {
      writer.addFrame(frames[i].data());
      decoded[i] = writer.lastDecoded();
    }
    bytes = writer.finish().size();
  }
  double snr = 0;
  for (size_t i = 0; i < frames.size(); ++i)
    snr += video::pictureSnr(decoded[i].data(), frames[i].data(), frames[i].size());
  state.SetItemsProcessed(int64_t(state.iterations()) * footageFrames);
  state.counters["frames/s"] =
      benchmark::Counter(double(state.iterations()) * footageFrames, benchmark::Counter::kIsRate);
  state.counters["bytes/frame"] = double(bytes) / footageFrames;
  state.counters["PSNR"] = snr / footageFrames;
}
BENCHMARK(BM_EncodeVideo)->ArgName("grain")->Arg(0)->Arg(16)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
