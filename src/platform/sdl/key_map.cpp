// The SDL key to virtual-key table: letters and digits by the key's meaning (as the layout gives
// it), the keypad by position.
#include "platform/sdl/key_map.h"

#include "platform/virtual_keys.h"

namespace sdl {

// Maps an SDL key in two passes: the keypad by scancode, so that its keys stay distinct from the
// main digits whatever the layout, then everything else by keycode, so that letters follow the
// layout. A key found in neither gives -1, which SdlBackend::nextEvent takes as a key to drop.
int virtualKeyFor(const SDL_Keysym& key) {
  using namespace platform;
  SDL_Scancode s = key.scancode;
  // SDL numbers keypad 1 to 9 in a row with 0 after them, so 0 has its own case; keypad 5 gives
  // VkNumpad0 + 1 + 4.
  if (s >= SDL_SCANCODE_KP_1 && s <= SDL_SCANCODE_KP_9) return VkNumpad0 + 1 + (s - SDL_SCANCODE_KP_1);
  switch (s) {
    case SDL_SCANCODE_KP_0: return VkNumpad0;
    case SDL_SCANCODE_KP_MULTIPLY: return VkMultiply;
    case SDL_SCANCODE_KP_PLUS: return VkAdd;
    case SDL_SCANCODE_KP_MINUS: return VkSubtract;
    case SDL_SCANCODE_KP_PERIOD: return VkDecimal;
    case SDL_SCANCODE_KP_DIVIDE: return VkDivide;
    case SDL_SCANCODE_KP_ENTER: return VkReturn;
    default: break;
  }
  SDL_Keycode k = key.sym;
  // SDL letter keycodes are lower-case ASCII while virtual-key codes are upper-case: SDLK_c gives
  // 'A' + 2, 'C'.
  if (k >= SDLK_a && k <= SDLK_z) return 'A' + (k - SDLK_a);
  if (k >= SDLK_0 && k <= SDLK_9) return '0' + (k - SDLK_0);
  if (k >= SDLK_F1 && k <= SDLK_F12) return VkF1 + (k - SDLK_F1);
  switch (k) {
    case SDLK_ESCAPE: return VkEscape;
    case SDLK_SPACE: return VkSpace;
    case SDLK_RETURN: return VkReturn;
    case SDLK_BACKSPACE: return VkBack;
    case SDLK_TAB: return VkTab;
    case SDLK_DELETE: return VkDelete;
    case SDLK_INSERT: return VkInsert;
    case SDLK_HOME: return VkHome;
    case SDLK_END: return VkEnd;
    case SDLK_PAGEUP: return VkPrior;
    case SDLK_PAGEDOWN: return VkNext;
    case SDLK_LEFT: return VkLeft;
    case SDLK_UP: return VkUp;
    case SDLK_RIGHT: return VkRight;
    case SDLK_DOWN: return VkDown;
    // Left and right share one code, so the game cannot tell them apart.
    case SDLK_LCTRL: case SDLK_RCTRL: return VkControl;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return VkShift;
    case SDLK_PAUSE: return VkPause;
    case SDLK_SEMICOLON: return 0xBA;
    case SDLK_EQUALS: return 0xBB;
    case SDLK_COMMA: return 0xBC;
    case SDLK_MINUS: return 0xBD;
    case SDLK_PERIOD: return 0xBE;
    case SDLK_SLASH: return 0xBF;
    case SDLK_BACKQUOTE: return 0xC0;
    case SDLK_LEFTBRACKET: return 0xDB;
    case SDLK_BACKSLASH: return 0xDC;
    case SDLK_RIGHTBRACKET: return 0xDD;
    case SDLK_QUOTE: return 0xDE;
    default: return -1;
  }
}

}  // namespace sdl
