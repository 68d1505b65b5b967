// Test helper: hand-made HNM pictures from mode-bit strings, displacement words, 12-bit values
// and coefficient nibbles.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace video_test {

struct PictureBuilder {
  std::string modeBits;  // '0' and '1' in reading order; other characters are ignored
  std::vector<uint16_t> words;
  std::vector<uint16_t> values;
  std::vector<uint8_t> nibbles;

  PictureBuilder& bits(const std::string& b) {
    modeBits += b;
    return *this;
  }
  PictureBuilder& repeat(const std::string& b, int times) {
    while (times-- > 0) modeBits += b;
    return *this;
  }
  PictureBuilder& word(uint16_t w) {
    words.push_back(w);
    return *this;
  }
  PictureBuilder& value(uint16_t v) {
    values.push_back(v);
    return *this;
  }
  PictureBuilder& nib(std::initializer_list<int> n) {
    for (int v : n) nibbles.push_back(uint8_t(v));
    return *this;
  }

  std::vector<uint8_t> build(int32_t quality) const {
    std::vector<uint8_t> out(24, 0);
    auto put32 = [&out](size_t at, uint32_t v) {
      for (int i = 0; i < 4; ++i) out[at + i] = uint8_t(v >> (8 * i));
    };
    put32(0, uint32_t(quality));
    put32(4, uint32_t(out.size()));
    std::string b;
    for (char c : modeBits)
      if (c == '0' || c == '1') b += c;
    while (b.size() % 32) b += '0';
    for (size_t i = 0; i < b.size(); i += 32) {
      uint32_t w = 0;
      for (int k = 0; k < 32; ++k) w = w << 1 | uint32_t(b[i + k] == '1');
      for (int k = 0; k < 4; ++k) out.push_back(uint8_t(w >> (8 * k)));
    }
    put32(8, uint32_t(out.size()));
    for (uint16_t w : words) {
      out.push_back(uint8_t(w));
      out.push_back(uint8_t(w >> 8));
    }
    put32(12, uint32_t(out.size()));
    for (size_t i = 0; i < values.size(); i += 2) {
      uint32_t g = values[i] | uint32_t(i + 1 < values.size() ? values[i + 1] : 0) << 12;
      for (int k = 0; k < 3; ++k) out.push_back(uint8_t(g >> (8 * k)));
    }
    put32(16, uint32_t(out.size()));
    for (size_t i = 0; i < nibbles.size(); i += 2)
      out.push_back(uint8_t(nibbles[i] | (i + 1 < nibbles.size() ? nibbles[i + 1] << 4 : 0)));
    put32(20, uint32_t(out.size()));
    return out;
  }
};

// Packs nibbles (low nibble of each byte first).
inline std::vector<uint8_t> packNibbles(const std::vector<uint8_t>& n) {
  std::vector<uint8_t> out((n.size() + 1) / 2, 0);
  for (size_t i = 0; i < n.size(); ++i) out[i / 2] |= uint8_t(n[i] << (4 * (i & 1)));
  return out;
}

}  // namespace video_test
