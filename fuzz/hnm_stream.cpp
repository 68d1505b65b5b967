// Fuzz target: HNM file headers, the chunk scan of frames and the walk through a whole video
// (pictures and sound track) from arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "video/hnm_stream.h"
#include "video/picture_decoder.h"
#include "video/video_frames.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Error boxes answer OK without a dialog backend; nothing may read past the bytes.
  std::vector<uint8_t> bytes(data, data + size);
  video::resetVideo();
  if (bytes.size() >= size_t(video::hnmHeaderSize)) video::checkHnmHeader(bytes.data());
  size_t pos = bytes.size() >= size_t(video::hnmHeaderSize) ? video::hnmHeaderSize : 0;
  for (int frames = 0; frames < 64 && pos < bytes.size(); ++frames) {
    video::scanFrameChunks(bytes.data() + pos, bytes.size() - pos);
    uint32_t frame = bytes.size() - pos >= 4 ? video::frameSize(uint32_t(bytes[pos]) | uint32_t(bytes[pos + 1]) << 8 |
                                                                uint32_t(bytes[pos + 2]) << 16)
                                             : 0;
    if (frame < 4) break;
    pos += frame;
  }
  video::SoundTrack sound;
  std::string error;
  int walked = 0;
  video::walkVideoFrames(bytes, [&](const video::VideoFrame& f) {
    if (f.chunks.soundKind == video::SoundAA) sound.channels = video::soundParameters.channels;
    if (sound.samples.size() < (1u << 22)) sound.add(f.chunks, error);
    ++walked;
  }, error);
  return walked < 0;
}
