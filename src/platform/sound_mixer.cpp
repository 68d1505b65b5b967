// Mixing of the sound buffers with linear resampling to the output rate, in integer arithmetic so
// that every run moves the cursors the same way.
#include "platform/sound_mixer.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Keeps PCM buffers in slots and adds the playing ones into an output block, resampling each from
// its own rate. A buffer's position is a frame number with 16 fractional bits: mix advances it by
// the ratio of the rates, and positions turns it into byte offsets. One mutex guards the slots and
// the state of their buffers, so a call from another thread falls before or after a whole mix, not
// inside it.
constexpr uint32_t kMaxBufferBytes = 64u << 20;
// How far ahead of the play cursor writing is safe: 1/64 s of sound.
constexpr int kWriteLeadDivisor = 64;
}  // namespace

bool SoundMixer::create(int handle, int rate, int bits, int channels, uint32_t size) {
  if (handle <= 0 || handle >= kSlots) return false;
  if ((bits != 8 && bits != 16) || (channels != 1 && channels != 2) || rate < 100 || rate > 192000) return false;
  uint32_t block = static_cast<uint32_t>(bits / 8 * channels);
  // At least one whole frame is required, since positions and mix take remainders by the frame
  // count.
  if (size < block || size > kMaxBufferBytes) return false;
  auto b = std::make_unique<Buffer>();
  // 8-bit samples are unsigned with silence at 0x80; 16-bit samples are signed with silence at 0.
  b->data.assign(size, bits == 8 ? 0x80 : 0);
  b->rate = rate;
  b->bits = bits;
  b->channels = channels;
  // A trailing partial frame is not played: 10 bytes of 16-bit stereo make 2 frames.
  b->frames = size / block;
  // Locking only now keeps the allocation and filling above from holding up the mixing thread.
  std::lock_guard lock(mutex_);
  buffers_[handle] = std::move(b);
  return true;
}

void SoundMixer::release(int handle) {
  if (handle <= 0 || handle >= kSlots) return;
  // Declared before the lock, so it is destroyed after the unlock and the memory is freed without
  // blocking a mix.
  std::unique_ptr<Buffer> gone;
  std::lock_guard lock(mutex_);
  gone = std::move(buffers_[handle]);
}

bool SoundMixer::exists(int handle) const {
  std::lock_guard lock(mutex_);
  return handle > 0 && handle < kSlots && buffers_[handle];
}

uint32_t SoundMixer::size(int handle) const {
  std::lock_guard lock(mutex_);
  if (handle <= 0 || handle >= kSlots || !buffers_[handle]) return 0;
  return static_cast<uint32_t>(buffers_[handle]->data.size());
}

bool SoundMixer::read(int handle, uint32_t offset, uint8_t* out, uint32_t size) const {
  std::lock_guard lock(mutex_);
  if (handle <= 0 || handle >= kSlots || !buffers_[handle]) return false;
  const std::vector<uint8_t>& data = buffers_[handle]->data;
  // The second test subtracts only after the first has shown that offset fits, so neither can
  // wrap.
  if (offset > data.size() || size > data.size() - offset) return false;
  std::copy_n(data.data() + offset, size, out);
  return true;
}

bool SoundMixer::write(int handle, uint32_t offset, const uint8_t* bytes, uint32_t size) {
  std::lock_guard lock(mutex_);
  if (handle <= 0 || handle >= kSlots || !buffers_[handle]) return false;
  std::vector<uint8_t>& data = buffers_[handle]->data;
  if (offset > data.size() || size > data.size() - offset) return false;
  std::copy_n(bytes, size, data.data() + offset);
  return true;
}

void SoundMixer::play(int handle, bool loop) {
  std::lock_guard lock(mutex_);
  if (handle <= 0 || handle >= kSlots || !buffers_[handle]) return;
  // The position is left alone: a stopped buffer resumes where it was, and one that ran out starts
  // again from 0.
  buffers_[handle]->playing = true;
  buffers_[handle]->looping = loop;
}

void SoundMixer::stop(int handle) {
  std::lock_guard lock(mutex_);
  if (handle > 0 && handle < kSlots && buffers_[handle]) buffers_[handle]->playing = false;
}

void SoundMixer::setVolume(int handle, int32_t volume) {
  volume = std::clamp(volume, -10000, 0);
  // Hundredths of a decibel become an amplitude factor with 16 fractional bits: -2000 is 20 dB
  // down, a factor of 0.1, giving 6554. The lowest volume is made exactly 0.
  int32_t gain = volume <= -10000 ? 0 : static_cast<int32_t>(std::lround(65536.0 * std::pow(10.0, volume / 2000.0)));
  std::lock_guard lock(mutex_);
  if (handle > 0 && handle < kSlots && buffers_[handle]) buffers_[handle]->gain = gain;
}

