// The APC encoder: 16-bit PCM to APC images and to the continuation blocks of a video's sound,
// following the decoder's own predictor and index updates and taking the best code per sample.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace audio {

class ApcEncoder {
 public:
  explicit ApcEncoder(bool stereo) : stereo_(stereo) {}

  // A full APC image: the header (totalFrames frames in the whole sound, rate, the predictors the
  // coding starts from) then the coded frames. It starts the coding; later blocks continue it.
  std::vector<uint8_t> headerBlock(const int16_t* samples, size_t frames, uint32_t totalFrames, uint32_t rate);
  // Coded frames only, continuing the state left by the blocks before. Samples are interleaved
  // left/right for stereo. A mono block of odd length ends with one more code that repeats the
  // last sample, so that each block is whole bytes and a decoder that reads it all stays in step.
  std::vector<uint8_t> block(const int16_t* samples, size_t frames);

 private:
  struct Channel {
    uint32_t predictor = 0;
    int32_t index = 0;
    int code(int16_t target);  // the best code for the sample; updates the state as decoding does
  };
  bool stereo_;
  Channel channel_[2];
};

// A whole APC file of the frames (interleaved for stereo).
std::vector<uint8_t> apcEncode(const int16_t* samples, size_t frames, uint32_t rate, bool stereo);

}  // namespace audio
