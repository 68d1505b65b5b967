// Walks the frames of a whole video file in memory and decodes its pictures with the player's
// two buffers: each picture goes into the buffer that held the picture before the previous one.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "video/hnm_stream.h"
#include "video/picture_decoder.h"

namespace video {

struct VideoFrame {
  int index = 0;
  size_t offset = 0;       // of the frame header in the file
  uint32_t size = 0;       // frame size from its header
  FrameChunks chunks;
  int32_t quality = 0;     // of the picture; 0 when the frame has none
  DecodeError error = DecodeError::None;
  const uint16_t* picture = nullptr;  // 640 x 480, the decoded picture
};

// Calls onFrame for every frame (a frame without a picture repeats the previous one) until the end of the stream (frameCount frames after the first
// one, or a zero frame header). False with a message when the file is cut short or broken; the
// colour format is the one of the header's pixelFormat unless depth is given (15 or 16).
bool walkVideoFrames(const std::vector<uint8_t>& file, const std::function<void(const VideoFrame&)>& onFrame,
                     std::string& error, int depth = 0);

}  // namespace video
