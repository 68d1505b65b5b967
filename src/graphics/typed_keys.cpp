// Typed characters from held keys, for text entry.
#include <array>

#include "core/input.h"
#include "graphics/fonts.h"

namespace graphics {

namespace {

struct TypedKey {
  uint8_t code;
  uint8_t character;
};

// The 55 (virtual-key code, character) pairs, searched in this order.
std::array<TypedKey, 55> typedKeys() {
  std::array<TypedKey, 55> keys{};
  size_t n = 0;
  auto add = [&](int code, int ch) { keys[n++] = {uint8_t(code), uint8_t(ch)}; };
  add(0x2E, 8);  // Delete
  add(0x08, 8);  // Backspace
  add(0x0D, 13);
  add(0x0D, 13);
  add(0x20, ' ');
  for (int c = 'A'; c <= 'Z'; ++c) add(c, c);
  for (int c = '0'; c <= '9'; ++c) add(c, c);
  add(0x6D, '-');
  add(0x6B, '+');
  add(0x6F, '/');
  add(0x6A, '*');
  for (int i = 0; i < 10; ++i) add(0x60 + i, '0' + i);
  return keys;
}

}  // namespace

int keyToChar() {
  static const std::array<TypedKey, 55> keys = typedKeys();
  for (const TypedKey& k : keys)
    if (core::isKeyDown(k.code)) return k.character;
  return 0;
}

}  // namespace graphics
