// Test helper: HNM video files put together chunk by chunk (for streams the writer would never
// make), with pictures from the project's encoder and sound blocks from its APC encoder.
#pragma once
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "audio/apc_encoder.h"
#include "video/hnm_stream.h"
#include "video/picture_encoder.h"

namespace video_test {

inline void put32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
  for (int i = 0; i < 4; ++i) v[at + i] = uint8_t(x >> (8 * i));
}

struct Chunk {
  std::string tag;
  std::vector<uint8_t> data;
};

// A frame of the chunks (each padded to 4 bytes); highBits go into the frame header's top byte.
inline std::vector<uint8_t> frameOf(const std::vector<Chunk>& chunks, uint8_t highBits = 0) {
  std::vector<uint8_t> f(4, 0);
  for (const Chunk& c : chunks) {
    size_t at = f.size();
    f.resize(at + 8, 0);
    put32(f, at, uint32_t(c.data.size() + 8));
    f[at + 4] = uint8_t(c.tag[0]);
    f[at + 5] = uint8_t(c.tag[1]);
    f.insert(f.end(), c.data.begin(), c.data.end());
    f.resize((f.size() + 3) & ~size_t(3), 0);
  }
  put32(f, 0, uint32_t(f.size()) | uint32_t(highBits) << 24);
  return f;
}

struct VideoFile {
  uint8_t audioFormat = 0x20;  // 22,050 Hz mono
  uint8_t pixelFormat = 16;
  int16_t height = 480;
  std::vector<std::vector<uint8_t>> frames;
  bool zeroEnd = true;  // a zero frame header after the last frame
  // Header fields; negative: from the frames (frame count after the first, the largest frame,
  // the file's length).
  int64_t frameCount = -1, maxFrameSize = -1, fileSize = -1;

  std::vector<uint8_t> bytes() const {
    std::vector<uint8_t> file(video::hnmHeaderSize, 0);
    std::memcpy(file.data(), "HNM6", 4);
    file[6] = audioFormat;
    file[7] = pixelFormat;
    file[8] = 640 & 0xFF, file[9] = 640 >> 8;
    file[10] = uint8_t(height), file[11] = uint8_t(height >> 8);
    uint32_t largest = 0;
    for (const auto& f : frames) {
      file.insert(file.end(), f.begin(), f.end());
      largest = std::max(largest, uint32_t(f.size()));
    }
    if (zeroEnd) file.resize(file.size() + 4, 0);
    put32(file, 12, uint32_t(fileSize >= 0 ? fileSize : int64_t(file.size())));
    put32(file, 16, uint32_t(frameCount >= 0 ? frameCount : int64_t(frames.empty() ? 0 : frames.size() - 1)));
    put32(file, 28, uint32_t(maxFrameSize >= 0 ? maxFrameSize : largest));
    return file;
  }
};

// A tone that never rests at 0, so that where a track starts can be told.
inline std::vector<int16_t> toneSamples(size_t count, double step = 0.05) {
  std::vector<int16_t> out(count);
  for (size_t i = 0; i < count; ++i) out[i] = int16_t(6000 + 5000 * std::sin(double(i) * step));
  return out;
}

// Sound blocks of one mono track: the first with its APC header ("AA"), the next continuing it.
class MonoTrack {
 public:
  explicit MonoTrack(uint32_t rate = 22050) : rate_(rate), samples_(toneSamples(1 << 20)) {}
  // The header counts more frames than any test plays, so that every later block decodes.
  Chunk aa(size_t frames) { return Chunk{"AA", coder_.headerBlock(next(frames), frames, 1u << 24, rate_)}; }
  Chunk bb(size_t frames) { return Chunk{"BB", coder_.block(next(frames), frames)}; }

 private:
  const int16_t* next(size_t frames) {
    const int16_t* at = samples_.data() + used_;
    used_ += frames;
    return at;
  }
  audio::ApcEncoder coder_{false};
  uint32_t rate_;
  std::vector<int16_t> samples_;
  size_t used_ = 0;
};

// Picture chunks of a short sequence: a self-contained picture, then predicted ones of the same
// picture shifted sideways step pixels further each time.
class PictureSequence {
 public:
  PictureSequence(std::vector<uint16_t> (*make)(int, int, uint32_t, int), int step)
      : make_(make), step_(step) {}
  Chunk next() {
    std::vector<uint16_t> picture = make_(640, 480, 3, step_ * count_);
    video::EncodedPicture coded = count_ == 0 ? video::encodeSelfContained(picture.data(), 60)
                                              : video::encodePredicted(picture.data(), decoded_.data(), 60);
    decoded_ = coded.decoded;
    ++count_;
    return Chunk{"IV", coded.data};
  }

 private:
  std::vector<uint16_t> (*make_)(int, int, uint32_t, int);
  int step_;
  int count_ = 0;
  std::vector<uint16_t> decoded_;
};

}  // namespace video_test
