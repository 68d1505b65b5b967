// The encyclopedia screens: contents, entry lists, document pages, the index panel.
#pragma once
#include <cstdint>

namespace encyclopedia {

// One step while encyclopediaOpen is non-zero (after the view step of the frame).
void encyclopediaStep();
// Opens the encyclopedia on one document from inside the game (encyclopediaOpen 0x800A).
void openEncyclopediaOn(uint32_t document);
// The encyclopedia's own pointer, drawn by the interface step while encyclopediaOpen >= 2.
void drawEncyclopediaPointer();
// Back to the state before the first step (the lists, the page's links, the index panel).
void resetEncyclopediaScreens();

}  // namespace encyclopedia
