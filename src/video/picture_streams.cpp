// The four streams of an HNM picture and their layout.
#include "video/picture_streams.h"

namespace video {

// Appends the low n bits of v, highest first, so bits(6, 3) adds 1, 1, 0; between calls word_
// holds fewer than 32 pending bits, right-aligned.
void PictureStreams::bits(uint32_t v, int n) {
  while (n--) {
    word_ = word_ << 1 | ((v >> n) & 1);
    if (++used_ == 32) {
      modeWords_.push_back(word_);
      word_ = 0;
      used_ = 0;
    }
  }
}

// Mode bits are shifted in again because this stream may end mid-word; values and nibbles are
// still unpacked, so odd counts leave no padding at the joins.
void PictureStreams::append(const PictureStreams& other) {
  for (uint32_t w : other.modeWords_) bits(w, 32);
  bits(other.word_, other.used_);
  words_.insert(words_.end(), other.words_.begin(), other.words_.end());
  values_.insert(values_.end(), other.values_.begin(), other.values_.end());
  nibbles_.insert(nibbles_.end(), other.nibbles_.begin(), other.nibbles_.end());
}

std::vector<uint8_t> PictureStreams::finish(int32_t quality) {
  // Moves the pending bits to the top of the last word: 110 becomes 0xC0000000.
  if (used_) modeWords_.push_back(word_ << (32 - used_));
  used_ = 0;
  std::vector<uint8_t> out(24);
  auto put32 = [&out](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = uint8_t(v >> (8 * i));
  };
  put32(0, uint32_t(quality));
  // Each offset is the size just before its section is appended, so the order matters; the first
  // is 24.
  put32(4, uint32_t(out.size()));
  for (uint32_t w : modeWords_)
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(w >> (8 * i)));
  put32(8, uint32_t(out.size()));
  for (uint16_t w : words_) {
    out.push_back(uint8_t(w));
    out.push_back(uint8_t(w >> 8));
  }
  put32(12, uint32_t(out.size()));
  // Two 12-bit values fill three bytes, low byte first: 0x123 and 0x456 give 23 61 45; an odd last
  // value pairs with 0.
  for (size_t i = 0; i < values_.size(); i += 2) {
    uint32_t g = values_[i] | uint32_t(i + 1 < values_.size() ? values_[i + 1] : 0) << 12;
    for (int b = 0; b < 3; ++b) out.push_back(uint8_t(g >> (8 * b)));
  }
  put32(16, uint32_t(out.size()));
  for (size_t i = 0; i < nibbles_.size(); i += 2)
    out.push_back(uint8_t(nibbles_[i] | (i + 1 < nibbles_.size() ? nibbles_[i + 1] << 4 : 0)));
  put32(20, uint32_t(out.size()));
  return out;
}

}  // namespace video
