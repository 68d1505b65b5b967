// Streamed music: a WAV file played through a looping buffer of two halves that the frame loop
// refills, so that each music loops without end until it is stopped.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "audio/sound_control.h"
#include "core/globals.h"
#include "graphics/random.h"
#include "platform/diagnostics.h"
#include "platform/paths.h"
#include "platform/sound_device.h"

namespace audio {

int32_t musicEnabled = 1;
std::string currentMusicName;
std::string lastMusicName;
uint32_t musicBytesLeft = 0;
int32_t musicHalfToFill = 1;
int32_t musicVolume = 0;

namespace {

constexpr uint32_t wavHeaderBytes = 44;
constexpr uint32_t leftOutAtEnd = 64;  // the loop never plays a file's last 64 bytes

FILE* musicFile = nullptr;
uint32_t musicFileLength = 0;
std::unique_ptr<uint8_t[]> musicStaging;

bool ready() { return soundAvailable && platform::soundDevice; }

// The bytes one pass of the loop plays: the file less its header and its last 64 bytes.
uint32_t loopBytes() {
  return musicFileLength > wavHeaderBytes + leftOutAtEnd ? musicFileLength - wavHeaderBytes - leftOutAtEnd : 0;
}

void rewindMusic() {
  std::fseek(musicFile, wavHeaderBytes, SEEK_SET);
  musicBytesLeft = loopBytes();
}

// Fills `count` bytes of the staging buffer with the music that comes next, going back to the
// start of the file as often as needed (a file shorter than the buffer loops within it). A file
// with nothing to loop, or one that stops giving bytes, gives silence.
void readMusic(uint8_t* out, uint32_t count) {
  while (count > 0) {
    if (musicBytesLeft == 0) {
      rewindMusic();
      if (musicBytesLeft == 0) break;
    }
    uint32_t take = std::min(count, musicBytesLeft);
    size_t got = std::fread(out, 1, take, musicFile);
    musicBytesLeft -= take;
    out += got;
    count -= uint32_t(got);
    if (got < take) break;
  }
  std::memset(out, 0, count);
}

bool opensForReading(const std::string& path) {
  FILE* f = platform::openFile(path, "rb");
  if (f) std::fclose(f);
  return f != nullptr;
}

void startStream(const std::string& path) {
  if (!ready()) return;
  musicFile = platform::openFile(path, "rb");
  if (!musicFile || !musicStaging) {
    if (musicFile) std::fclose(musicFile);
    musicFile = nullptr;
    currentMusicName.clear();
    return;
  }
  std::fseek(musicFile, 0, SEEK_END);
  long length = std::ftell(musicFile);
  musicFileLength = length > 0 && length < 0x7FFFFFFF ? uint32_t(length) : 0;
  musicHalfToFill = 1;
  rewindMusic();
  readMusic(musicStaging.get(), musicBufferBytes);
  platform::trace("music " + currentMusicName);
  playSamplesAtVolume(musicStaging.get(), musicBufferBytes, 3, 1, musicVolume);
}

}  // namespace

void allocateMusicBuffer() {
  if (!musicStaging) musicStaging.reset(new (std::nothrow) uint8_t[musicBufferBytes]());
}

void playMusic(const char* name) {
  if (!name || !*name || !ready() || !musicEnabled) return;
  stopMusic();
  currentMusicName = name;
  std::string path = "music\\" + currentMusicName + ".wav";
  if (!opensForReading(path)) {
    path = std::string(core::dataDrive) + path;
    if (!opensForReading(path)) {
      currentMusicName.clear();
      return;
    }
  }
  startStream(path);
}

const char* randomMusicName(int32_t n) {
  static const char* const names[] = {"a1", "d1", "k1", "m2", "n1", "s1"};
  if (n >= 6) n -= 6;
  return names[std::clamp(n, 0, 5)];
}

void playRandomMusic() { playMusic(randomMusicName(graphics::randomNumber(7))); }

void refillMusic() {
  if (currentMusicName.empty() || !ready() || !musicFile || channelBuffer[3] == noBuffer) return;
  platform::SoundDevice& device = *platform::soundDevice;
  uint32_t play = 0, write = 0;
  device.getPosition(channelBuffer[3], &play, &write);
  uint32_t start;
  if (musicHalfToFill == 1 && play >= musicHalfBytes) {
    start = 0;
  } else if (musicHalfToFill == 0 && play < musicHalfBytes) {
    start = musicHalfBytes;
  } else {
    return;  // the player is still in the half that would be refilled
  }
  readMusic(musicStaging.get(), musicHalfBytes);
  uint8_t* address = nullptr;
  uint32_t size = 0;
  if (device.lockBuffer(channelBuffer[3], start, musicHalfBytes, &address, &size) != 0 || !address) {
    stopMusic();
    return;
  }
  std::memcpy(address, musicStaging.get(), std::min(size, musicHalfBytes));
  if (device.unlockBuffer(channelBuffer[3]) != 0) {
    stopMusic();
    return;
  }
  musicHalfToFill = (musicHalfToFill - 1) & 1;
}

void stopMusic() {
  lastMusicName = currentMusicName;
  if (currentMusicName.empty() || !ready()) return;
  if (musicFile) std::fclose(musicFile);
  musicFile = nullptr;
  stopChannel(3);
  currentMusicName.clear();
  platform::trace("music stop");
}

void resetMusic() {
  if (musicFile) std::fclose(musicFile);
  musicFile = nullptr;
  musicFileLength = 0;
  musicStaging.reset();
  musicEnabled = 1;
  currentMusicName.clear();
  lastMusicName.clear();
  musicBytesLeft = 0;
  musicHalfToFill = 1;
  musicVolume = 0;
}

}  // namespace audio
