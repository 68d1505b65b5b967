// The HNM picture encoder: self-contained and predicted video pictures and panorama pictures
// from RGB 565 pixels, choosing per block between copies, sub-block splits and DCT blocks.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace video {

struct EncodedPicture {
  std::vector<uint8_t> data;      // the picture chunk's data
  std::vector<uint16_t> decoded;  // what the decoder makes of it (RGB 565)
  int dctBlocks = 0;              // blocks coded as DCT blocks
  int blocks = 0;
};

// The threads that code a picture's rows (0: every processor the process may use). The bytes of
// a picture do not depend on it.
extern int encoderThreads;

// The DCT blocks of one picture at one quality, as the encoders code them: kept between a
// predicted and a self-contained encoding of the same picture (the video writer tries both at
// a scene change), each block is coded once.
struct DctBlocks {
  int quality = 0;
  std::vector<std::vector<uint8_t>> nibbles;  // each block's code; empty until coded
  std::vector<long> errors;                   // of each decoded block against the picture
  std::vector<uint16_t> decoded;              // the decoded blocks, in place
};

// The encoders set the picture decoder up for RGB 565 (they decode what they write).
// 640 x 480 pixels, first row first; quality 1..100. blocks (optional) must be given the same
// picture every time.
EncodedPicture encodeSelfContained(const uint16_t* picture, int quality, DctBlocks* blocks = nullptr);
// previous is the decoded picture before this one.
EncodedPicture encodePredicted(const uint16_t* picture, const uint16_t* previous, int quality,
                               DctBlocks* blocks = nullptr);
// 2048 x 768 pixels, first row first.
EncodedPicture encodePanoramaPicture(const uint16_t* panorama, int quality);

// Peak signal-to-noise ratio of two RGB 565 pictures over their 8-bit channels, in dB.
double pictureSnr(const uint16_t* a, const uint16_t* b, size_t pixels);

}  // namespace video
