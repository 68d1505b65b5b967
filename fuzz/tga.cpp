// Fuzz target for the TGA loader's in-place handling, in both pixel depths and with the flat flag
// set or not: it stays inside the loaded bytes and the capacity it is given.
#include <cstring>

#include "core/globals.h"
#include "fuzz/fuzz_seeds.h"
#include "graphics/tga_file.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  std::vector<uint16_t> pixels(640 * 3, 0x7C1F), square(8 * 8, 0x03E0);
  fuzz_support::writeSeeds(*argc, *argv, {graphics::writeTga(pixels.data(), 640, 3),
                                          graphics::writeTga(square.data(), 8, 8)});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // First byte: depth and flat flag; the rest is the file. The capacity is the file's pixel
  // bytes, as tight as a caller may give it.
  uint8_t mode = data[0];
  std::vector<uint8_t> file(data + 1, data + size);
  size_t capacity = file.size() > graphics::kTgaHeaderSize ? file.size() - graphics::kTgaHeaderSize : 0;
  core::pixelDepth = (mode & 1) ? 15 : 16;
  graphics::TgaHeader header;
  std::vector<uint8_t> before = file;
  bool converted = graphics::convertTgaInPlace(file.data(), file.size(), capacity, mode & 2, header);
  if (!converted && file != before) __builtin_trap();
  return 0;
}
