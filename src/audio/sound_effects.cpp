// Sound-effect slots and channels: APC files decoded into memory and played once on a channel.
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "audio/apc_decoder.h"
#include "audio/sound_control.h"
#include "core/globals.h"
#include "platform/diagnostics.h"
#include "platform/paths.h"
#include "platform/sound_device.h"

namespace audio {

// Decodes sound files into memory slots and plays them through device buffers, one buffer to a
// channel. loadSound fills a slot, playSlot hands its samples to playOnChannel, and that stops the
// channel, creates a buffer, copies the samples in and starts it. channelBuffer holds the device
// handle, and a nonzero channelPlaying tells stopChannel that there is something to stop. The
// music streamer plays through the same path on channel 3.
int32_t soundAvailable = 0;
SoundSlot soundSlots[soundSlotCount];
int32_t channelBuffer[channelCount] = {noBuffer, noBuffer, noBuffer, noBuffer};
uint32_t channelPlaying[channelCount] = {};

namespace {

bool ready() { return soundAvailable && platform::soundDevice; }
bool validSlot(int slot) { return slot >= 0 && slot < soundSlotCount; }
bool validChannel(int channel) { return channel >= 1 && channel < channelCount; }

// Cuts at the last separator of either kind or drive colon, then at the last dot:
// "music\FR\ab.apc" gives "ab".
std::string baseName(const std::string& path) {
  size_t from = path.find_last_of("\\/:");
  std::string name = from == std::string::npos ? path : path.substr(from + 1);
  size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

void dropBuffer(int channel) {
  platform::soundDevice->releaseBuffer(channelBuffer[channel]);
  channelBuffer[channel] = noBuffer;
}

// A null volume means that setVolume is not called. Each failure after the buffer is created
// releases it again, so that no handle is left behind.
void playOnChannel(const void* samples, uint32_t length, int channel, int loop, const int32_t* volume) {
  if (!ready() || !validChannel(channel)) return;
  stopChannel(channel);
  if (length == 0) return;
  platform::SoundDevice& device = *platform::soundDevice;
  int handle = 0;
  if (device.createBuffer(0, 22050, length, 16, 1, &handle, 0) != 0 || handle == 0) {
    channelBuffer[channel] = noBuffer;
    return;
  }
  channelBuffer[channel] = handle;
  uint8_t* address = nullptr;
  uint32_t size = 0;
  // The device may lock less than was asked for; copying length bytes would then run past the
  // locked memory.
  if (device.lockBuffer(handle, 0, length, &address, &size) != 0 || !address || size < length) {
    dropBuffer(channel);
    return;
  }
  std::memcpy(address, samples, length);
  if (device.unlockBuffer(handle) != 0 || device.play(handle, loop != 0) != 0) {
    dropBuffer(channel);
    return;
  }
  if (volume) device.setVolume(handle, *volume);
  // stopChannel has set this to 0, so it becomes 1, and only once the sound has started. After a
  // failure it stays 0 and stopChannel has nothing to do.
  ++channelPlaying[channel];
}

}  // namespace

void freeSoundSlot(int slot) {
  if (!validSlot(slot)) return;
  soundSlots[slot] = SoundSlot{};
}

void freeSoundSlots() {
  for (int slot = 0; slot < soundSlotCount; ++slot) freeSoundSlot(slot);
}

uint32_t loadSound(int slot, const std::string& path) {
  if (!soundAvailable || !validSlot(slot)) return 0;
  // The old sound goes before the file is opened, so a failed load leaves the slot empty instead
  // of playing the previous sound.
  freeSoundSlot(slot);
  FILE* file = platform::openFile(path, "rb");
  if (!file) return 0;
  std::fseek(file, 0, SEEK_END);
  long n = std::ftell(file);
  std::fseek(file, 0, SEEK_SET);
  // Each coded byte gives two samples; the slot plays 4n - 256 bytes of them (none for a file
  // too short to hold that many).
  uint32_t length = n > 64 && n < 0x3FFFFFC0 ? uint32_t(4 * n - 256) : 0;
  std::vector<uint8_t> coded;
  std::unique_ptr<int16_t[]> samples(new (std::nothrow) int16_t[length / 2]());
  if (length) coded.resize(size_t(n));
  // With length 0 nothing is read and this still holds: the slot gets its name but no length, and
  // playSlot then plays nothing.
  bool ok = samples && std::fread(coded.data(), 1, coded.size(), file) == coded.size();
  std::fclose(file);
  if (!ok) return 0;
  apcDecodeFile(coded.data(), coded.size(), samples.get(), length / 2);
  SoundSlot& s = soundSlots[slot];
  s.samples = std::move(samples);
  s.start = 0;
  s.length = length;
  s.name = baseName(path);
  return length;
}

void playSlot(int slot, int channel) {
  if (!validSlot(slot) || !validChannel(channel)) return;
  // Stopped before the slot is looked at, so asking for an empty slot, as after a failed load,
  // still silences the channel.
  stopChannel(channel);
  const SoundSlot& s = soundSlots[slot];
  if (s.length == 0 || !ready()) return;
  platform::trace("sound " + s.name + " channel " + std::to_string(channel));
  playSamples(s.samples.get(), s.length, channel, 0);
}

uint32_t loadAndPlaySound(int slot, const std::string& path, int channel) {
  uint32_t length = loadSound(slot, path);
  playSlot(slot, channel);
  return length;
}

void playSamples(const void* samples, uint32_t length, int channel, int loop) {
  playOnChannel(samples, length, channel, loop, nullptr);
}

void playSamplesAtVolume(const void* samples, uint32_t length, int channel, int loop, int32_t volume) {
  playOnChannel(samples, length, channel, loop, &volume);
}

void stopChannel(int channel) {
  if (!ready() || !validChannel(channel) || channelPlaying[channel] == 0) return;
  if (channelBuffer[channel] != noBuffer) {
    platform::soundDevice->stop(channelBuffer[channel]);
    platform::soundDevice->releaseBuffer(channelBuffer[channel]);
  }
  channelPlaying[channel] = 0;
}

// Tries four places in order, the relative folders before the data drive, and plays the first that
// opens through slot 1 on channel 2. When none opens, whatever is playing goes on.
void playSoundFile(const std::string& name) {
  if (!ready()) return;
  std::string drive = core::dataDrive;
  for (const std::string& path : {"music\\" + name + ".apc", "music\\FR\\" + name + ".apc",
                                  drive + "music\\" + name + ".apc", drive + "music\\FR\\" + name + ".apc"}) {
    if (FILE* file = platform::openFile(path, "rb")) {
      std::fclose(file);
      loadAndPlaySound(1, path, 2);
      return;
    }
  }
}

// No step here depends on ready(), so the reset also works when sound never opened.
void resetAudio() {
  resetMusic();
  freeSoundSlots();
  for (int c = 0; c < channelCount; ++c) {
    channelBuffer[c] = noBuffer;
    channelPlaying[c] = 0;
  }
  soundAvailable = 0;
}

}  // namespace audio
