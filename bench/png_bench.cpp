// PNG writing of a 640 x 480 video frame, fast and small, beside memcpy of its pixels and beside
// libpng writing it at its default settings.
#include <benchmark/benchmark.h>
#include <png.h>

#include <cstring>
#include <vector>

#include "graphics/png_file.h"
#include "tests/video/sample_picture.h"
#include "video/picture_encoder.h"

namespace {

// A frame as the decoder gives it: a photo-like picture through the encoder at quality 75.
const graphics::RgbaImage& frame() {
  static const graphics::RgbaImage image = [] {
    auto pixels = video_test::panFrame(0, 0);
    auto coded = video::encodeSelfContained(pixels.data(), 75);
    return graphics::imageFromPixels(coded.decoded.data(), 640, 480, 640, 16);
  }();
  return image;
}

void BM_MemcpyFramePixels(benchmark::State& state) {
  const auto& image = frame();
  std::vector<uint8_t> copy(image.pixels.size());
  for (auto _ : state) {
    std::memcpy(copy.data(), image.pixels.data(), copy.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(copy.size()));
}
BENCHMARK(BM_MemcpyFramePixels);

// The argument: 0 fast (the default), 1 small (--compress).
void BM_PngWrite(benchmark::State& state) {
  const auto& image = frame();
  auto compression = state.range(0) ? graphics::PngCompression::Small : graphics::PngCompression::Fast;
  size_t bytes = 0;
  for (auto _ : state) bytes = graphics::pngBytes(image, compression).size();
  state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_PngWrite)->ArgName("small")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LibpngDefault(benchmark::State& state) {
  const auto& image = frame();
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = png_uint_32(image.width);
  png.height = png_uint_32(image.height);
  png.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  png_image_write_to_memory(&png, nullptr, &size, 0, image.pixels.data(), 0, nullptr);
  std::vector<uint8_t> out(size);
  for (auto _ : state) {
    png_alloc_size_t n = out.size();
    png_image_write_to_memory(&png, out.data(), &n, 0, image.pixels.data(), 0, nullptr);
    size = n;
  }
  state.counters["bytes"] = double(size);
}
BENCHMARK(BM_LibpngDefault)->Unit(benchmark::kMillisecond);

}  // namespace
