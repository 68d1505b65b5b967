// The game program's start-up, frame loop, ending and the Ctrl+C test.
#pragma once
#include <cstddef>
#include <cstdint>

namespace core {

// Buffers of their own for the sprite fonts loaded at start-up (only font2.spr is drawn from).
constexpr size_t kSpriteFontBytes = 524'288;
extern uint8_t fontSprites[kSpriteFontBytes];     // SPRITE\font.spr
extern uint8_t charsetSprites[kSpriteFontBytes];  // SPRITE\charset.spr
extern uint8_t font1Sprites[kSpriteFontBytes];    // SPRITE\font1.spr
extern uint8_t font2Sprites[kSpriteFontBytes];    // SPRITE\font2.spr, the sprite font

// The sprite fonts into their buffers and the eleven character fonts SPRITE\font01.crf to font11.crf
// into slots 0 to 10 at arenaTop; levelMemoryBase is set after them.
void loadFonts();
// Starts the devices and the state in their order and runs the game; gives the exit code (0).
// The backend and the path roots are installed before.
int runGame();
// Runs frames until quitRequested (the first one always).
void frameLoop();
// Ctrl+C held and no ending under way: the ending, the release, the process end with code 0.
void checkQuitKey();
// The music "a1" and the credits.
void runEnding();

}  // namespace core