void SoundMixer::positions(int handle, uint32_t& playCursor, uint32_t& writeCursor) const {
  std::lock_guard lock(mutex_);
  playCursor = writeCursor = 0;
  if (handle <= 0 || handle >= kSlots || !buffers_[handle]) return;
  const Buffer& b = *buffers_[handle];
  uint32_t block = static_cast<uint32_t>(b.bits / 8 * b.channels);
  uint32_t frame = static_cast<uint32_t>(b.position >> 16);
  playCursor = frame * block;
  // At 22050 Hz the lead is 344 frames, or 1376 bytes in 16-bit stereo. A stopped buffer has both
  // cursors at the same place.
  uint32_t lead = b.playing ? static_cast<uint32_t>(b.rate / kWriteLeadDivisor) : 0;
  writeCursor = ((frame + lead) % b.frames) * block;
}

bool SoundMixer::playing(int handle) const {
  std::lock_guard lock(mutex_);
  return handle > 0 && handle < kSlots && buffers_[handle] && buffers_[handle]->playing;
}

void SoundMixer::sampleAt(const Buffer& b, uint32_t frame, int32_t& left, int32_t& right) const {
  const uint8_t* p = b.data.data() + static_cast<size_t>(frame) * (b.bits / 8) * b.channels;
  if (b.bits == 8) {
    // Centred on 0 and widened to the 16-bit range: 0x80 gives 0 and 0xFF gives 32512. Mono feeds
    // both sides.
    left = (static_cast<int32_t>(p[0]) - 128) << 8;
    right = b.channels == 2 ? (static_cast<int32_t>(p[1]) - 128) << 8 : left;
  } else {
    // Low byte first; the cast restores the sign, so bytes 0x00 0x80 give -32768.
    left = static_cast<int16_t>(p[0] | (p[1] << 8));
    right = b.channels == 2 ? static_cast<int16_t>(p[2] | (p[3] << 8)) : left;
  }
}

void SoundMixer::mix(int16_t* out, size_t frames, int outRate) {
  if (outRate <= 0) return;
  std::vector<int32_t> acc(out ? frames * 2 : 0, 0);
  std::lock_guard lock(mutex_);
  for (auto& slot : buffers_) {
    if (!slot || !slot->playing) continue;
    Buffer& b = *slot;
    // Source frames per output frame, with 16 fractional bits: 22050 Hz into 44100 Hz gives 32768,
    // half a frame.
    uint64_t step = (static_cast<uint64_t>(b.rate) << 16) / static_cast<uint64_t>(outRate);
    uint64_t end = static_cast<uint64_t>(b.frames) << 16;
    if (!out) {
      // Only the cursor: the same steps as mixing, taken at once.
      uint64_t moved = b.position + step * frames;
      if (moved < end) {
        b.position = moved;
      } else if (b.looping) {
        // The remainder covers any number of laps passed in one call.
        b.position = moved % end;
      } else {
        b.position = 0;
        b.playing = false;
      }
      continue;
    }
    for (size_t i = 0; i < frames; ++i) {
      uint32_t f = static_cast<uint32_t>(b.position >> 16);
      // The last frame blends into the first when looping, and otherwise into itself, so nothing
      // past the data is read.
      uint32_t next = f + 1 < b.frames ? f + 1 : (b.looping ? 0 : f);
      int32_t l0, r0, l1, r1;
      sampleAt(b, f, l0, r0);
      sampleAt(b, next, l1, r1);
      int32_t t = static_cast<int32_t>(b.position & 0xFFFF);
      // Halfway between 100 and 200, t is 32768 and the result 150. The product needs 64 bits, as
      // the difference alone can take 17 with its sign.
      int64_t l = l0 + ((static_cast<int64_t>(l1 - l0) * t) >> 16);
      int64_t r = r0 + ((static_cast<int64_t>(r1 - r0) * t) >> 16);
      acc[i * 2] += static_cast<int32_t>((l * b.gain) >> 16);
      acc[i * 2 + 1] += static_cast<int32_t>((r * b.gain) >> 16);
      b.position += step;
      if (b.position >= end) {
        if (b.looping) {
          b.position %= end;
        } else {
          // Rewound so that the next play starts at the beginning; the rest of the block gets
          // nothing from this buffer.
          b.position = 0;
          b.playing = false;
          break;
        }
      }
    }
  }
  // Clamping waits until everything is summed: 30000 + 10000 - 15000 gives 25000, where clamping
  // midway would give 17767. With out null, acc is empty and out is not touched.
  for (size_t i = 0; i < acc.size(); ++i)
    out[i] = static_cast<int16_t>(std::clamp(acc[i] + out[i], -32768, 32767));
}

void SoundMixer::reset() {
  std::lock_guard lock(mutex_);
  for (auto& b : buffers_) b.reset();
}

}  // namespace platform
