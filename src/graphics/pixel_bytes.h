// Unaligned little- and big-endian reads and writes of file bytes, and the RGB 565 <-> 555 pixel
// conversions that loaders run once at load time.
#pragma once
#include <cstdint>
#include <cstring>

namespace graphics {

inline uint16_t load16(const uint8_t* p) {
  return uint16_t(p[0] | (p[1] << 8));
}
inline uint32_t load32(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline void store16(uint8_t* p, uint16_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}
inline void store32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}
// A 16-bit value in the host's own order (fonts turn theirs native once, in place).
inline int16_t loadNative16(const uint8_t* p) {
  int16_t v;
  std::memcpy(&v, p, 2);
  return v;
}
inline void storeNative16(uint8_t* p, int16_t v) { std::memcpy(p, &v, 2); }

inline uint16_t rgb565To555(uint16_t p) { return uint16_t(((p >> 1) & 0x7FE0) | (p & 0x1F)); }
inline uint16_t rgb555To565(uint16_t p) { return uint16_t((p & 0x1F) | ((p & 0xFFE0) * 2)); }

// "NEXT" or its reversed spelling "TXEN": the header of a sprite frame.
inline bool isNextTag(const uint8_t* p) {
  return std::memcmp(p, "NEXT", 4) == 0 || std::memcmp(p, "TXEN", 4) == 0;
}

}  // namespace graphics
