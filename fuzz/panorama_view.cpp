// Fuzz target: the projection for any camera a place script can set (any float, not-a-number
// included): every screen pixel maps to a column in 0..2047, and one input in eight (by its ninth
// byte) renders the view, sampled inside the panorama, with every renderer this processor has,
// each matching the plain one. The renders are the costly part of an input; the unit tests
// compare them over many cameras too.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz/fuzz_seeds.h"
#include "panorama/block_steps.h"
#include "panorama/projection.h"

namespace {

std::vector<uint8_t> camera(float yaw, float pitch, uint8_t render) {
  std::vector<uint8_t> bytes(8);
  std::memcpy(bytes.data(), &yaw, 4);
  std::memcpy(bytes.data() + 4, &pitch, 4);
  bytes.push_back(render);
  for (uint8_t b : {0x40, 0x01, 0xF0, 0x00, 0x7F, 0x02, 0x01, 0x01}) bytes.push_back(b);
  return bytes;
}

void compareRenderers() {
  static const std::vector<uint16_t> pano = [] {
    std::vector<uint16_t> p(panorama::kPanoramaWidth * panorama::kPanoramaHeight);
    for (size_t i = 0; i < p.size(); ++i) p[i] = uint16_t(i * 2654435761u >> 16);
    return p;
  }();
  static std::vector<uint16_t> fast(640 * 480), plain(640 * 480);
  panorama::projectViewPlain(pano.data(), plain.data());
  panorama::projectView(pano.data(), fast.data());
  if (fast != plain) std::abort();
#if defined(__x86_64__) || defined(__i386__)
  if (!panorama::gridInsidePicture()) return;  // the vector paths run only on such grids
  if (panorama::haveAvx2()) {
    panorama::projectViewAvx2(pano.data(), fast.data());
    if (fast != plain) std::abort();
  }
  if (panorama::haveAvx512()) {
    panorama::projectViewAvx512(pano.data(), fast.data());
    if (fast != plain) std::abort();
  }
#endif
}

}  // namespace

// Seeds: the start view, level and near both pitch limits, a yaw past a turn, a rendered one.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz_support::writeSeeds(*argc, *argv,
                           {camera(1.57f, 0.426f, 0), camera(0, 0, 1), camera(3.14f, 0.7f, 2),
                            camera(6.5f, -0.7f, 8), camera(-0.1f, 1.5f, 3)});
  panorama::setupView(75.135f, 50.0f);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 8) return 0;
  float yaw, pitch;
  std::memcpy(&yaw, data, 4);
  std::memcpy(&pitch, data + 4, 4);
  panorama::computeViewGrid(yaw, pitch);
  if (size > 8 && data[8] % 8 == 0) compareRenderers();
  for (size_t k = 9; k + 4 <= size && k < 64; k += 4) {
    int x = (data[k] | data[k + 1] << 8) % 640, y = (data[k + 2] | data[k + 3] << 8) % 480;
    int32_t column, row;
    panorama::screenToPanorama(x, y, column, row);
    if (column < 0 || column > 2047) std::abort();
  }
  return 0;
}
