// Fuzz target: HNM file headers and the chunk scan of frames from arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/diagnostics.h"
#include "video/hnm_stream.h"
#include "video/picture_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Error boxes answer OK without a dialog backend; the scan must never read past the bytes.
  std::vector<uint8_t> bytes(data, data + size);
  video::resetVideo();
  if (bytes.size() >= size_t(video::hnmHeaderSize)) video::checkHnmHeader(bytes.data());
  size_t pos = bytes.size() >= size_t(video::hnmHeaderSize) ? video::hnmHeaderSize : 0;
  for (int frames = 0; frames < 64 && pos < bytes.size(); ++frames) {
    video::scanFrameChunks(bytes.data() + pos, bytes.size() - pos);
    uint32_t size = bytes.size() - pos >= 4 ? video::frameSize(uint32_t(bytes[pos]) | uint32_t(bytes[pos + 1]) << 8 |
                                                               uint32_t(bytes[pos + 2]) << 16)
                                            : 0;
    if (size < 4) break;
    pos += size;
  }
  return 0;
}
