// Fuzz target: the projection for any camera a place script can set (any float, not-a-number
// included): the view is sampled inside the panorama, every fast renderer this processor has
// matches the plain one, and every screen pixel maps to a column in 0..2047.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "panorama/block_steps.h"
#include "panorama/projection.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 8) return 0;
  float yaw, pitch;
  std::memcpy(&yaw, data, 4);
  std::memcpy(&pitch, data + 4, 4);
  static const std::vector<uint16_t> pano = [] {
    std::vector<uint16_t> p(panorama::kPanoramaWidth * panorama::kPanoramaHeight);
    for (size_t i = 0; i < p.size(); ++i) p[i] = uint16_t(i * 2654435761u >> 16);
    return p;
  }();
  static std::vector<uint16_t> fast(640 * 480), plain(640 * 480);
  panorama::setupView(75.135f, 50.0f);
  panorama::computeViewGrid(yaw, pitch);
  panorama::projectView(pano.data(), fast.data());
  panorama::projectViewPlain(pano.data(), plain.data());
  if (fast != plain) std::abort();
#if defined(__x86_64__) || defined(__i386__)
  if (panorama::gridInsidePicture()) {
    if (panorama::haveAvx2()) {
      panorama::projectViewAvx2(pano.data(), fast.data());
      if (fast != plain) std::abort();
    }
    if (panorama::haveAvx512()) {
      panorama::projectViewAvx512(pano.data(), fast.data());
      if (fast != plain) std::abort();
    }
  }
#endif
  for (size_t k = 8; k + 4 <= size && k < 64; k += 4) {
    int x = (data[k] | data[k + 1] << 8) % 640, y = (data[k + 2] | data[k + 3] << 8) % 480;
    int32_t column, row;
    panorama::screenToPanorama(x, y, column, row);
    if (column < 0 || column > 2047) std::abort();
  }
  return 0;
}
