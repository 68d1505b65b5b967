// HNM picture decoding against libjpeg-turbo decoding the same picture (4:4:4 baseline JPEG,
// fast integer IDCT, RGB 565 output, from memory), and the rate of typical predicted pictures.
#include <benchmark/benchmark.h>
#include <jpeglib.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "graphics/png_file.h"
#include "tests/video/picture_builder.h"
#include "tests/video/sample_picture.h"
#include "video/dct_encoder.h"
#include "video/picture_decoder.h"
#include "video/picture_encoder.h"

namespace {

// Shared by the HNM and JPEG encoders. The two scales need not mean the same loss, so the reported
// byte counts belong beside the times.
constexpr int benchQuality = 75;

// A picture of DCT blocks only ("110" for video, "11" for panorama blocks).
std::vector<uint8_t> dctOnlyPicture(const std::vector<uint16_t>& pixels, int width, int height, bool panorama) {
  video::DctQuantiser quantiser(benchQuality);
  video_test::PictureBuilder b;
  // Blocks go in row by row, left to right. Width and height must be multiples of 8, or the last
  // blocks would reach beyond the picture.
  for (int y = 0; y < height; y += 8)
    for (int x = 0; x < width; x += 8) {
      // The block's code goes to the bit stream and its coefficients to the separate nibble
      // stream, so both must be appended in the same block order.
      b.bits(panorama ? "11" : "110");
      video::encodeDctBlock(pixels.data() + size_t(y) * width + x, width, quantiser, b.nibbles);
    }
  return b.build(panorama ? benchQuality : -benchQuality);
}

std::vector<uint8_t> jpegOf(const std::vector<uint16_t>& pixels, int width, int height) {
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  // The error handler must be in place before the create call, which can already report through
  // it. The standard handler exits the process on a fatal error, so the calls below need no result
  // checks.
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  // With a null buffer and size 0 the library allocates the output itself and leaves it to the
  // caller to free.
  jpeg_mem_dest(&c, &out, &size);
  c.image_width = JDIMENSION(width);
  c.image_height = JDIMENSION(height);
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  // Needs in_color_space to be set already, and overwrites quality and sampling, so those two are
  // set after it.
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, benchQuality, TRUE);
  for (int i = 0; i < 3; ++i) c.comp_info[i].h_samp_factor = c.comp_info[i].v_samp_factor = 1;  // 4:4:4
  jpeg_start_compress(&c, TRUE);
  std::vector<uint8_t> row(size_t(width) * 3);
  while (c.next_scanline < c.image_height) {
    for (int x = 0; x < width; ++x)
      graphics::pixelToRgb(pixels[size_t(c.next_scanline) * width + x], 16, row[3 * x], row[3 * x + 1], row[3 * x + 2]);
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&c, &r, 1);
  }
  jpeg_finish_compress(&c);
  // The pointer and size are final only after jpeg_finish_compress. Destroying the compressor does
  // not release this buffer, hence the separate free.
  std::vector<uint8_t> bytes(out, out + size);
  jpeg_destroy_compress(&c);
  std::free(out);
  return bytes;
}

void decodeJpeg(const std::vector<uint8_t>& jpeg, std::vector<uint16_t>& out) {
  jpeg_decompress_struct d;
  jpeg_error_mgr err;
  d.err = jpeg_std_error(&err);
  jpeg_create_decompress(&d);
  jpeg_mem_src(&d, jpeg.data(), jpeg.size());
  jpeg_read_header(&d, TRUE);
  // These settings belong between jpeg_read_header, which fills in defaults, and
  // jpeg_start_decompress, which acts on them. Dithering is on by default and would add work to
  // the RGB 565 conversion.
  d.dct_method = JDCT_IFAST;
  d.out_color_space = JCS_RGB565;
  d.dither_mode = JDITHER_NONE;
  jpeg_start_decompress(&d);
  while (d.output_scanline < d.output_height) {
    // Rows are decoded straight into out, which must already hold width x height pixels. At width
    // 640, scanline 2 starts at pixel 1280.
    JSAMPROW r = reinterpret_cast<JSAMPROW>(out.data() + size_t(d.output_scanline) * d.output_width);
    jpeg_read_scanlines(&d, &r, 1);
  }
  jpeg_finish_decompress(&d);
  jpeg_destroy_decompress(&d);
}

