// Program-wide state of the application core: display depth and colours, the data root, the
// present and activity flags, and the quit flags.
#pragma once
#include <cstdint>

namespace core {

extern int32_t pixelDepth;  // 15 (RGB 555) or 16 (RGB 565)
extern uint16_t colourWhite, colourAmber, colourBlack, textColour;
extern char dataDrive[3];   // "E:" or empty
extern uint32_t appActive;
extern int32_t copyOnPresent;
extern int32_t quitRequested;
extern int32_t quitInProgress;

// Chooses the colour constants from pixelDepth; textColour becomes white.
void chooseColours();
// Puts every global of this header back to its start-up value (pixelDepth 16).
void resetCoreGlobals();

}  // namespace core
