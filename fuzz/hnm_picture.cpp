// Fuzz target: the three picture decoders on arbitrary bytes, with a previous picture.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "video/picture_decoder.h"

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