struct Fixture {
  int width, height;
  std::vector<uint16_t> pixels, out;
  std::vector<uint8_t> hnm, jpeg;
  Fixture(int w, int h, bool panorama)
      : width(w), height(h), pixels(video_test::photoLike(w, h, 7)), out(size_t(w) * h) {
    // Sets the decoder up for 16-bit pixels before any benchmark decodes. The two encoded forms
    // are made in the body from the same pixels, so both decoders work on one picture.
    video::initPictureDecoder(16);
    hnm = dctOnlyPicture(pixels, w, h, panorama);
    jpeg = jpegOf(pixels, w, h);
  }
};

const Fixture& videoFixture() {
  static Fixture f(video::videoWidth, video::videoHeight, false);
  return f;
}
const Fixture& panoramaFixture() {
  static Fixture f(video::panoramaWidth, video::panoramaHeight, true);
  return f;
}

void report(benchmark::State& state, size_t bytes) {
  state.SetItemsProcessed(int64_t(state.iterations()));
  state.counters["bytes"] = double(bytes);
}

// The argument is the vector level of the block path (0 plain; see dctSimdLevel).
void BM_HnmVideoDctPicture(benchmark::State& state) {
  // A copy, so that decoding writes to its own out buffer and the shared fixture stays unchanged.
  Fixture f = videoFixture();
  // A level above what the processor supports is lowered: where 1 is the highest, argument 2 gives
  // min(2, 1) = 1 and measures level 1 again.
  video::dctSimdLevel = std::min(int(state.range(0)), video::dctSimdSupported());
  for (auto _ : state) {
    // No previous picture is passed, since every block is a DCT block and none refers back.
    video::decodeVideoPicture(f.hnm.data(), f.hnm.size(), nullptr, f.out.data());
    benchmark::ClobberMemory();
  }
  report(state, f.hnm.size());
  // The level is a global, so it is put back to the highest for the benchmarks that follow.
  video::dctSimdLevel = video::dctSimdSupported();
}
void BM_JpegVideoPicture(benchmark::State& state) {
  Fixture f = videoFixture();
  for (auto _ : state) {
    decodeJpeg(f.jpeg, f.out);
    benchmark::ClobberMemory();
  }
  report(state, f.jpeg.size());
}
void BM_HnmPanoramaDct(benchmark::State& state) {
  Fixture f = panoramaFixture();
  for (auto _ : state) {
    video::decodePanorama(f.hnm.data(), f.hnm.size(), f.out.data());
    benchmark::ClobberMemory();
  }
  report(state, f.hnm.size());
}
void BM_JpegPanorama(benchmark::State& state) {
  Fixture f = panoramaFixture();
  for (auto _ : state) {
    decodeJpeg(f.jpeg, f.out);
    benchmark::ClobberMemory();
  }
  report(state, f.jpeg.size());
}

// A pan of two pixels: most blocks are kept or motion-copied, some are DCT blocks.
void BM_HnmPredictedPicture(benchmark::State& state) {
  auto first = video_test::photoLike(video::videoWidth, video::videoHeight, 7);
  auto second = video_test::photoLike(video::videoWidth, video::videoHeight, 7, 2);
  auto self = video::encodeSelfContained(first.data(), benchQuality);
  // Predicts from the decoded first picture, not from its source pixels, because the decoder is
  // given that same decoded picture as its reference below.
  auto pred = video::encodePredicted(second.data(), self.decoded.data(), benchQuality);
  std::vector<uint16_t> out(self.decoded.size());
  for (auto _ : state) {
    // The output is separate from the reference, so each iteration decodes from the same starting
    // picture.
    video::decodeVideoPicture(pred.data.data(), pred.data.size(), self.decoded.data(), out.data());
    benchmark::ClobberMemory();
  }
  report(state, pred.data.size());
  state.counters["dctBlocks"] = pred.dctBlocks;
}

BENCHMARK(BM_HnmVideoDctPicture)->Arg(2)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JpegVideoPicture)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HnmPanoramaDct)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JpegPanorama)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HnmPredictedPicture)->Unit(benchmark::kMicrosecond);

}  // namespace
