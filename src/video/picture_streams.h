// The four streams of an HNM picture as an encoder writes them (mode bits, displacement words,
// 12-bit values, coefficient nibbles), laid out behind the picture header.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace video {

class PictureStreams {
 public:
  // Appends the n low bits of v to the mode bits, the highest first.
  void bits(uint32_t v, int n);
  void word(uint32_t w) { words_.push_back(uint16_t(w)); }
  void value(uint32_t v) { values_.push_back(uint16_t(v & 4095)); }
  void nibbles(const std::vector<uint8_t>& n) { nibbles_.insert(nibbles_.end(), n.begin(), n.end()); }
  // Appends everything that other holds behind what this one holds, as if written here.
  void append(const PictureStreams& other);
  // The picture: header with the quality and the stream offsets, then the four streams.
  std::vector<uint8_t> finish(int32_t quality);

 private:
  std::vector<uint32_t> modeWords_;
  uint32_t word_ = 0;
  int used_ = 0;
  std::vector<uint16_t> words_;
  std::vector<uint16_t> values_;
  std::vector<uint8_t> nibbles_;
};

}  // namespace video
