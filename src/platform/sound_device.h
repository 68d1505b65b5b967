// The sound device: PCM buffers addressed by handles 1..255 that the game fills and plays, over
// the backend's audio output (the mixer pulls from them). Result codes: 0 for success; every
// failure also shows its error box. Every operation but getPosition belongs to the main thread;
// getPosition may be called from a timer's thread as well.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/sound_mixer.h"

namespace platform {

class SoundDevice {
 public:
  // Number of drivers opened (0 or 1 here): 0 means a machine without sound.
  int openSound();
  int setPrimaryFormat(int driver, int samplesPerSecond, int bitsPerSample, int channels);
  // Takes a free handle from 1 upward into *outHandle when outHandle is given, else fixedHandle
  // (which must be free), and creates a buffer of sizeBytes bytes in that PCM format.
  int createBuffer(int driver, int samplesPerSecond, uint32_t sizeBytes, int bitsPerSample, int channels,
                   int* outHandle, int fixedHandle);
  void releaseBuffer(int handle);
  // Write access to one contiguous part [offset, offset + size) of the buffer, cut at its end: a
  // copy of those bytes that unlockBuffer puts into the buffer (the mixer may be playing it
  // meanwhile on another thread). One lock per buffer at a time.
  int lockBuffer(int handle, uint32_t offset, uint32_t size, uint8_t** outAddress, uint32_t* outSize);
  int unlockBuffer(int handle);
  int getPosition(int handle, uint32_t* playCursor, uint32_t* writeCursor);
  int setVolume(int handle, int32_t volume);  // hundredths of a decibel, 0 full, negative quieter
  int play(int handle, bool loop);
  int stop(int handle);
  void closeSound();

  SoundMixer& mixer() { return mixer_; }
  int deviceRate() const { return deviceRate_; }

 private:
  bool hasBuffer(int handle) const;

  SoundMixer mixer_;
  int driverCount_ = 0;
  int deviceRate_ = 0;
  bool handleTaken_[SoundMixer::kSlots] = {};
  struct Lock {
    std::vector<uint8_t> bytes;
    uint32_t offset = 0;
    bool held = false;
  };
  Lock locks_[SoundMixer::kSlots];
};

// The device created at start-up; null when absent.
extern SoundDevice* soundDevice;

}  // namespace platform
