// The camera: where the player looks, how fast it turns, and its turning step from the pointer.
#pragma once

namespace panorama {

// Radians, single precision. yaw grows when the view turns left; pitch is positive looking down.
extern float yaw, pitch;
extern float yawSpeed, pitchSpeed;  // radians per frame
extern float lastYaw, lastPitch;    // at the end of the last camera step

// Limits pitch to 0.9 times the pitch limit, wraps yaw into [0, 2 pi) by one step, then computes
// the view grid for them.
void clampCamera();
// One frame of turning from the pointer's push beyond the dead zone; recomputes the grid only
// when the camera moved.
void turnCamera();

// The start values (yaw 1.57, pitch 0.426, at rest). viewSpeedOption is the options' to reset.
void resetCamera();

}  // namespace panorama
