// The game's sound control: the 20 sound-effect slots, the three channels (1 voice, 2 effects and
// remarks, 3 music) and the music streamed from WAV files through a looping two-half buffer.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace audio {

constexpr int soundSlotCount = 20;
constexpr int channelCount = 4;  // channels 1..3; 0 unused
constexpr int32_t noBuffer = 0x7F7F7F7F;
constexpr uint32_t musicBufferBytes = 524288;
constexpr uint32_t musicHalfBytes = musicBufferBytes / 2;

struct SoundSlot {
  std::unique_ptr<int16_t[]> samples;
  uint32_t start = 0;   // byte offset of the first sample to play
  uint32_t length = 0;  // bytes to play
  std::string name;     // the file's name without folder and extension, for the trace
};

extern int32_t soundAvailable;  // 1 when the sound device opened at start-up
extern int32_t musicEnabled;    // music starts only while 1 (the options screen switches it)
extern SoundSlot soundSlots[soundSlotCount];
extern int32_t channelBuffer[channelCount];
extern uint32_t channelPlaying[channelCount];
extern std::string currentMusicName;
extern std::string lastMusicName;
extern uint32_t musicBytesLeft;
extern int32_t musicHalfToFill;  // 1: the first half is refilled next; 0: the second
extern int32_t musicVolume;

// Sound effects. Paths are the game's Windows paths.
uint32_t loadSound(int slot, const std::string& path);
void playSlot(int slot, int channel);
uint32_t loadAndPlaySound(int slot, const std::string& path, int channel);
void playSamples(const void* samples, uint32_t length, int channel, int loop);
void playSamplesAtVolume(const void* samples, uint32_t length, int channel, int loop, int32_t volume);
void stopChannel(int channel);
void freeSoundSlot(int slot);
void freeSoundSlots();
void playSoundFile(const std::string& name);

// Music.
void allocateMusicBuffer();
void playMusic(const char* name);
void playRandomMusic();
const char* randomMusicName(int32_t n);  // the ambient music for a random number 0..7
void refillMusic();
void stopMusic();

// Back to the start-up state: slots freed, channels without buffers, music stopped and its file
// closed, soundAvailable 0, musicEnabled 1. Device buffers are the device's to release.
void resetAudio();
void resetMusic();  // the music's part of resetAudio

}  // namespace audio
