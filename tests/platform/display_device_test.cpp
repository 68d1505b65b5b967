// The display device's states, depth and refusals.
#include "platform/display_device.h"

#include "platform/headless/headless_backend.h"
#include "support/capture.h"

namespace {

using testing_support::Capture;

struct Display {
  headless::HeadlessBackend backend;
  platform::DisplayDevice device;
  explicit Display(int depth) : backend([depth] {
      headless::Options o;
      o.depth = depth;
      o.script = {{headless::ScriptEvent::Minimise, 0}, {headless::ScriptEvent::Restore, 0}};
      return o;
    }()) {
    platform::installBackend(backend.all());
    device.attachWindow();
  }
  ~Display() { platform::installBackend({}); }
};

TEST(DisplayDevice, DepthFromTheRedMask) {
  for (int depth : {15, 16}) {
    Display d(depth);
    int32_t out = 0;
    ASSERT_EQ(d.device.openFullScreen(0, 640, 480, 16, 1, &out), 0);
    EXPECT_EQ(out, depth);
    uint16_t* p = nullptr;
    ASSERT_EQ(d.device.lockSurface(2, &p), 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p[640 * 480 - 1], 0);  // cleared
    EXPECT_EQ(d.device.closeDisplay(), 0);
  }
}

TEST(DisplayDevice, RefusalsShowTheirCaptions) {
  Display d(16);
  Capture capture;
  int32_t out = 0;
  EXPECT_NE(d.device.closeDisplay(), 0);
  EXPECT_NE(d.device.openFullScreen(0, 640, 480, 16, 3, &out), 0);
  EXPECT_NE(d.device.openFullScreen(1, 640, 480, 16, 1, &out), 0);
  ASSERT_EQ(d.device.openFullScreen(0, 640, 480, 16, 1, &out), 0);
  EXPECT_NE(d.device.openFullScreen(0, 640, 480, 16, 1, &out), 0);
  uint16_t* p = nullptr;
  EXPECT_NE(d.device.lockSurface(3, &p), 0);  // only one back surface
  const char* captions[] = {"Direct Draw is already Closed !!!", "You want more than 2 back surfaces !!!",
                            "NumVideoCard too high !!!", "Direct Draw is already Initialised !!!",
                            "LockSurface Error, Back Surface 2"};
  ASSERT_EQ(capture.boxes.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(capture.boxes[i].caption, captions[i]);
    EXPECT_EQ(capture.boxes[i].text, "Erreur Inconnue");
  }
}

TEST(DisplayDevice, MinimisedLockGivesNullAndSuccess) {
  Display d(16);
  int32_t out = 0;
  ASSERT_EQ(d.device.openFullScreen(0, 640, 480, 16, 1, &out), 0);
  platform::WindowEvent e;
  ASSERT_TRUE(d.backend.nextEvent(e));  // the scripted minimise
  uint16_t* p = reinterpret_cast<uint16_t*>(1);
  EXPECT_EQ(d.device.lockSurface(2, &p), 0);
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(d.device.flip(), 0);
  EXPECT_EQ(d.backend.frame(), 0);  // nothing shown
  ASSERT_TRUE(d.backend.nextEvent(e));  // restored
  EXPECT_EQ(d.device.lockSurface(2, &p), 0);
  EXPECT_NE(p, nullptr);
}

}  // namespace
