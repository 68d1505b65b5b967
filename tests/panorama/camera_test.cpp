// The camera's turning step: speeds from the pointer, the view-speed option, decay and rest, and
// the clamp.
#include <gtest/gtest.h>

#include <cmath>

#include "core/input.h"
#include "panorama/camera.h"
#include "panorama/projection.h"
#include "panorama/view_options.h"

namespace {

using namespace panorama;

class Camera : public ::testing::Test {
 protected:
  void SetUp() override {
    resetProjection();
    resetCamera();
    viewSpeedOption = 0;
    core::resetInputState();
    setupView(75.135f, 50.0f);
    pointAt(320, 240);
  }
  void TearDown() override {
    resetCamera();
    viewSpeedOption = 0;
  }
  static void pointAt(int x, int y) {
    core::pointerX = x;
    core::pointerY = y;
  }
};

TEST_F(Camera, SpeedOptionScalesThePush) {
  // The pointer 30 pixels left of the dead zone: dx / 3000 radians per frame, scaled.
  struct Case {
    int option;
    double turn;
  };
  for (Case c : {Case{0, 0.01}, Case{1, 0.02}, Case{2, 0.03}, Case{3, 0.005}, Case{4, 0.0033333}, Case{9, 0.01}}) {
    SCOPED_TRACE(c.option);
    resetCamera();
    viewSpeedOption = c.option;
    pointAt(70, 240);
    float before = yaw;
    turnCamera();
    EXPECT_NEAR(yaw - before, c.turn, 1e-6);
    EXPECT_NEAR(yawSpeed, 0.8 * c.turn, 1e-6);
    turnCamera();  // the speed builds up: the decayed speed plus the push again
    EXPECT_NEAR(yaw - before, c.turn + 1.8 * c.turn, 2e-6);
  }
}

TEST_F(Camera, ResetKeepsTheConfiguredSpeed) {
  viewSpeedOption = 2;
  yaw = 3;
  resetCamera();
  EXPECT_EQ(yaw, 1.57f);
  EXPECT_EQ(viewSpeedOption, 2);
}

TEST_F(Camera, PushesTurnEachWay) {
  float yaw0 = yaw, pitch0 = pitch;
  pointAt(600, 40);  // 60 right, 60 above: turn right and look up
  turnCamera();
  EXPECT_NEAR(yaw - yaw0, -60 / 3000.0, 1e-6);
  EXPECT_NEAR(pitch - pitch0, -60 / 4000.0, 1e-6);
  resetCamera();
  pointAt(320, 469);  // 89 below: look down
  turnCamera();
  EXPECT_NEAR(pitch - pitch0, 89 / 4000.0, 1e-6);
  EXPECT_EQ(yaw, yaw0);
}

TEST_F(Camera, GlidesToRestInsideTheDeadZone) {
  pointAt(0, 0);
  for (int i = 0; i < 10; ++i) turnCamera();
  pointAt(100, 380);  // the dead zone's corner: no push
  float y1 = yaw;
  turnCamera();
  float glide = yaw - y1;
  turnCamera();
  EXPECT_NEAR(yaw - y1 - glide, 0.8 * glide, 1e-6);  // a fifth slower each frame
  for (int i = 0; i < 300; ++i) turnCamera();
  float restYaw = yaw, restPitch = pitch;
  // At rest the grid is no longer recomputed.
  viewGrid[0][0].u = 12345;
  turnCamera();
  EXPECT_EQ(yaw, restYaw);
  EXPECT_EQ(pitch, restPitch);
  EXPECT_EQ(viewGrid[0][0].u, 12345);
  pointAt(99, 200);
  turnCamera();
  EXPECT_NE(viewGrid[0][0].u, 12345);
}

TEST_F(Camera, ClampWrapsYawOnceAndLimitsPitch) {
  const float twoPi = viewTables.twoPi, limit = 0.9f * viewTables.pitchLimit;
  struct Case {
    float yaw, pitch, wantYaw, wantPitch;
  };
  for (Case c : {Case{twoPi + 0.1f, 0.3f, 0.1f, 0.3f}, Case{-0.1f, -0.3f, twoPi - 0.1f, -0.3f},
                 Case{3.0f, 1.0f, 3.0f, limit}, Case{twoPi, -1.0f, 0.0f, -limit}}) {
    yaw = c.yaw;
    pitch = c.pitch;
    clampCamera();
    EXPECT_NEAR(yaw, c.wantYaw, 1e-6);
    EXPECT_EQ(pitch, c.wantPitch);
    GridPoint centre = viewGrid[15][20];
    computeViewGrid(yaw, pitch);
    EXPECT_EQ(viewGrid[15][20].u, centre.u);
  }
}

}  // namespace
