// Walks the frames of a whole video file in memory and decodes its pictures with the player's
// two buffers: each picture goes into the buffer that held the picture before the previous one.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "audio/apc_decoder.h"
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

// The sound track of a video, decoded frame by frame as the player does: "AA" opens the stream
// and carries 32 frames of sound, "BB" continues it, a frame without sound adds one frame of
// silence (a segment, as long as the "AA" block's sound divided by 32).
struct SoundTrack {
  int channels = 1;
  std::vector<int16_t> samples;  // interleaved left/right for stereo
  // False with the decoder's message when an "AA" block is refused.
  bool add(const FrameChunks& chunks, std::string& error);

 private:
  audio::ApcStream stream_;
  uint32_t segmentFrames_ = 0;
};

}  // namespace video
