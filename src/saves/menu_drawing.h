// What every menu page draws with: message labels in font 2, hover and click boxes at the
// pointer, interface sprite frames, the "acc_fr" backdrop, and the notice of a failed save or load.
#pragma once
#include <cstdint>
#include <string>

namespace saves {

constexpr int kMenuFont = 2;

// Message n of the definitions file ("" past the last).
const char* message(int n);
void drawLabel(int y, int x, const char* text, uint16_t colour);
// The pointer inside the box (ends included); with a left click there.
bool pointerIn(int x, int y, int width, int height);
bool clickIn(int x, int y, int width, int height);
// Frame `frame` of the interface sprite sheet at (y, x), moved by the frame's own offsets.
void drawInterfaceFrame(int y, int x, int frame);
void copyScreen(uint16_t* dest, const uint16_t* src);
// "acc_fr" into fromScreen (from the data disc first, or the game folder only), then copied to
// workScreen. A missing picture leaves fromScreen as it was.
void loadMenuBackdrop(bool dataDiscFirst);

// A line telling the player that a save or a load failed, drawn in the title's place until the
// next choice; empty when there is none.
extern std::string menuNotice;
// The notice in amber at the title's place, when there is one.
void drawMenuNotice();

}  // namespace saves
