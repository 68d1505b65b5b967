// The APC encoder: the decoder's model run forwards, choosing the code nearest to each sample.
#include "audio/apc_encoder.h"

#include <algorithm>
#include <cstdlib>

#include "audio/apc_decoder.h"

namespace audio {

namespace {
// Turns 16-bit samples into 4-bit codes by trying all sixteen on a running predictor and keeping
// the closest. headerBlock sets that predictor from the first sample, writes it into the header
// and then calls block, which packs two codes to a byte and leaves the state for the next call. So
// headerBlock comes first, and the blocks follow in playing order.
void putU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
}  // namespace

int ApcEncoder::Channel::code(int16_t target) {
  int32_t step = apcStepTable[index];
  int best = 0;
  int64_t bestError = -1;
  uint32_t bestPredictor = predictor;
  for (int c = 0; c < 16; ++c) {
    uint32_t p = predictor + uint32_t(apcDiff(step, c));
    // Judged by the sample written (a predictor past the 16-bit range wraps), then by the
    // predictor itself, which must not drift away from the sound.
    int64_t error = std::llabs(int64_t(int16_t(p)) - target) << 32 | std::llabs(int64_t(int32_t(p)) - target);
    // The comparison is strict, so of equally good codes the lowest wins; -1 means that none is
    // chosen yet.
    if (bestError < 0 || error < bestError) {
      best = c;
      bestError = error;
      bestPredictor = p;
    }
  }
  predictor = bestPredictor;
  index = std::clamp(index + apcIndexTable[best & 7], 0, 88);
  return best;
}

std::vector<uint8_t> ApcEncoder::headerBlock(const int16_t* samples, size_t frames, uint32_t totalFrames,
                                             uint32_t rate) {
  int channels = stereo_ ? 2 : 1;
  // With no frames, samples is not read and the predictors start at 0. They go into the header
  // before block is called, since coding moves them on.
  for (int ch = 0; ch < channels; ++ch) channel_[ch] = {uint32_t(int32_t(frames ? samples[ch] : 0)), 0};
  std::vector<uint8_t> out = {'V', 'A', 'S', 'K', '_', 'A', 'P', 'C', '1', '.', '2', '0'};
  putU32(out, totalFrames);
  putU32(out, rate);
  putU32(out, channel_[0].predictor);
  putU32(out, stereo_ ? channel_[1].predictor : 0);
  putU32(out, stereo_ ? 1 : 0);
  std::vector<uint8_t> data = block(samples, frames);
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

std::vector<uint8_t> ApcEncoder::block(const int16_t* samples, size_t frames) {
  std::vector<uint8_t> out;
  if (stereo_) {
    out.reserve(frames);
    for (size_t f = 0; f < frames; ++f)
      out.push_back(uint8_t(channel_[0].code(samples[2 * f]) << 4 | channel_[1].code(samples[2 * f + 1])));
    return out;
  }
  out.reserve((frames + 1) / 2);
  for (size_t f = 0; f < frames; f += 2) {
    // Coded in a statement of its own: both calls change channel_[0], and the operands of | have
    // no fixed order. Three frames give two bytes, the second holding the third sample twice.
    int high = channel_[0].code(samples[f]);
    out.push_back(uint8_t(high << 4 | channel_[0].code(samples[f + 1 < frames ? f + 1 : f])));
  }
  return out;
}

std::vector<uint8_t> apcEncode(const int16_t* samples, size_t frames, uint32_t rate, bool stereo) {
  return ApcEncoder(stereo).headerBlock(samples, frames, uint32_t(frames), rate);
}

}  // namespace audio
