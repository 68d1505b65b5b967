// The "CPx5" packed-file format: its tag, the unpacker over bytes in memory, and the packer.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace graphics {

constexpr size_t kPackedHeaderSize = 12;

// True when the first 4 bytes read "CPx5", or "5xPC" (which the loaders also take as packed).
bool hasPackedTag(const uint8_t* bytes, size_t size);
// True only for the real tag "CPx5", the unpacker's own test.
bool hasExactPackedTag(const uint8_t* bytes, size_t size);
// The unpacked length in the header (most significant byte first); 0 when the header is short.
uint32_t packedLength(const uint8_t* bytes, size_t size);

enum class UnpackResult {
  Done,
  NotPacked,  // the tag is not "CPx5"
  TooLarge,   // the unpacked length does not fit the destination
  Damaged,    // the stream ends early, or a copy reaches before the output or past its length
};
// Unpacks a whole packed file; length receives the unpacked length. Nothing is written outside
// dest[0, min(length, capacity)).
UnpackResult unpackBytes(const uint8_t* bytes, size_t size, uint8_t* dest, size_t capacity,
                         uint32_t& length);

// Unpacks a whole packed file into out (sized to the unpacked length, at most maxLength).
UnpackResult unpackToVector(const uint8_t* bytes, size_t size, std::vector<uint8_t>& out,
                            size_t maxLength = size_t(1) << 28);
const char* describeUnpackResult(UnpackResult result);

// Packs data into a whole "CPx5" file; back-references are found through a hash chain.
std::vector<uint8_t> packBytes(const uint8_t* data, size_t size);

}  // namespace graphics
