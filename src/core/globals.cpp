// Application core globals.
#include "core/globals.h"

namespace core {

// Holds the core's shared state, with colours that fit 16-bit pixels until chooseColours runs for
// the real depth.
int32_t pixelDepth = 16;
uint16_t colourWhite = 0xFFFF, colourAmber = 0xE380, colourBlack = 0, textColour = 0xFFFF;
char dataDrive[3] = {};
uint32_t appActive = 1;
int32_t copyOnPresent = 1;
int32_t quitRequested = 0;
int32_t quitInProgress = 0;

void chooseColours() {
  // Depths other than 15 take the 565 values. Amber 0xE380 is red 28, green 28 of 63; 0x71C0 is
  // red 28, green 14 of 31.
  bool rgb555 = pixelDepth == 15;
  colourWhite = rgb555 ? 0x7FFF : 0xFFFF;
  colourAmber = rgb555 ? 0x71C0 : 0xE380;
  colourBlack = 0;
  textColour = colourWhite;
}

void resetCoreGlobals() {
  pixelDepth = 16;
  chooseColours();
  dataDrive[0] = 0;
  appActive = 1;
  copyOnPresent = 1;
  quitRequested = 0;
  quitInProgress = 0;
}

}  // namespace core
