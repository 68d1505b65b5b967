// Sound control on the headless backend: effect slots and channels, the four places of a script
// sound, and the streamed music with its two-half refill on the virtual clock.
#include "audio/sound_control.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "audio/apc_decoder.h"
#include "audio/apc_encoder.h"
#include "audio/wav_file.h"
#include "core/globals.h"
#include "graphics/random.h"
#include "platform/clock.h"
#include "platform/headless/headless_backend.h"
#include "platform/paths.h"
#include "platform/sound_device.h"
#include "support/capture.h"

namespace {

using audio::musicHalfBytes;

class SoundControl : public ::testing::Test {
 protected:
  void SetUp() override {
    audio::resetAudio();
    core::resetCoreGlobals();
    graphics::resetRandom();
    platform::installBackend(headless.all());
    capture = std::make_unique<testing_support::Capture>();
    platform::soundDevice = &device;
    ASSERT_EQ(device.openSound(), 1);
    audio::soundAvailable = 1;
    platform::PathRoots roots;
    roots.gameDir = game.path();
    roots.drives['E'] = disc.path();
    platform::setPathRoots(roots);
    audio::allocateMusicBuffer();
  }
  void TearDown() override {
    audio::resetAudio();
    device.closeSound();
    platform::soundDevice = nullptr;
    capture.reset();
    platform::installBackend({});
    platform::setPathRoots({});
  }

  // The bytes of the buffer now on a channel.
  std::vector<uint8_t> channelBytes(int channel) {
    uint8_t* address = nullptr;
    uint32_t size = 0;
    EXPECT_EQ(device.lockBuffer(audio::channelBuffer[channel], 0, 0xFFFFFFFF, &address, &size), 0);
    std::vector<uint8_t> bytes(address, address + size);
    device.unlockBuffer(audio::channelBuffer[channel]);
    return bytes;
  }
  bool channelSounds(int channel) { return device.mixer().playing(audio::channelBuffer[channel]); }
  uint32_t playCursor(int channel) {
    uint32_t play = 0, write = 0;
    device.getPosition(audio::channelBuffer[channel], &play, &write);
    return play;
  }

