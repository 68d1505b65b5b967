// Fuzz target for the packed-file unpacker: never writes past its capacity, and whatever it
// unpacks packs and unpacks back to the same bytes.
#include <cstring>

#include "fuzz/fuzz_seeds.h"
#include "graphics/packed_file.h"

// The ramp holds each byte value three times in a row (0, 0, 0, 1, 1, 1, up to 233), so it packs
// differently from the repeated words. The last seed is a hand-written image, not packBytes
// output.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  std::string text = "zorvat zorvat zorvat, the same words again and again and again";
  std::vector<uint8_t> ramp(700);
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = uint8_t(i / 3);
  fuzz_support::writeSeeds(*argc, *argv,
                           {graphics::packBytes(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
                            graphics::packBytes(ramp.data(), ramp.size()),
                            {'C', 'P', 'x', '5', 0, 0, 0, 0, 0, 0, 0, 66, 0, 0, 0, 0x60, 0xAB, 0xCD, 0, 0x20, 0, 0x20}});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr size_t kCapacity = 1 << 16;
  static uint8_t out[kCapacity + 16];
  // out is static and keeps its bytes between inputs, so the 16 guard bytes beyond the stated
  // capacity are painted afresh each time.
  std::memset(out + kCapacity, 0x5A, 16);
  uint32_t length = 0;
  graphics::UnpackResult r = graphics::unpackBytes(data, size, out, kCapacity, length);
  // Checked before the result, so an unpack that fails halfway must respect the capacity too.
  for (int i = 0; i < 16; ++i)
    if (out[kCapacity + i] != 0x5A) __builtin_trap();
  if (r != graphics::UnpackResult::Done) return 0;
  if (length > kCapacity) __builtin_trap();
  std::vector<uint8_t> again = graphics::packBytes(out, length), back;
  // Only the unpacked bytes are compared, since packing may differ from the input. With length 0,
  // memcmp is skipped because back.data() may be null.
  if (graphics::unpackToVector(again.data(), again.size(), back) != graphics::UnpackResult::Done ||
      back.size() != length || (length && std::memcmp(back.data(), out, length) != 0))
    __builtin_trap();
  return 0;
}
