// The sound device's handle table, its checks and error boxes over the mixer and the backend.
#include "platform/sound_device.h"

#include "platform/backend.h"
#include "platform/diagnostics.h"

namespace platform {

// Checks handles and arguments, answers refused requests with an error box and a code, and passes
// the rest to the mixer, which holds the samples. openSound has to succeed first, because
// createBuffer and setPrimaryFormat refuse every driver number while driverCount_ is 0.
// handleTaken_ tells which slots are in use. Filling a buffer goes through a copy: lockBuffer
// reads the part out of the mixer and unlockBuffer writes it back.
SoundDevice* soundDevice = nullptr;

namespace {
int fail(const char* caption, const char* text, int code) {
  errorBox(caption, text);
  return code;
}
}  // namespace

int SoundDevice::openSound() {
  if (driverCount_ > 0) return driverCount_;
  AudioBackend* audio = backend().audio;
  // A failed open leaves the count at 0, so a later call tries again.
  if (audio && audio->openAudio(mixer_, deviceRate_)) driverCount_ = 1;
  return driverCount_;
}

int SoundDevice::setPrimaryFormat(int driver, int samplesPerSecond, int bitsPerSample, int channels) {
  if (driver < 0 || driver >= driverCount_) return fail("InitSoundCard ERROR", "NumSoundCard too High", 0x421);
  // The output mixes every buffer to the device's own format; a primary format it cannot take is refused.
  if ((bitsPerSample != 8 && bitsPerSample != 16) || (channels != 1 && channels != 2) || samplesPerSecond <= 0)
    return fail("DSound ERROR", "erreur Set Format", 0x420);
  return 0;
}

int SoundDevice::createBuffer(int driver, int samplesPerSecond, uint32_t sizeBytes, int bitsPerSample,
                              int channels, int* outHandle, int fixedHandle) {
  if (driver < 0 || driver >= driverCount_) return fail("GetSoundBuffer ERROR", "NumSoundCard too High", 0x421);
  int handle = 0;
  // A given outHandle wins over any fixedHandle. With neither, a free slot is still taken, but the
  // caller is not told its number. The search starts at 1 because 0 stands for no handle found.
  if (outHandle || fixedHandle == 0) {
    for (int h = 1; h < SoundMixer::kSlots && !handle; ++h)
      if (!handleTaken_[h]) handle = h;
  } else if (fixedHandle > 0 && fixedHandle < SoundMixer::kSlots && !handleTaken_[fixedHandle]) {
    handle = fixedHandle;
  }
  if (!handle) return fail("GetSoundBufferHandle error", "too many handle opened!", 0x41E);
  if (!mixer_.create(handle, samplesPerSecond, bitsPerSample, channels, sizeBytes))
    return fail("DSound ERROR", "erreur create buffer sound", 0x409);
  // Marked only once the mixer has accepted the buffer, so a refusal leaves the handle free.
  handleTaken_[handle] = true;
  if (outHandle) *outHandle = handle;
  return 0;
}

bool SoundDevice::hasBuffer(int handle) const {
  return handle > 0 && handle < SoundMixer::kSlots && handleTaken_[handle];
}

void SoundDevice::releaseBuffer(int handle) {
  if (!hasBuffer(handle)) return;
  handleTaken_[handle] = false;
  // Without this, a held lock would pass to the next buffer on this handle, and its unlock would
  // write the old bytes.
  locks_[handle] = Lock{};
  mixer_.release(handle);
}

int SoundDevice::lockBuffer(int handle, uint32_t offset, uint32_t size, uint8_t** outAddress, uint32_t* outSize) {
  if (outAddress) *outAddress = nullptr;
  if (outSize) *outSize = 0;
  if (!hasBuffer(handle)) return 0;
  uint32_t total = mixer_.size(handle);
  if (total == 0 || offset >= total || size == 0) return fail("DSound ERROR", "erreur Lock buffer sound", 0x40D);
  Lock& lock = locks_[handle];
  // Comparing with total - offset cannot overflow as offset + size could. With total 1000, offset
  // 900 and size 300, the length is 100.
  uint32_t length = size < total - offset ? size : total - offset;
  lock.bytes.resize(length);
  mixer_.read(handle, offset, lock.bytes.data(), length);
  lock.offset = offset;
  lock.held = true;
  // The address points into the lock's own vector, so another lock of this handle, its release or
  // closeSound can invalidate it.
  if (outAddress) *outAddress = lock.bytes.data();
  if (outSize) *outSize = length;
  return 0;
}

int SoundDevice::unlockBuffer(int handle) {
  if (!hasBuffer(handle) || !locks_[handle].held) return 0;
  Lock& lock = locks_[handle];
  lock.held = false;
  mixer_.write(handle, lock.offset, lock.bytes.data(), static_cast<uint32_t>(lock.bytes.size()));
  return 0;
}

int SoundDevice::getPosition(int handle, uint32_t* playCursor, uint32_t* writeCursor) {
  // The mixer's own lock guards the buffer; a handle without one gives 0.
  uint32_t p = 0, w = 0;
  mixer_.positions(handle, p, w);
  if (playCursor) *playCursor = p;
  if (writeCursor) *writeCursor = w;
  return 0;
}

int SoundDevice::setVolume(int handle, int32_t volume) {
  if (!hasBuffer(handle)) return 0;
  if (volume < -10000 || volume > 0) return fail("DSound ERROR", "erreur Set Volume", 0x418);
  mixer_.setVolume(handle, volume);
  return 0;
}

int SoundDevice::play(int handle, bool loop) {
  if (hasBuffer(handle)) mixer_.play(handle, loop);
  return 0;
}

int SoundDevice::stop(int handle) {
  if (hasBuffer(handle)) mixer_.stop(handle);
  return 0;
}

void SoundDevice::closeSound() {
  if (driverCount_ > 0 && backend().audio) backend().audio->closeAudio();
  mixer_.reset();
  for (bool& taken : handleTaken_) taken = false;
  for (Lock& lock : locks_) lock = Lock{};
  // A zero count makes the next openSound open the output again.
  driverCount_ = 0;
  deviceRate_ = 0;
}

}  // namespace platform
