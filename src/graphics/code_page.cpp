// Windows-1252 and UTF-8.
#include "graphics/code_page.h"

namespace graphics {

namespace {
// Unicode code points of the bytes 0x80 to 0x9F (0 where the code page has none).
constexpr uint16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
}  // namespace

uint32_t unicodeOfByte(uint8_t byte) { return byte >= 0x80 && byte < 0xA0 ? kHigh[byte - 0x80] : byte; }

std::u32string utf8CodePoints(const std::string& s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = s[i];
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    // The shifted mask keeps the lead byte's payload bits: E2 82 AC has extra 2 and mask 0x0F, and
    // cp runs 2, 0x82, 0x20AC.
    char32_t cp = extra ? c & (0x3F >> extra) : c;
    // A sequence cut off by the end of the text stops here; i then passes the end, which also
    // stops the outer loop.
    for (int k = 1; k <= extra && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
    i += 1 + extra;
    out += cp;
  }
  return out;
}

std::string windows1252FromUtf8(const std::string& utf8) {
  std::string out;
  for (char32_t cp : utf8CodePoints(utf8)) {
    // Code points 0x80 to 0x9F are not passed through, since those bytes stand for the characters
    // in kHigh. 0x20AC is found there at index 0 and becomes 0x80.
    int byte = cp < 0x80 || (cp >= 0xA0 && cp < 0x100) ? int(cp) : -1;
    for (int b = 0; b < 32 && byte < 0; ++b)
      if (kHigh[b] == cp) byte = 0x80 + b;
    out += char(byte < 0 ? '?' : byte);
  }
  return out;
}

}  // namespace graphics
