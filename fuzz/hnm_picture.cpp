// Fuzz target: the three picture decoders on arbitrary bytes, with a previous picture.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz/fuzz_seeds.h"
#include "video/picture_decoder.h"
#include "video/picture_encoder.h"

// Seeds: pictures of each kind from the encoder (self-contained, predicted on the picture before
// it, panorama), behind the byte that picks the decoder.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  std::vector<uint16_t> a(size_t(video::videoWidth) * video::videoHeight), b(a.size()),
      pano(size_t(video::panoramaWidth) * video::panoramaHeight);
  for (size_t i = 0; i < a.size(); ++i) {
    a[i] = uint16_t((i % 640 / 20) << 11 | (i / 640 / 16) << 5);
    b[i] = uint16_t(a[i] + (i % 640 > 300 && i % 640 < 340 ? 0x0841 : 0));
  }
  for (size_t i = 0; i < pano.size(); ++i) pano[i] = uint16_t((i / 2048 / 25) << 6 | (i % 2048 / 70));
  auto seed = [](uint8_t kind, const std::vector<uint8_t>& picture) {
    std::vector<uint8_t> s{kind};
    s.insert(s.end(), picture.begin(), picture.end());
    return s;
  };
  video::EncodedPicture first = video::encodeSelfContained(a.data(), 40);
  fuzz_support::writeSeeds(
      *argc, *argv,
      {seed(1, first.data), seed(0, video::encodePredicted(b.data(), first.decoded.data(), 40).data),
       seed(2, video::encodePanoramaPicture(pano.data(), 30).data)});
  return 0;
}
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::vector<uint16_t> previous, current, panorama;
  if (previous.empty()) {
    video::initPictureDecoder(16);
    previous.resize(size_t(video::videoWidth) * video::videoHeight);
    current.resize(previous.size());
    panorama.resize(size_t(video::panoramaWidth) * video::panoramaHeight);
    for (size_t i = 0; i < previous.size(); ++i) previous[i] = uint16_t(i * 40503u);
  }
  if (size < 1) return 0;
  // The first byte picks the decoder and whether the header is steered into range (a quality of
  // the kind and stream offsets inside the picture) so that the trees are reached; the rest is the
  // picture, copied so that reading past it shows up under the address sanitizer.
  std::vector<uint8_t> picture(data + 1, data + size);
  int kind = data[0] % 3;
  if ((data[0] & 4) && picture.size() >= 24) {
    int32_t q = 1 + picture[0] % 100;
    if (kind == 1) q = -q;
    std::memcpy(picture.data(), &q, 4);
    for (int i = 1; i < 5; ++i) {
      uint32_t off;
      std::memcpy(&off, picture.data() + 4 * i, 4);
      off %= uint32_t(picture.size() + 1);
      std::memcpy(picture.data() + 4 * i, &off, 4);
    }
  }
  if (kind == 2) video::decodePanorama(picture.data(), picture.size(), panorama.data());
  else video::decodeVideoPicture(picture.data(), picture.size(), previous.data(), current.data());
  return 0;
}
