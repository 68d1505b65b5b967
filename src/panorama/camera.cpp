// Camera state and its turning step. The constants are the single-precision values the step has
// always used; the step runs once per frame, so the turning speed follows the frame rate.
#include "panorama/camera.h"

#include "core/input.h"
#include "panorama/projection.h"
#include "panorama/view_options.h"

namespace panorama {

float yaw = 1.57f, pitch = 0.426f;
float yawSpeed = 0, pitchSpeed = 0;
float lastYaw = 0, lastPitch = 0;
int32_t viewSpeedOption = 0;

namespace {

// The pointer's distance outside the dead zone x 100..540, y 100..380 (positive left and up).
float pushOutside(int32_t p, int32_t low, int32_t high) {
  if (p < low) return static_cast<float>(low - p);
  if (p > high) return static_cast<float>(high - p);
  return 0;
}

float speedFactor(int32_t option) {
  switch (option) {
    case 1: return 2.0f;
    case 2: return 3.0f;
    case 3: return 0.5f;
    case 4: return 0.33333334f;
    default: return 1.0f;
  }
}

}  // namespace

void clampCamera() {
  pitch = limitedPitch(pitch);
  yaw = wrappedYaw(yaw);
  computeViewGrid(yaw, pitch);
}

void turnCamera() {
  float dx = pushOutside(core::pointerX, 100, 540);
  float dy = pushOutside(core::pointerY, 100, 380);
  dx = dx * speedFactor(viewSpeedOption);
  dy = dy * speedFactor(viewSpeedOption);
  yawSpeed = yawSpeed - dx * -0.00033333333f;
  pitchSpeed = pitchSpeed - dy * -0.00025f;
  yaw = yaw + yawSpeed;
  pitch = pitch - pitchSpeed;
  yawSpeed = yawSpeed * 0.8f;
  pitchSpeed = pitchSpeed * 0.8f;
  if (yaw != lastYaw || pitch != lastPitch) clampCamera();
  lastYaw = yaw;
  lastPitch = pitch;
}

void resetCamera() {
  yaw = 1.57f;
  pitch = 0.426f;
  yawSpeed = pitchSpeed = 0;
  lastYaw = lastPitch = 0;
}

}  // namespace panorama
