// HNM files from pictures: panorama files ("_24.hnm") and video files (".hns") with their sound
// chunks, frames, header counts and closing zero frame header.
#pragma once
#include <cstdint>
#include <vector>

#include "audio/apc_encoder.h"

namespace video {

// A panorama file holding one picture made from 2048 x 768 RGB 565 pixels in the panorama
// buffer's order (the scene's bottom row first, as the file codes it).
std::vector<uint8_t> writePanoramaFile(const uint16_t* panorama, int quality);

struct VideoOptions {
  int quality = 75;
  int keyframeInterval = 0;  // a self-contained picture every N frames; 0: only at scene changes
  int channels = 1;          // of the sound track, 1 or 2
  int rate = 22050;          // 22050 or 44100
};

constexpr int videoFramesPerSecond = 15;
constexpr int soundPreroll = 32;  // frames of sound in the first frame's "AA" chunk

// Builds a video file frame by frame.
class VideoWriter {
 public:
  // sound: interleaved 16-bit samples of the track (may be empty: silence), coded as APC.
  VideoWriter(const VideoOptions& options, std::vector<int16_t> sound);
  // Adds the next 640 x 480 RGB 565 picture; gives whether it was coded self-contained. A frame
  // without sound (never the first) holds no sound chunk; its share of the track is skipped.
  bool addFrame(const uint16_t* picture, bool withSound = true);
  std::vector<uint8_t> finish();
  // The decoded form of the last picture added (what a player shows).
  const std::vector<uint16_t>& lastDecoded() const { return decoded_; }

 private:
  void soundChunk(std::vector<uint8_t>& frame, size_t slots);
  VideoOptions options_;
  std::vector<int16_t> sound_;
  audio::ApcEncoder coder_;
  size_t soundFramesUsed_ = 0;
  int frames_ = 0;
  int sinceKeyframe_ = 0;
  uint32_t maxFrameSize_ = 0;
  std::vector<uint8_t> body_;
  std::vector<uint16_t> decoded_;
};

// The sample frames of sound in one video frame.
int soundFramesPerVideoFrame(int rate);

}  // namespace video
