// The video player on the headless backend, as fast as its pacing allows when the clock jumps
// its waits, beside the bare decode of the same pictures; and the memory it takes while playing.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "platform/clock.h"
#include "platform/headless/headless_backend.h"
#include "platform/paths.h"
#include "tests/video/engine_devices.h"
#include "tests/video/sample_picture.h"
#include "video/hnm_writer.h"
#include "video/player_state.h"
#include "video/video_frames.h"
#include "video/video_player.h"

namespace {

constexpr int benchFrames = 45;  // three seconds at 15 frames a second

// A 640 x 480 video panning across a photo-like picture, with a mono tone, in a folder of its own.
struct PlayerFixture {
  std::string folder;
  std::vector<uint8_t> file;
  PlayerFixture() {
    video::VideoOptions options;
    std::vector<int16_t> tone(size_t(video::soundFramesPerVideoFrame(22050)) * (benchFrames + 32));
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = int16_t((i * 389) % 16000 - 8000);
    video::VideoWriter writer(options, tone);
    for (int i = 0; i < benchFrames; ++i) writer.addFrame(video_test::photoLike(640, 480, 11, 3 * i).data());
    file = writer.finish();
    char templ[] = "/tmp/zorvat-bench-video-XXXXXX";
    folder = ::mkdtemp(templ);
    std::ofstream(folder + "/bench.hns", std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), long(file.size()));
  }
  ~PlayerFixture() {
    std::remove((folder + "/bench.hns").c_str());
    ::rmdir(folder.c_str());
  }
};

const PlayerFixture& fixture() {
  static PlayerFixture f;
  return f;
}

// Bytes the heap has handed out and not had back (glibc).
size_t heapInUse() {
  struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

// The headless backend, noting at each flip how much the heap holds.
struct SamplingBackend : headless::HeadlessBackend {
  size_t peak = 0;
  void flip() override {
    peak = std::max(peak, heapInUse());
    HeadlessBackend::flip();
  }
};

// Whole plays of the video; "x_real_time" is the video's own time over the time taken.
void BM_PlayVideoHeadless(benchmark::State& state) {
  const PlayerFixture& f = fixture();
  double videoSeconds = 0;
  size_t peak = 0, buffers = 0;
  for (auto _ : state) {
    state.PauseTiming();
    SamplingBackend backend;
    platform::installBackend(backend.all());
    platform::PathRoots roots;
    roots.gameDir = f.folder;
    platform::setPathRoots(roots);
    video_test::openEngineDevices();
    uint32_t start = platform::nowMs();
    size_t before = heapInUse();
    state.ResumeTiming();
    video::playVideo("bench.hns");
    state.PauseTiming();
    peak = std::max(peak, backend.peak - before);
    const video::VideoRing& r = video::player.ring;
    buffers = r.ringSize + r.tailSize + 2 * size_t(640 * 480 * 2) +
              video::soundSegments * video::player.sound.segmentBytes;
    videoSeconds += (platform::nowMs() - start) / 1000.0;
    video_test::closeEngineDevices();
    platform::installBackend({});
    platform::setPathRoots({});
    state.ResumeTiming();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * benchFrames);
  state.counters["x_real_time"] = benchmark::Counter(videoSeconds, benchmark::Counter::kIsRate);
  // What the player holds while it plays, against its ring, bitmaps and sound buffer.
  state.counters["held_MiB"] = double(peak) / (1 << 20);
  state.counters["buffers_MiB"] = double(buffers) / (1 << 20);
}

// The anchor: the codec's decode of the same pictures with two buffers, nothing else.
void BM_DecodeVideoPictures(benchmark::State& state) {
  const PlayerFixture& f = fixture();
  std::vector<std::pair<const uint8_t*, size_t>> pictures;
  std::string error;
  video::walkVideoFrames(
      f.file,
      [&](const video::VideoFrame& frame) {
        pictures.emplace_back(frame.chunks.pictureData, frame.chunks.pictureLength);
      },
      error);
  std::vector<uint16_t> a(640 * 480), b(640 * 480);
  for (auto _ : state) {
    for (size_t i = 0; i < pictures.size(); ++i) {
      video::decodeVideoPicture(pictures[i].first, pictures[i].second, i % 2 ? b.data() : a.data(),
                                i % 2 ? a.data() : b.data());
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(pictures.size()));
}

BENCHMARK(BM_PlayVideoHeadless)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DecodeVideoPictures)->Unit(benchmark::kMillisecond);

}  // namespace
