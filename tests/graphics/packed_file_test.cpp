// The packed-file unpacker on hand-made streams, its refusals, and the packer's round trip.
#include "graphics/packed_file.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using graphics::UnpackResult;

// A packed file: header with the unpacked length, then the given stream bytes.
std::vector<uint8_t> packed(uint32_t length, std::vector<uint8_t> stream) {
  // The length is stored high byte first in bytes 8 to 11: 66 becomes 0, 0, 0, 66.
  std::vector<uint8_t> f = {'C', 'P', 'x', '5', 0, 0, 0, 0, uint8_t(length >> 24), uint8_t(length >> 16),
                            uint8_t(length >> 8), uint8_t(length)};
  for (uint8_t b : stream) f.push_back(b);
  return f;
}

UnpackResult unpack(const std::vector<uint8_t>& file, std::vector<uint8_t>& out, size_t capacity = 4096) {
  // The marker bytes make untouched output visible. Only a successful unpack trims the vector to
  // the length; after a refusal it keeps its full capacity.
  out.assign(capacity, 0xEE);
  uint32_t length = 0;
  UnpackResult r = graphics::unpackBytes(file.data(), file.size(), out.data(), capacity, length);
  if (r == UnpackResult::Done) out.resize(length);
  return r;
}

TEST(Unpack, ControlWordZeroGivesThirtyTwoLiterals) {
  std::vector<uint8_t> stream = {0, 0, 0, 0};
  // Each literal is a unit of 2 bytes, so the 32 zero bits of one control word account for all 64
  // bytes.
  for (int i = 0; i < 64; ++i) stream.push_back(uint8_t(i));
  std::vector<uint8_t> out;
  ASSERT_EQ(unpack(packed(64, stream), out), UnpackResult::Done);
  for (int i = 0; i < 64; ++i) EXPECT_EQ(out[i], i);
}

TEST(Unpack, CopiesCountZeroAsSixteenUnitsAndOverlapsItsOwnOutput) {
  // Control bits 0,1,1: literal pixel AB CD, then distance 2 count 16 (repeats it 16 times),
  // then distance 2 count 0 (16 more units).
  std::vector<uint8_t> stream = {0, 0, 0, 0x60, 0xAB, 0xCD, 0x00, 0x20, 0x00, 0x20};
  std::vector<uint8_t> out;
  // The length adds up as 2 bytes of literal and two copies of 16 units, 32 bytes each: 66. With a
  // distance of 2, each unit copied is the one just written.
  ASSERT_EQ(unpack(packed(66, stream), out), UnpackResult::Done);
  for (int i = 0; i < 66; i += 2) {
    EXPECT_EQ(out[i], 0xAB) << i;
    EXPECT_EQ(out[i + 1], 0xCD) << i;
  }
}

TEST(Unpack, StopsAtTheLengthInTheMiddleOfAGroup) {
  // Three literals announced, the length covers one and a half; the rest of the group (and a
  // nonsense copy bit after it) is never looked at.
  std::vector<uint8_t> stream = {0, 0, 0, 0x10, 1, 2, 3, 4};
  // The unpacker is called directly here because the helper would cut off the byte after the
  // length, which the last check needs.
  std::vector<uint8_t> out(8, 0xEE);
  uint32_t length = 0;
  auto file = packed(3, stream);
  ASSERT_EQ(graphics::unpackBytes(file.data(), file.size(), out.data(), 8, length), UnpackResult::Done);
  EXPECT_EQ(length, 3u);
  // Only half of the second literal is written: its byte 4 is in the stream, yet the marker stays
  // in place.
  EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 4), (std::vector<uint8_t>{1, 2, 3, 0xEE}));
}

// In the copy cases the last byte holds the distance in its high half and the count in its low
// half. 0x41 reaches 4 bytes back with 2 written; 0x23 would add 3 units, 6 bytes, to those 2 and
// pass the length of 6.
TEST(Unpack, RefusesMalformedFilesWithoutWritingOutside) {
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    size_t capacity;
    UnpackResult expected;
  } cases[] = {
      {"reversed tag", {'5', 'x', 'P', 'C', 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1, 2}, 16, UnpackResult::NotPacked},
      {"short header", {'C', 'P', 'x', '5', 0, 0}, 16, UnpackResult::Damaged},
      {"length beyond capacity", packed(17, {0, 0, 0, 0, 1, 2}), 16, UnpackResult::TooLarge},
      {"stream ends early", packed(8, {0, 0, 0, 0, 1, 2, 3, 4}), 16, UnpackResult::Damaged},
      {"no control word", packed(2, {}), 16, UnpackResult::Damaged},
      {"copy before the start", packed(4, {0, 0, 0, 0x40, 1, 2, 0x00, 0x41}), 16, UnpackResult::Damaged},
      {"copy past the length", packed(6, {0, 0, 0, 0x40, 1, 2, 0x00, 0x23}), 16, UnpackResult::Damaged},
      {"distance zero", packed(4, {0, 0, 0, 0x40, 1, 2, 0x00, 0x01}), 16, UnpackResult::Damaged},
  };
  for (auto& c : cases) {
    // Eight marker bytes behind the stated capacity reveal a write past it.
    std::vector<uint8_t> out(c.capacity + 8, 0xEE);
    uint32_t length = 0;
    EXPECT_EQ(graphics::unpackBytes(c.file.data(), c.file.size(), out.data(), c.capacity, length), c.expected)
        << c.what;
    for (size_t i = c.capacity; i < out.size(); ++i) EXPECT_EQ(out[i], 0xEE) << c.what;
  }
}

TEST(Pack, RoundTripsAndFindsBackReferences) {
  // The fixed seed gives the same data on every run.
  std::mt19937 rng(7);
  // The odd size of the noise makes its last unit half a one.
  std::vector<uint8_t> noise(5001), repeats(20000), empty;
  for (auto& b : noise) b = uint8_t(rng());
  // Blocks of 7 bytes: every fifth is random, the others follow a pattern of period 13, so
  // literals and copies mix.
  for (size_t i = 0; i < repeats.size(); ++i) repeats[i] = uint8_t((i / 7) % 5 == 0 ? rng() : i % 13);
  for (const auto* data : {&noise, &repeats, &empty}) {
    std::vector<uint8_t> file = graphics::packBytes(data->data(), data->size()), out;
    // The 2 spare bytes keep the output buffer from being empty for the empty input.
    ASSERT_EQ(unpack(file, out, data->size() + 2), UnpackResult::Done);
    EXPECT_EQ(out, *data);
  }
  std::vector<uint8_t> flat(614400, 0x42);
  // A full copy turns 32 bytes into 2 plus one control bit, about a fifteenth, so the limit of a
  // fourteenth demands nearly all full copies.
  EXPECT_LT(graphics::packBytes(flat.data(), flat.size()).size(), flat.size() / 14);
  EXPECT_LT(graphics::packBytes(repeats.data(), repeats.size()).size(), repeats.size() * 3 / 4);
}

}  // namespace
