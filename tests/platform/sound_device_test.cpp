// The sound device's handles, locks and cursors over the mixer, on the headless clock.
#include "platform/sound_device.h"

#include "platform/clock.h"
#include "platform/headless/headless_backend.h"
#include "support/capture.h"

namespace {

using testing_support::Capture;

// Checks how sound buffers are handed out by handle, locked, written, played and mixed. The device
// tests go through SoundDevice, which answers with codes and captured message boxes, and look into
// its mixer() for what the buffers really hold; the last test drives a SoundMixer alone. A Sound
// installs its headless backend before any call reaches the device, and closes the device before
// taking the backend away. Cursors move only as platform::waitMs passes time on the headless
// clock.
struct Sound {
  headless::HeadlessBackend backend;
  Sound() { platform::installBackend(backend.all()); }
  ~Sound() {
    device.closeSound();
    platform::installBackend({});
  }
  platform::SoundDevice device;
};

TEST(SoundDevice, NoAudioOutputMeansNoDriver) {
  platform::installBackend({});
  platform::SoundDevice device;
  EXPECT_EQ(device.openSound(), 0);
  Capture capture;
  // After the first argument come the rate, the size in bytes, the bits, the channels, where to
  // put the handle, and the handle wanted; 0 there lets the device choose.
  EXPECT_EQ(device.createBuffer(0, 22050, 100, 16, 2, nullptr, 1), 0x421);
  ASSERT_EQ(capture.boxes.size(), 1u);
  EXPECT_EQ(capture.boxes[0].caption, "GetSoundBuffer ERROR");
}

TEST(SoundDevice, The256thBufferIsRefused) {
  Sound s;
  ASSERT_EQ(s.device.openSound(), 1);
  Capture capture;
  for (int i = 1; i <= 255; ++i) {
    int handle = 0;
    ASSERT_EQ(s.device.createBuffer(0, 22050, 64, 16, 2, &handle, 0), 0);
    ASSERT_EQ(handle, i);
  }
  // The device never gives out -1, so finding it still there shows that a refused call leaves the
  // output alone.
  int handle = -1;
  EXPECT_EQ(s.device.createBuffer(0, 22050, 64, 16, 2, &handle, 0), 0x41E);
  EXPECT_EQ(handle, -1);
  ASSERT_EQ(capture.boxes.size(), 1u);
  EXPECT_EQ(capture.boxes[0].caption, "GetSoundBufferHandle error");
  EXPECT_EQ(capture.boxes[0].text, "too many handle opened!");
  EXPECT_TRUE(capture.boxes[0].okCancel);
  // A freed handle is given out again; a taken fixed one is refused.
  s.device.releaseBuffer(17);
  EXPECT_EQ(s.device.createBuffer(0, 22050, 64, 16, 2, nullptr, 17), 0);
  EXPECT_EQ(s.device.createBuffer(0, 22050, 64, 16, 2, nullptr, 17), 0x41E);
}

TEST(SoundDevice, ReleasingTwiceAndUsingAFreeHandleDoNothing) {
  Sound s;
  s.device.openSound();
  int handle = 0;
  ASSERT_EQ(s.device.createBuffer(0, 22050, 400, 16, 2, &handle, 0), 0);
  s.device.releaseBuffer(handle);
  Capture capture;
  s.device.releaseBuffer(handle);
  // Not null on purpose, so that the check below proves the lock of a free handle cleared it.
  uint8_t* p = reinterpret_cast<uint8_t*>(1);
  uint32_t size = 7, play = 9, write = 9;
  EXPECT_EQ(s.device.lockBuffer(handle, 0, 100, &p, &size), 0);
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(s.device.play(handle, true), 0);
  EXPECT_EQ(s.device.getPosition(handle, &play, &write), 0);
  EXPECT_EQ(play, 0u);
  EXPECT_EQ(s.device.setVolume(999, -100), 0);
  EXPECT_TRUE(capture.boxes.empty());
}

TEST(SoundDevice, LocksOneContiguousPartAndRefusesBadValues) {
  Sound s;
  s.device.openSound();
  ASSERT_EQ(s.device.createBuffer(0, 22050, 1000, 16, 2, nullptr, 5), 0);
  uint8_t* p = nullptr;
  uint32_t size = 0;
  ASSERT_EQ(s.device.lockBuffer(5, 900, 300, &p, &size), 0);
  EXPECT_EQ(size, 100u);  // cut at the buffer's end
  p[99] = 0x55;           // the last byte is there to write
  EXPECT_EQ(s.device.unlockBuffer(5), 0);
  uint8_t last = 0;
  ASSERT_TRUE(s.device.mixer().read(5, 999, &last, 1));
  EXPECT_EQ(last, 0x55);  // the unlock put it into the buffer
  Capture capture;
  // Offset 1000 is one past the last byte, so nothing is left to lock and the call fails instead
  // of giving a size of 0. A volume above 0 and 12-bit samples are refused too, with one box for
  // each failure.
  EXPECT_EQ(s.device.lockBuffer(5, 1000, 4, &p, &size), 0x40D);
  EXPECT_EQ(s.device.setVolume(5, 1), 0x418);
  EXPECT_EQ(s.device.createBuffer(0, 22050, 100, 12, 2, nullptr, 6), 0x409);
  ASSERT_EQ(capture.boxes.size(), 3u);
  EXPECT_EQ(capture.boxes[0].text, "erreur Lock buffer sound");
  EXPECT_EQ(capture.boxes[1].text, "erreur Set Volume");
  EXPECT_EQ(capture.boxes[2].text, "erreur create buffer sound");
}

TEST(SoundDevice, CursorsFollowTheClockOnceAndLooping) {
  Sound s;
  s.device.openSound();
  // One second of 22,050 Hz 16-bit stereo: 88,200 bytes.
  ASSERT_EQ(s.device.createBuffer(0, 22050, 88200, 16, 2, nullptr, 1), 0);
  ASSERT_EQ(s.device.createBuffer(0, 11025, 44100, 16, 2, nullptr, 2), 0);
  uint32_t play = 1, write = 1;
  s.device.getPosition(1, &play, &write);
  EXPECT_EQ(play, 0u);
  s.device.play(1, false);
  s.device.play(2, true);
  platform::waitMs(250);
  s.device.getPosition(1, &play, &write);
  // 88,200 bytes a second for 0.25 s is 22,050; the slack of 200 bytes is 50 frames, about 2.3 ms.
  EXPECT_NEAR(play, 22050u, 200u);  // a quarter of a second
  EXPECT_EQ(play % 4, 0u);
  EXPECT_GT(write, play);
  platform::waitMs(1000);
  s.device.getPosition(1, &play, &write);
  EXPECT_EQ(play, 0u);  // played through once and stopped at the start
  EXPECT_FALSE(s.device.mixer().playing(1));
  s.device.getPosition(2, &play, &write);  // 1.25 s into a looping 1 s buffer at half the rate
  // 1.25 s at 44,100 bytes a second is 55,125; less one lap of 44,100 that leaves 11,025.
  EXPECT_NEAR(play, 11025u, 200u);
  EXPECT_TRUE(s.device.mixer().playing(2));
  s.device.stop(2);
  uint32_t stopped = 0;
  s.device.getPosition(2, &stopped, &write);
  platform::waitMs(100);
  s.device.getPosition(2, &play, &write);
  EXPECT_EQ(play, stopped);
}

TEST(SoundMixer, ResamplesLinearlyAndAppliesTheVolume) {
  platform::SoundMixer mixer;
  // Mono 16-bit at 11,025 Hz: samples 0, 1000, 2000, 3000, mixed to 22,050 Hz stereo.
  ASSERT_TRUE(mixer.create(1, 11025, 16, 1, 8));
  uint8_t b[8];
  // Low byte first: 1000 is 0x03E8 and is stored as E8 03.
  for (int i = 0; i < 4; ++i) b[i * 2] = static_cast<uint8_t>((i * 1000) & 0xFF), b[i * 2 + 1] = static_cast<uint8_t>((i * 1000) >> 8);
  ASSERT_TRUE(mixer.write(1, 0, b, 8));
  mixer.play(1, false);
  int16_t out[16] = {};
  mixer.mix(out, 8, 22050);
  // Each output frame advances half a source sample. Frame 3 stands at 1.5, midway between 1000
  // and 2000; frame 7 stands at 3.5 with no sample after it, so the last one is held at 3000.
  const int16_t expected[8] = {0, 500, 1000, 1500, 2000, 2500, 3000, 3000};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(out[i * 2], expected[i]) << i;
    EXPECT_EQ(out[i * 2 + 1], expected[i]) << i;
  }
  EXPECT_FALSE(mixer.playing(1));

  // One 8-bit sample of +64 (about 16,384 in 16 bits) looping, at several volumes.
  struct Case {
    // Hundredths of a decibel: -600 is -6 dB, a factor of 0.501 that turns 16,384 into 8,211, and
    // -2000 is a factor of 0.1.
    int32_t volume;
    int16_t expected;
  } cases[] = {{0, 16384}, {-600, 8211}, {-2000, 1638}, {-10000, 0}};
  for (auto& c : cases) {
    platform::SoundMixer one;
    ASSERT_TRUE(one.create(1, 22050, 8, 1, 1));
    // 8-bit samples are unsigned with silence at 128, so 192 is +64, and 64 * 256 = 16,384.
    const uint8_t sample = 128 + 64;
    ASSERT_TRUE(one.write(1, 0, &sample, 1));
    one.setVolume(1, c.volume);
    one.play(1, true);
    int16_t frame[2] = {};
    one.mix(frame, 1, 22050);
    EXPECT_NEAR(frame[0], c.expected, 1) << c.volume;
    EXPECT_EQ(frame[0], frame[1]);
  }
}

}  // namespace
