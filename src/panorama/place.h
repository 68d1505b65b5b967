// The place: loading a panorama (HNM) or a picture (TGA) into the panorama buffer, the kept HNM
// file, and putting the screen drawing state back after drawing into the buffer.
#pragma once
#include <cstdint>

namespace panorama {

constexpr uint32_t kPanoramaBytes = 2048 * 768 * 2;

extern int32_t flatPicture;    // nonzero while the place is a flat 640 x 480 picture
extern uint32_t keptHnmSize;   // bytes of the HNM file kept at the top of workArena, 0 when none

// Loads the place `name` (the same text as targetPlace) and draws its first view into workScreen.
void loadWarp(const char* name);
// Decodes the kept HNM file into the panorama buffer again, removing what was pasted into it.
void redecodePanorama();
// Puts the screen drawing state back; with refresh, redraws workScreen from the place picture.
void redrawPlaceSprites(int32_t refresh);
// RGB 565 to RGB 555 in place over a whole panorama, only when pixelDepth is 15.
void panoramaTo555(uint16_t* buffer);

// No place loaded; also resets the camera and the projection.
void resetPlace();

}  // namespace panorama
