// HNM files from pictures: panorama and video files.
#include "video/hnm_writer.h"

#include <algorithm>
#include <cstring>

#include "video/hnm_stream.h"
#include "video/picture_decoder.h"
#include "video/picture_encoder.h"

namespace video {

namespace {

void put16(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  out[at] = uint8_t(v);
  out[at + 1] = uint8_t(v >> 8);
}
void put32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = uint8_t(v >> (8 * i));
}

std::vector<uint8_t> fileHeader(uint8_t audioFormat, int width, int height) {
  std::vector<uint8_t> h(hnmHeaderSize, 0);
  std::memcpy(h.data(), "HNM6", 4);
  h[6] = audioFormat;
  h[7] = 16;
  put16(h, 8, uint32_t(width));
  put16(h, 10, uint32_t(height));
  return h;
}

// Appends a chunk: size (header included), tag, data, filler to a multiple of 4.
void appendChunk(std::vector<uint8_t>& frame, const char* tag, const std::vector<uint8_t>& data) {
  size_t at = frame.size();
  frame.resize(at + 8);
  put32(frame, at, uint32_t(data.size() + 8));
  frame[at + 4] = uint8_t(tag[0]);
  frame[at + 5] = uint8_t(tag[1]);
  frame.insert(frame.end(), data.begin(), data.end());
  frame.resize(frame.size() + ((4 - data.size() % 4) % 4), 0);
}

}  // namespace

std::vector<uint8_t> writePanoramaFile(const uint16_t* panorama, int quality) {
  EncodedPicture picture = encodePanoramaPicture(panorama, quality);
  std::vector<uint8_t> frame(4, 0);
  appendChunk(frame, "IX", picture.data);
  put32(frame, 0, uint32_t(frame.size()));
  std::vector<uint8_t> file = fileHeader(0, panoramaWidth, panoramaHeight);
  file.insert(file.end(), frame.begin(), frame.end());
  file.resize(file.size() + 4, 0);  // the zero frame header
  put32(file, 12, uint32_t(file.size()));
  put32(file, 28, uint32_t(frame.size()));
  return file;
}

int soundFramesPerVideoFrame(int rate) { return rate / videoFramesPerSecond; }

VideoWriter::VideoWriter(const VideoOptions& options, std::vector<int16_t> sound)
    : options_(options), sound_(std::move(sound)), coder_(options.channels == 2) {}

// Appends the sound chunk of `slots` video frames: "AA" with its APC header for the first frame,
// "BB" after it. Sound past the end of the track is silence.
void VideoWriter::soundChunk(std::vector<uint8_t>& frame, size_t slots) {
  size_t perFrame = size_t(soundFramesPerVideoFrame(options_.rate));
  size_t want = perFrame * slots;
  size_t ch = size_t(options_.channels);
  size_t have = sound_.size() / ch;
  std::vector<int16_t> samples(want * ch, 0);
  if (soundFramesUsed_ < have) {
    size_t n = std::min(want, have - soundFramesUsed_);
    std::memcpy(samples.data(), sound_.data() + soundFramesUsed_ * ch, n * ch * 2);
  }
  soundFramesUsed_ += want;
  // The "AA" header's frame count is the whole track's, filled in by finish().
  std::vector<uint8_t> data = frames_ == 0 ? coder_.headerBlock(samples.data(), want, 0, uint32_t(options_.rate))
                                           : coder_.block(samples.data(), want);
  appendChunk(frame, frames_ == 0 ? "AA" : "BB", data);
}

bool VideoWriter::addFrame(const uint16_t* picture, bool withSound) {
  std::vector<uint8_t> frame(4, 0);
  if (withSound || frames_ == 0)
    soundChunk(frame, frames_ == 0 ? soundPreroll : 1);
  else
    soundFramesUsed_ += size_t(soundFramesPerVideoFrame(options_.rate));
  bool self = frames_ == 0 || (options_.keyframeInterval > 0 && sinceKeyframe_ >= options_.keyframeInterval);
  EncodedPicture coded;
  if (!self) {
    DctBlocks blocks;
    coded = encodePredicted(picture, decoded_.data(), options_.quality, &blocks);
    // A scene change: most blocks needed DCT coding; a self-contained picture is then smaller.
    if (coded.dctBlocks * 2 > coded.blocks) {
      EncodedPicture whole = encodeSelfContained(picture, options_.quality, &blocks);
      if (whole.data.size() <= coded.data.size()) {
        coded = std::move(whole);
        self = true;
      }
    }
  } else {
    coded = encodeSelfContained(picture, options_.quality);
  }
  sinceKeyframe_ = self ? 1 : sinceKeyframe_ + 1;
  appendChunk(frame, "IV", coded.data);
  put32(frame, 0, uint32_t(frame.size()));
  maxFrameSize_ = std::max(maxFrameSize_, uint32_t(frame.size()));
  body_.insert(body_.end(), frame.begin(), frame.end());
  decoded_ = std::move(coded.decoded);
  ++frames_;
  return self;
}

std::vector<uint8_t> VideoWriter::finish() {
  uint8_t audioFormat = uint8_t((options_.channels == 2 ? 0x80 : 0) | ((options_.rate / 22050) & 3) << 5);
  std::vector<uint8_t> file = fileHeader(audioFormat, videoWidth, videoHeight);
  file.insert(file.end(), body_.begin(), body_.end());
  file.resize(file.size() + 4, 0);
  put32(file, 12, uint32_t(file.size()));
  put32(file, 16, uint32_t(frames_ > 0 ? frames_ - 1 : 0));
  put32(file, 28, maxFrameSize_);
  // The "AA" header counts the sample frames of the whole track.
  if (frames_ > 0) {
    size_t total = size_t(soundFramesPerVideoFrame(options_.rate)) * (soundPreroll + frames_ - 1);
    put32(file, hnmHeaderSize + 4 + 8 + 12, uint32_t(total));
  }
  return file;
}

}  // namespace video
