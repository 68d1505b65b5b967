// Test helper: hand-made HNM pictures from mode-bit strings, displacement words, 12-bit values
// and coefficient nibbles.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "video/picture_streams.h"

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
    video::PictureStreams streams;
    for (char c : modeBits)
      if (c == '0' || c == '1') streams.bits(c == '1', 1);
    for (uint16_t w : words) streams.word(w);
    for (uint16_t v : values) streams.value(v);
    streams.nibbles(nibbles);
    return streams.finish(quality);
  }
};

// Packs nibbles (low nibble of each byte first).
inline std::vector<uint8_t> packNibbles(const std::vector<uint8_t>& n) {
  std::vector<uint8_t> out((n.size() + 1) / 2, 0);
  for (size_t i = 0; i < n.size(); ++i) out[i / 2] |= uint8_t(n[i] << (4 * (i & 1)));
  return out;
}

}  // namespace video_test
