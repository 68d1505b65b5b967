// The periodic timer on the headless clock: fired as virtual time passes, in step with the sound.
#include <vector>

#include "platform/clock.h"
#include "platform/headless/headless_backend.h"
#include "platform/sound_device.h"

#include <gtest/gtest.h>

namespace {

struct Ticks {
  std::vector<uint32_t> at;  // nowMs at each call
  platform::SoundDevice* sound = nullptr;
  std::vector<uint32_t> cursors;
};

void tick(void* user) {
  auto* t = static_cast<Ticks*>(user);
  t->at.push_back(platform::nowMs());  // reading the clock from inside fires nothing more
  if (t->sound) {
    uint32_t play = 0, write = 0;
    t->sound->getPosition(1, &play, &write);
    t->cursors.push_back(play);
  }
}

TEST(Timer, FiresEveryPeriodOfVirtualTimeUntilStopped) {
  headless::HeadlessBackend backend;
  platform::installBackend(backend.all());
  platform::SoundDevice sound;
  ASSERT_EQ(sound.openSound(), 1);
  ASSERT_EQ(sound.createBuffer(0, 22050, 88200, 16, 2, nullptr, 1), 0);
  sound.play(1, true);
  Ticks ticks;
  ticks.sound = &sound;
  int id = platform::startTimer(10, tick, &ticks);
  ASSERT_NE(id, 0);
  platform::waitMs(105);
  ASSERT_EQ(ticks.at.size(), 10u);
  for (size_t i = 0; i < ticks.at.size(); ++i) {
    EXPECT_EQ(ticks.at[i], 10 * (i + 1)) << i;
    // 10 ms of 22,050 Hz stereo 16-bit sound is 220.5 frames: 882 bytes.
    EXPECT_NEAR(ticks.cursors[i], 882.0 * (i + 1), 8.0) << i;
  }
  platform::stopTimer(id);
  platform::waitMs(50);
  EXPECT_EQ(ticks.at.size(), 10u);
  sound.closeSound();
  platform::installBackend({});
}

}  // namespace
