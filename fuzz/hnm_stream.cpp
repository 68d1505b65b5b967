// Fuzz target: HNM file headers, the chunk scan of frames and the walk through a whole video
// (pictures and sound track) from arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_seeds.h"
#include "video/hnm_stream.h"
#include "video/hnm_writer.h"
#include "video/picture_decoder.h"
#include "video/video_frames.h"

// Seeds: a short video with a sound track and predicted pictures, one without sound, and a
// panorama file, all from the writers.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  std::vector<uint16_t> picture(size_t(video::videoWidth) * video::videoHeight),
      pano(size_t(video::panoramaWidth) * video::panoramaHeight, 0x39E7);
  for (size_t i = 0; i < picture.size(); ++i)
    picture[i] = uint16_t((i % 640 / 20) << 11 | (i / 640 / 16) << 5);
  auto video = [&](std::vector<int16_t> sound, int frames) {
    video::VideoWriter writer({40, 2, 1, 22050}, std::move(sound));
    for (int f = 0; f < frames; ++f) {
      for (size_t i = 0; i < picture.size(); i += 641) picture[i] = uint16_t(picture[i] + 0x0821);
      writer.addFrame(picture.data());
    }
    return writer.finish();
  };
  std::vector<int16_t> tone(1470 * 3);
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = int16_t((i % 50) * 300 - 7500);
  fuzz_support::writeSeeds(*argc, *argv,
                           {video(tone, 3), video({}, 2), video::writePanoramaFile(pano.data(), 30)});
  return 0;
}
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
