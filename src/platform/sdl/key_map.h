// SDL key events as the Windows virtual-key codes the game reads.
#pragma once
#include <SDL.h>

namespace sdl {

// The virtual-key code of the key, or -1 for a key the game has no code for.
int virtualKeyFor(const SDL_Keysym& key);

}  // namespace sdl