  headless::HeadlessBackend headless;
  std::unique_ptr<testing_support::Capture> capture;
  platform::SoundDevice device;
  testing_support::TempDir game, disc;
};

std::string asString(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// An APC file of n bytes (mono: 2 (n - 32) frames of a ramp).
std::vector<uint8_t> apcOfSize(size_t n) {
  std::vector<int16_t> ramp;
  for (size_t i = 0; i < 2 * (n - 32); ++i) ramp.push_back(int16_t(i * 37 % 20000 - 10000));
  return audio::apcEncode(ramp.data(), ramp.size(), 22050, false);
}

// A music file of `bytes` bytes: the 44-byte header, then data whose bytes tell their offset.
std::string musicOfSize(size_t bytes) {
  audio::WavSound sound;
  for (size_t i = 0; i < (bytes - 44) / 2; ++i) sound.samples.push_back(int16_t(i * 7919));
  return asString(audio::wavBytes(sound));
}

TEST_F(SoundControl, LoadSoundDecodesIntoTheSlotAndPlaysItOnce) {
  std::vector<uint8_t> file = apcOfSize(1000);
  ASSERT_EQ(file.size(), 1000u);
  game.write("music/bell.apc", asString(file));
  EXPECT_EQ(audio::loadSound(1, "music\\bell.apc"), 3744u);
  std::vector<int16_t> decoded(3744 / 2);
  audio::apcDecodeFile(file.data(), file.size(), decoded.data(), decoded.size());
  EXPECT_EQ(std::memcmp(audio::soundSlots[1].samples.get(), decoded.data(), 3744), 0);

  audio::playSlot(1, 2);
  ASSERT_NE(audio::channelBuffer[2], audio::noBuffer);
  EXPECT_TRUE(channelSounds(2));
  std::vector<uint8_t> played = channelBytes(2);
  ASSERT_EQ(played.size(), 3744u);
  EXPECT_EQ(std::memcmp(played.data(), decoded.data(), 3744), 0);
  EXPECT_EQ(capture->lines, std::vector<std::string>{"sound bell channel 2"});
  // A one-shot sound plays to its end and stops there.
  platform::waitMs(200);
  EXPECT_FALSE(channelSounds(2));

  audio::stopChannel(2);
  EXPECT_EQ(audio::channelPlaying[2], 0u);
  EXPECT_FALSE(device.mixer().exists(audio::channelBuffer[2]));
  audio::freeSoundSlot(1);
  EXPECT_EQ(audio::soundSlots[1].length, 0u);
}

TEST_F(SoundControl, LoadSoundRefusals) {
  game.write("music/tiny.apc", asString(apcOfSize(40)));
  EXPECT_EQ(audio::loadSound(0, "music\\missing.apc"), 0u);
  EXPECT_EQ(audio::loadSound(0, "music\\tiny.apc"), 0u);  // too short to give any sound to play
  audio::playSlot(0, 1);
  EXPECT_EQ(audio::channelBuffer[1], audio::noBuffer);
  audio::soundAvailable = 0;
  game.write("music/bell.apc", asString(apcOfSize(1000)));
  EXPECT_EQ(audio::loadSound(0, "music\\bell.apc"), 0u);
  EXPECT_TRUE(capture->lines.empty());
  EXPECT_TRUE(capture->boxes.empty());
}

TEST_F(SoundControl, ScriptSoundTriesFourPlacesInOrder) {
  std::strcpy(core::dataDrive, "E:");
  struct Place {
    testing_support::TempDir* root;
    const char* path;
  } places[] = {{&game, "music/bell.apc"}, {&game, "music/FR/bell.apc"}, {&disc, "music/bell.apc"},
                {&disc, "music/FR/bell.apc"}};
  // Each place holds a file of its own size; removing them from the front shows the order.
  for (int i = 0; i < 4; ++i) places[i].root->write(places[i].path, asString(apcOfSize(100 + 10 * i)));
  for (int i = 0; i < 4; ++i) {
    capture->lines.clear();
    audio::playSoundFile("bell");
    EXPECT_EQ(audio::soundSlots[1].length, uint32_t(4 * (100 + 10 * i) - 256)) << i;
    EXPECT_EQ(capture->lines, std::vector<std::string>{"sound bell channel 2"});
    std::filesystem::remove(std::filesystem::path(places[i].root->path()) / places[i].path);
  }
  capture->lines.clear();
  int before = audio::channelBuffer[2];
  audio::playSoundFile("bell");
  EXPECT_TRUE(capture->lines.empty());
  EXPECT_TRUE(capture->boxes.empty());
  EXPECT_EQ(audio::channelBuffer[2], before);
}

TEST_F(SoundControl, MusicStartsAndRefillsHalvesLoopingOverTheFile) {
  std::string file = musicOfSize(600108);
  game.write("music/m1.wav", file);
  audio::playMusic("m1");
  EXPECT_EQ(audio::currentMusicName, "m1");
  EXPECT_EQ(capture->lines, std::vector<std::string>{"music m1"});
  EXPECT_EQ(audio::musicBytesLeft, 75712u);
  EXPECT_TRUE(channelSounds(3));
  std::vector<uint8_t> buffer = channelBytes(3);
  ASSERT_EQ(buffer.size(), 524288u);
  EXPECT_EQ(asString(buffer), file.substr(44, 524288));

  // Still in the first half: nothing to refill.
  audio::refillMusic();
  EXPECT_EQ(audio::musicHalfToFill, 1);
  // Past the middle: the first half gets the 75,712 bytes left, then 186,432 from the start again.
  platform::waitMs(6000);
  ASSERT_GE(playCursor(3), musicHalfBytes);
  audio::refillMusic();
  EXPECT_EQ(audio::musicHalfToFill, 0);
  EXPECT_EQ(audio::musicBytesLeft, 600000u - 186432u);
  buffer = channelBytes(3);
  EXPECT_EQ(asString(buffer).substr(0, 75712), file.substr(44 + 524288, 75712));
  EXPECT_EQ(asString(buffer).substr(75712, 186432), file.substr(44, 186432));
  audio::refillMusic();  // the player is in the second half, which is not to be filled yet
  EXPECT_EQ(audio::musicHalfToFill, 0);
  // Round the loop into the first half again: the second half gets the next bytes.
  platform::waitMs(6000);
  ASSERT_LT(playCursor(3), musicHalfBytes);
  audio::refillMusic();
  EXPECT_EQ(audio::musicHalfToFill, 1);
  EXPECT_EQ(asString(channelBytes(3)).substr(musicHalfBytes), file.substr(44 + 186432, musicHalfBytes));

  // The same music again starts over from its beginning.
  audio::playMusic("m1");
  EXPECT_EQ(capture->lines, (std::vector<std::string>{"music m1", "music stop", "music m1"}));
  EXPECT_EQ(audio::lastMusicName, "m1");
  EXPECT_EQ(audio::musicBytesLeft, 75712u);
  EXPECT_EQ(audio::musicHalfToFill, 1);
  EXPECT_EQ(playCursor(3), 0u);
  EXPECT_EQ(asString(channelBytes(3)), file.substr(44, 524288));
}

TEST_F(SoundControl, MusicShorterThanTheBufferLoopsWithinIt) {
  std::string file = musicOfSize(44 + 100000 + 64);
  std::string loop = file.substr(44, 100000);
  game.write("music/short.wav", file);
  audio::playMusic("short");
  std::string expected;
  while (expected.size() < 524288 + musicHalfBytes) expected += loop;
  EXPECT_EQ(asString(channelBytes(3)), expected.substr(0, 524288));
  platform::waitMs(6000);
  audio::refillMusic();
  EXPECT_EQ(asString(channelBytes(3)).substr(0, musicHalfBytes), expected.substr(524288, musicHalfBytes));
}

TEST_F(SoundControl, StopMusicRemembersTheName) {
  audio::lastMusicName = "old";
  audio::stopMusic();  // nothing playing: the empty name is remembered, nothing else happens
  EXPECT_EQ(audio::lastMusicName, "");
  EXPECT_TRUE(capture->lines.empty());

  game.write("music/m1.wav", musicOfSize(600108));
  audio::playMusic("m1");
  int handle = audio::channelBuffer[3];
  audio::stopMusic();
  EXPECT_EQ(audio::lastMusicName, "m1");
  EXPECT_EQ(audio::currentMusicName, "");
  EXPECT_FALSE(device.mixer().exists(handle));
  EXPECT_EQ(capture->lines, (std::vector<std::string>{"music m1", "music stop"}));
  audio::refillMusic();  // stopped: nothing to do
}

TEST_F(SoundControl, MusicThatCannotStartLeavesTheMusicStopped) {
  std::strcpy(core::dataDrive, "E:");
  disc.write("music/disc.wav", musicOfSize(600108));
  audio::playMusic("missing");
  EXPECT_EQ(audio::currentMusicName, "");
  audio::musicEnabled = 0;
  audio::playMusic("disc");
  EXPECT_EQ(audio::currentMusicName, "");
  audio::musicEnabled = 1;
  audio::soundAvailable = 0;
  audio::playMusic("disc");
  EXPECT_EQ(audio::currentMusicName, "");
  EXPECT_TRUE(capture->lines.empty());
  audio::soundAvailable = 1;
  audio::playMusic("disc");  // found on the data disc
  EXPECT_EQ(capture->lines, std::vector<std::string>{"music disc"});
}

TEST_F(SoundControl, RandomMusicSevenPlaysD1) {
  game.write("music/d1.wav", musicOfSize(600108));
  // A generator state whose next number with bound 7 is 7.
  uint16_t state = 0;
  while (((uint16_t(state * 31415u + 1u)) * 8u) >> 16 != 7) ++state;
  graphics::randomState = state;
  audio::playRandomMusic();
  EXPECT_EQ(audio::currentMusicName, "d1");
  EXPECT_STREQ(audio::randomMusicName(6), "a1");
  EXPECT_STREQ(audio::randomMusicName(5), "s1");
}

}  // namespace
