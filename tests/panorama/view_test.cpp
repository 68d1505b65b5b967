// The per-frame view step: which picture it shows, in order, and Ctrl holding the camera.
#include <gtest/gtest.h>

#include <functional>

#include "panorama/view.h"
#include "platform/display_device.h"
#include "platform/headless/headless_backend.h"
#include "panorama_fixture.h"

namespace {

using namespace panorama;

class ViewStep : public panorama_test::PanoramaTest {
 protected:
  void SetUp() override {
    PanoramaTest::SetUp();
    for (int i = 0; i < kPanoramaWidth * kPanoramaHeight; ++i) panoramaBuffer()[i] = uint16_t(i % 2048);
    std::fill(core::toScreen, core::toScreen + 640 * 480, uint16_t(0xA001));
    std::fill(core::workScreen, core::workScreen + 640 * 480, uint16_t(0xA002));
    dialogue.assign(640 * 480, 0xA003);
    scene::dialoguePicture = dialogue.data();
    core::pointerX = 320;
    core::pointerY = 240;
  }
  // The value the step left in every pixel, or -1 when the pixels differ (a rendered view).
  int stepAndRead(int32_t hold) {
    std::vector<uint16_t> surface(640 * 480, 0x5555);
    updateViewOn(hold, surface.data());
    for (uint16_t p : surface)
      if (p != surface[0]) return -1;
    return surface[0];
  }
  std::vector<uint16_t> dialogue;
};

TEST_F(ViewStep, ShowsTheFirstCaseThatApplies) {
  struct Case {
    const char* what;
    std::function<void()> set;
    int32_t hold;
    int shown;
  };
  std::vector<Case> cases = {
      {"fade in, over a menu", [] { scene::fadeInRunning = 1; scene::menuScreen = 100; }, 0, 0xA001},
      {"fade out", [] { scene::fadeOutRunning = 1; }, 1, 0xA001},
      {"main menu", [] { scene::menuScreen = 100; }, 0, 0xA002},
      {"title menu request only", [] { scene::menuScreen = 1; }, 0, -1},
      {"encyclopedia, over a dialogue", [] { scene::encyclopediaOpen = 0x800A; scene::dialogueState = 2; }, 0, 0xA002},
      {"Senet", [] { scene::senetActive = 1; }, 0, 0xA002},
      {"dialogue with its picture", [] { scene::dialogueState = 1; flatPicture = 1; }, 1, 0xA003},
      {"dialogue over the place, flat, held", [this] { setVariables(2, 1); scene::dialogueState = 2; flatPicture = 1; }, 1, 0xA002},
      {"dialogue over the place", [this] { setVariables(2, 1); scene::dialogueState = 2; }, 0, -1},
      {"dialogue without a picture yet, held", [] { scene::dialogueState = 2; scene::dialoguePicture = nullptr; }, 1, 0xA002},
      {"flat place, held", [this] { flatPicture = 1; std::fill(panoramaBuffer(), panoramaBuffer() + 640 * 480, 0xA004); }, 1, 0xA004},
      {"held panorama", [] {}, 1, 0xA002},
      {"panorama", [] {}, 0, -1},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    scene::resetSceneState();
    scene::placeMemory = core::arenaTop + 1024;
    scene::dialoguePicture = dialogue.data();
    flatPicture = 0;
    setVariables(2, 0);
    c.set();
    core::copyOnPresent = 1;
    core::pointerHidden = 0;
    EXPECT_EQ(stepAndRead(c.hold), c.shown);
    EXPECT_EQ(core::copyOnPresent, 0);
    EXPECT_EQ(core::pointerHidden, 1);
  }
}

TEST_F(ViewStep, RendersThePanoramaAndHoldsItWithCtrl) {
  yaw = 0;
  pitch = 0;
  lastYaw = lastPitch = 0;
  computeViewGrid(0, 0);
  std::vector<uint16_t> surface(640 * 480);
  updateViewOn(0, surface.data());
  EXPECT_EQ(surface[240 * 640 + 320], 0);  // column 0 at the centre

  core::pointerX = 0;  // pushing left
  core::keyDown[0x11] = 0xFFFFFFFF;
  for (int i = 0; i < 5; ++i) updateViewOn(0, surface.data());
  EXPECT_EQ(yaw, 0.0f);
  EXPECT_EQ(surface[240 * 640 + 320], 0);

  core::keyDown[0x11] = 0;
  updateViewOn(0, surface.data());
  EXPECT_GT(yaw, 0.0f);
  EXPECT_NE(surface[240 * 640 + 320], 0);  // turned left: a lower column at the centre
}

}  // namespace

namespace {

// updateView draws into the display's locked back surface, and nothing when there is no display.
TEST_F(ViewStep, DrawsIntoTheBackSurface) {
  updateView(0);  // no display device: only the flags change
  EXPECT_EQ(core::copyOnPresent, 0);

  headless::HeadlessBackend backend;
  platform::Backend saved = platform::backend();
  platform::Backend b = backend.all();
  b.dialogs = &capture;
  platform::installBackend(b);
  platform::DisplayDevice display;
  display.attachWindow();
  int32_t depth = 0;
  ASSERT_EQ(display.openFullScreen(0, 640, 480, 16, 1, &depth), 0);
  platform::displayDevice = &display;

  yaw = 2.0f;
  pitch = 0.3f;
  lastYaw = lastPitch = 0;
  updateView(0);
  std::vector<uint16_t> want(640 * 480);
  projectView(panoramaBuffer(), want.data());
  EXPECT_EQ(screen(backend.backSurface()), want);

  platform::displayDevice = nullptr;
  display.closeDisplay();
  platform::installBackend(saved);
}

}  // namespace
