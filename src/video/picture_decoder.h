// The HNM picture decoder: predicted and self-contained video pictures and panorama pictures,
// built from block trees of copies (with eight transforms) and DCT blocks.
#pragma once
#include <cstddef>
#include <cstdint>

#include "video/dct_block.h"

namespace video {

constexpr int videoWidth = 640, videoHeight = 480;
constexpr int panoramaWidth = 2048, panoramaHeight = 768;

struct Displacement {
  int16_t dx, dy;
};
extern Displacement spiralTable[4096];
extern Displacement nearTable[4096];
extern Displacement localTable[4096];
extern Displacement pairTable[512];

// Builds every fixed table; the colour tables for RGB 555 when colourFormat is 15, else RGB 565.
void initPictureDecoder(int colourFormat);
// Copies width x height pixels (a sub-block size of the format) from source through transform t;
// both rows stride pixels apart.
void copyWithTransform(int width, int height, int t, uint16_t* destination, const uint16_t* source,
                       int stride);
// Puts the whole video subsystem back to its start-up state: decoder tables for RGB 565, no
// picture in progress, no header recorded, the default sound parameters, no video playing.
void resetVideo();

// Decodes a video picture of length bytes into current (640 x 480) reading previous for a
// predicted picture. On an error the rest of the picture is left as it was.
DecodeError decodeVideoPicture(const uint8_t* picture, size_t length, const uint16_t* previous,
                               uint16_t* current);
// Decodes a panorama picture into a 2048 x 768 buffer (first row first).
DecodeError decodePanorama(const uint8_t* picture, size_t length, uint16_t* panorama);

}  // namespace video
