// The headless backend's own rules: scripted box answers, frames that pass while waiting, the
// trace file with frame numbers.
#include "platform/headless/headless_backend.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/clock.h"
#include "platform/sound_device.h"
#include "support/capture.h"

namespace {

headless::Options withScript(const std::string& text) {
  headless::Options options;
  std::string error;
  EXPECT_TRUE(headless::parseInputScript(text, options.script, error)) << error;
  return options;
}

TEST(HeadlessBackend, CancelAnswersTheNextOkCancelBoxOnly) {
  headless::HeadlessBackend backend(withScript("0 cancel\n"));
  EXPECT_TRUE(backend.messageBox("Fatal", "single OK", false));
  EXPECT_FALSE(backend.messageBox("DSound ERROR", "erreur play Sound", true));
  EXPECT_TRUE(backend.messageBox("DSound ERROR", "erreur play Sound", true));
}

TEST(HeadlessBackend, WaitingLetsFramesPassAndTracesCarryThem) {
  testing_support::TempDir out;
  headless::Options options = withScript("3 keydown SPACE\n");
  options.outDir = out.path();
  {
    headless::HeadlessBackend backend(options);
    platform::installBackend(backend.all());
    platform::WindowEvent event;
    EXPECT_FALSE(backend.nextEvent(event));
    backend.trace("first");
    platform::waitMs(3 * 1000 / 60 + 1);  // a little over three frame periods, nothing presented
    EXPECT_EQ(backend.frame(), 3);
    ASSERT_TRUE(backend.nextEvent(event));
    EXPECT_EQ(event.kind, platform::WindowEvent::KeyDown);
    EXPECT_EQ(event.code, 0x20);
    backend.flip();
    backend.trace("second");
    platform::installBackend({});
  }
  std::ifstream in(out.path() + "/trace.txt");
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "0 first\n4 second\n");
}

TEST(HeadlessBackend, RecordsWhatTheSoundDevicePlays) {
  testing_support::TempDir out;
  headless::Options options;
  options.soundPath = out.path() + "/sound.wav";
  headless::HeadlessBackend backend(options);
  platform::installBackend(backend.all());
  platform::SoundDevice sound;
  ASSERT_EQ(sound.openSound(), 1);
  // A looping 8-bit mono buffer holding +32 (8,192 in 16 bits), played for 100 ms.
  ASSERT_EQ(sound.createBuffer(0, 22050, 100, 8, 1, nullptr, 1), 0);
  uint8_t* p = nullptr;
  uint32_t size = 0;
  sound.lockBuffer(1, 0, 100, &p, &size);
  std::fill(p, p + size, 128 + 32);
  sound.unlockBuffer(1);
  sound.play(1, true);
  platform::waitMs(100);
  sound.closeSound();
  platform::installBackend({});
  std::ifstream in(options.soundPath, std::ios::binary);
  std::string wav((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(wav.size(), 44u);
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  EXPECT_EQ(wav.substr(36, 4), "data");
  auto u32 = [&](size_t at) {
    return uint32_t(uint8_t(wav[at])) | uint32_t(uint8_t(wav[at + 1])) << 8 | uint32_t(uint8_t(wav[at + 2])) << 16 |
           uint32_t(uint8_t(wav[at + 3])) << 24;
  };
  uint32_t dataBytes = u32(40);
  EXPECT_EQ(dataBytes, wav.size() - 44);
  EXPECT_EQ(u32(24), 22050u);
  EXPECT_NEAR(dataBytes / 4.0, 2205.0, 3.0);  // 100 ms of frames
  for (size_t at = 44; at + 1 < wav.size(); at += 2) {
    int16_t sample = static_cast<int16_t>(uint8_t(wav[at]) | uint8_t(wav[at + 1]) << 8);
    ASSERT_EQ(sample, 8192) << at;
  }
}

}  // namespace
