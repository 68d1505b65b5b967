// The PCM buffers behind the sound device and the mixing that plays them, shared by both backends:
// the SDL audio callback pulls mixed frames at the device rate; the headless clock only moves the
// play cursors on as the sound would play.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

class SoundMixer {
 public:
  static constexpr int kSlots = 256;

  // A silent stopped buffer of size bytes; false for a format it cannot play.
  bool create(int handle, int samplesPerSecond, int bitsPerSample, int channels, uint32_t size);
  void release(int handle);
  bool exists(int handle) const;
  // The buffer's size in bytes; 0 without a buffer.
  uint32_t size(int handle) const;
  // Copies size bytes at offset out of the buffer or into it, under the lock that mixing takes, so
  // that another thread may be mixing meanwhile. False (nothing copied) when they do not fit.
  bool read(int handle, uint32_t offset, uint8_t* out, uint32_t size) const;
  bool write(int handle, uint32_t offset, const uint8_t* data, uint32_t size);
  void play(int handle, bool loop);
  void stop(int handle);
  // Hundredths of a decibel, -10,000 (silent) to 0 (full).
  void setVolume(int handle, int32_t volume);
  // Byte offsets of the next sample to play and of the first byte that is safe to write.
  void positions(int handle, uint32_t& playCursor, uint32_t& writeCursor) const;
  bool playing(int handle) const;

  // Adds frames of interleaved 16-bit stereo at outRate into out (clamped), moving the cursors on.
  // With out null only the cursors move.
  void mix(int16_t* out, size_t frames, int outRate);
  void reset();

 private:
  struct Buffer {
    std::vector<uint8_t> data;
    int rate = 0, bits = 0, channels = 0;
    uint32_t frames = 0;
    uint64_t position = 0;  // in frames, 16 fractional bits
    bool playing = false, looping = false;
    int32_t gain = 65536;  // 16 fractional bits
  };
  void sampleAt(const Buffer& b, uint32_t frame, int32_t& left, int32_t& right) const;

  std::array<std::unique_ptr<Buffer>, kSlots> buffers_;
  mutable std::mutex mutex_;
};

}  // namespace platform
