// The view of the place: drawing it into a 640 x 480 buffer, and the per-frame view step that
// draws straight into the display's back surface.
#pragma once
#include <cstdint>

namespace panorama {

// A flat place is copied; a panorama is projected through the current view grid.
void renderView(uint16_t* dest);
// The per-frame step: shows the fade target, a menu screen, the dialogue picture, the flat picture
// or the held screen, or turns the camera (unless Ctrl is held) and renders the panorama.
void updateView(int32_t hold);
// The same step on a given 640 x 480 surface (updateView passes the locked back surface, null
// while the window is minimised: then nothing is drawn).
void updateViewOn(int32_t hold, uint16_t* surface);

}  // namespace panorama
