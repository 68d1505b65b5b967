// Fuzz target for sprite files of both encodings: frame tables, the 555 conversions, decoding,
// and drawing into the screen and the panorama in both modes; no write leaves the target.
#include <cstring>

#include "core/arena.h"
#include "fuzz/fuzz_seeds.h"
#include "graphics/draw.h"
#include "graphics/sprite_file.h"

namespace {

// Every third pixel, starting with the first, is 0 and the rest are not, so both writers meet zero
// pixels mixed with coloured ones.
graphics::SpriteFrame frame(int w, int h, bool header, int16_t dx, int16_t dy) {
  graphics::SpriteFrame f;
  f.width = w;
  f.height = h;
  for (int i = 0; i < w * h; ++i) f.pixels.push_back(uint16_t(i % 3 ? 0x1234 + i : 0));
  f.header = header;
  f.dx = dx;
  f.dy = dy;
  return f;
}

constexpr size_t kGuard = 4096;  // pixels of guard on each side of the panorama buffer
std::vector<uint16_t> panorama(2048 * 768 + 2 * kGuard, 0);

// Walks in from both ends at once. Each guard is 4096 pixels, two panorama rows of 2048, and must
// still hold the zeros it was created with.
void checkGuards() {
  for (size_t i = 0; i < kGuard; ++i)
    if (panorama[i] != 0 || panorama[panorama.size() - 1 - i] != 0) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  std::vector<graphics::SpriteFrame> frames = {frame(5, 4, true, -2, 3), frame(3, 2, false, 0, 0),
                                               frame(16, 1, true, 0, 0)};
  std::vector<uint8_t> raw = graphics::writeSpriteFile(frames, false), rle = graphics::writeSpriteFile(frames, true);
  // The fuzz entry takes the first byte as its mode, so each seed needs one that matches its
  // encoding: bit 0 clear for raw, set for run-length.
  raw.insert(raw.begin(), 0x00);
  rle.insert(rle.begin(), 0x01);
  fuzz_support::writeSeeds(*argc, *argv, {raw, rle});
  core::allocateArena();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // First byte: bit 0 run-length, bit 1 opaque mode, bit 2 panorama target, bits 3..7 position.
  uint8_t mode = data[0];
  std::vector<uint8_t> file(data + 1, data + size);
  bool rle = mode & 1;
  int count = graphics::frameCount(file.data(), file.size());
  for (int i = 0; i < count && i < 8; ++i) {
    graphics::SpriteFrame f;
    // Frames of 2^20 pixels or more are not decoded, so a tiny file claiming huge sizes cannot use
    // up memory; 1024 by 1024 is already too large.
    if (graphics::frameHeight(file.data(), file.size(), i) * size_t(graphics::frameWidth(file.data(), file.size(), i)) <
        (1u << 20))
      graphics::decodeFrame(file.data(), file.size(), i, rle, f);
  }
  // The conversion rewrites its buffer, so it gets a copy and the drawing below still sees the
  // input's own bytes.
  std::vector<uint8_t> copy = file;
  rle ? graphics::rleSpriteFileTo555(copy.data(), copy.size()) : graphics::spriteFileTo555(copy.data(), copy.size());

  uint16_t* screen = core::workScreen;
  graphics::resetDrawState();
  graphics::setDrawMode(mode & 2 ? 4 : 0);
  if (mode & 4) {
    core::workScreen = panorama.data() + kGuard;
    graphics::rowWidth = 2048;
    graphics::setClip(0, 0, 768, 2047);
  }
  static const int32_t positions[][2] = {{0, 0}, {479, 639}, {-7, -9}, {767, 2047}, {100, 630}, {-70000, 5},
                                         {240, -65536}, {2, 70000}};
  for (int f = 0; f < 4; ++f) {
    // Mode 0x2C gives 5, hence {-70000, 5}, in the panorama. The remainder folds the 32 possible
    // values onto the eight pairs.
    const int32_t* p = positions[(mode >> 3) % 8];
    // f runs to 3 whatever the frame count is, so drawing is also tried with frame numbers the
    // file lacks.
    graphics::setSpritePosition(p[0], p[1], f);
    rle ? graphics::drawRleSprite(file.data(), file.size()) : graphics::drawSprite(file.data(), file.size());
  }
  // The pointer must go back before the next input, which would otherwise save the panorama as its
  // screen.
  core::workScreen = screen;
  graphics::resetDrawState();
  checkGuards();
  return 0;
}
