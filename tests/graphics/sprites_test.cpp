// Sprite files and their drawing: frame tables and headers, 555 conversion, clipping, the
// panorama target, run-length frames, lines and rectangle tests.
#include "graphics/draw.h"

#include "graphics/pixel_bytes.h"
#include "graphics/sprite_file.h"
#include "graphics_fixture.h"

namespace {

using graphics::SpriteFrame;

SpriteFrame solid(int width, int height, uint16_t base, bool header = false, int16_t dx = 0, int16_t dy = 0) {
  SpriteFrame f;
  f.width = width;
  f.height = height;
  for (int i = 0; i < width * height; ++i) f.pixels.push_back(uint16_t(base + i));
  f.header = header;
  f.dx = dx;
  f.dy = dy;
  return f;
}

class Sprites : public graphics_test::GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    std::fill(core::workScreen, core::workScreen + 640 * 480, 0);
  }
  void draw(const std::vector<uint8_t>& file, int y, int x, int frame, bool rle = false) {
    graphics::setSpritePosition(y, x, frame);
    rle ? graphics::drawRleSprite(file.data(), file.size()) : graphics::drawSprite(file.data(), file.size());
  }
  uint16_t at(int y, int x) const { return core::workScreen[y * 640 + x]; }
  int drawn() const { return 640 * 480 - int(std::count(core::workScreen, core::workScreen + 640 * 480, 0)); }
};

TEST_F(Sprites, NextHeadersAreSkippedAndMoveThePosition) {
  auto file = graphics::writeSpriteFile({solid(2, 2, 100), solid(2, 1, 200, true, -1, 3)}, false);
  EXPECT_EQ(graphics::frameCount(file.data(), file.size()), 2);
  EXPECT_EQ(graphics::frameHeight(file.data(), file.size(), 1), 1);
  EXPECT_EQ(graphics::frameWidth(file.data(), file.size(), 1), 2);
  EXPECT_EQ(graphics::frameWidth(file.data(), file.size(), 99), 0);
  draw(file, 10, 10, 0);  // no header: pixels at the frame offset
  EXPECT_EQ(at(10, 10), 100);
  EXPECT_EQ(at(11, 11), 103);
  draw(file, 10, 10, 1);  // 12 bytes later, at (10 - 1, 10 + 3)
  EXPECT_EQ(at(13, 9), 200);
  EXPECT_EQ(at(13, 10), 201);
  EXPECT_EQ(graphics::spriteY, 13);
  EXPECT_EQ(drawn(), 6);
  draw(file, 10, -3, 1);  // x = -4 becomes 65532: not drawn at all
  EXPECT_EQ(graphics::spriteX, 65532);
  EXPECT_EQ(drawn(), 6);
}

TEST_F(Sprites, ClipsToTheScreenRectangle) {
  auto file = graphics::writeSpriteFile({solid(16, 20, 1)}, false);
  draw(file, 100, 630, 0);  // columns 630 to 638
  EXPECT_EQ(drawn(), 9 * 20);
  EXPECT_EQ(at(100, 638), 9);
  EXPECT_EQ(at(100, 639), 0);
  std::fill(core::workScreen, core::workScreen + 640 * 480, 0);
  draw(file, -10, 0, 0);  // from its 11th row on, at row 0
  EXPECT_EQ(at(0, 0), 1 + 10 * 16);
  EXPECT_EQ(drawn(), 10 * 16);
  std::fill(core::workScreen, core::workScreen + 640 * 480, 0);
  draw(file, 470, -3, 0);
  EXPECT_EQ(at(470, 0), 4);
  EXPECT_EQ(drawn(), 10 * 13);
  for (auto [y, x] : {std::pair{480, 0}, {-20, 0}, {0, 640}, {0, -16}}) draw(file, y, x, 0);
  EXPECT_EQ(drawn(), 10 * 13);
}

TEST_F(Sprites, TransparentAndOpaqueModes) {
  SpriteFrame f = solid(3, 1, 5);
  f.pixels[1] = 0;
  auto file = graphics::writeSpriteFile({f}, false);
  std::fill(core::workScreen, core::workScreen + 640 * 480, 0x1111);
  draw(file, 0, 0, 0);
  EXPECT_EQ(at(0, 1), 0x1111);
  graphics::setDrawMode(4);
  draw(file, 0, 0, 0);
  EXPECT_EQ(at(0, 1), 0);
  EXPECT_EQ(at(0, 2), 7);
}

TEST_F(Sprites, PanoramaTargetCountsRowsFromTheTopOfTheBottomFirstBuffer) {
  std::vector<uint16_t> panorama(2048 * 768, 0);
  core::workScreen = panorama.data();
  graphics::rowWidth = 2048;
  graphics::setClip(0, 0, 768, 2047);
  graphics::setDrawMode(4);
  auto raw = graphics::writeSpriteFile({solid(2, 2, 1)}, false);
  draw(raw, 0, 2047, 0);  // the column past 2047 is dropped, not run on into the next row
  EXPECT_EQ(graphics::spriteY, 767);
  EXPECT_EQ(panorama[767 * 2048 + 2047], 1);
  EXPECT_EQ(panorama[766 * 2048 + 2047], 3);
  EXPECT_EQ(panorama[766 * 2048 + 0], 0);
  EXPECT_EQ(std::count(panorama.begin(), panorama.end(), 0), 2048 * 768 - 2);
  auto rle = graphics::writeSpriteFile({solid(2, 2, 10)}, true);
  draw(rle, 766, 5, 0, true);  // picture rows 766 and 767: buffer rows 1 and 0
  EXPECT_EQ(panorama[1 * 2048 + 5], 10);
  EXPECT_EQ(panorama[0 * 2048 + 6], 13);
  draw(rle, 767, 5, 0, true);  // its second row would be below the buffer
  EXPECT_EQ(std::count(panorama.begin(), panorama.end(), 0), 2048 * 768 - 6);
  core::allocateArena();
}

TEST_F(Sprites, RunLengthFramesDrawTheirRunsOnly) {
  SpriteFrame f = solid(4, 3, 1, true, 2, 0);
  f.opaque = {1, 0, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1};
  f.pixels[3] = 0;  // a 0 inside a run is drawn
  auto file = graphics::writeSpriteFile({f}, true);
  std::fill(core::workScreen, core::workScreen + 640 * 480, 0x2222);
  draw(file, 20, 30, 0, true);
  EXPECT_EQ(at(20, 32), 1);
  EXPECT_EQ(at(20, 33), 0x2222);
  EXPECT_EQ(at(20, 35), 0);
  EXPECT_EQ(at(22, 35), 12);
  EXPECT_EQ(at(21, 32), 0x2222);
  SpriteFrame back;
  ASSERT_TRUE(graphics::decodeFrame(file.data(), file.size(), 0, true, back));
  EXPECT_EQ(back.opaque, f.opaque);
  EXPECT_EQ(back.dx, 2);
  // A run that would reach past the right edge of the screen is cut there.
  std::fill(core::workScreen, core::workScreen + 640 * 480, 0);
  draw(file, 479, 637, 0, true);  // only the first pixel of its first row lands on the screen
  EXPECT_EQ(drawn(), 1);
  EXPECT_EQ(at(479, 639), 1);
  draw(file, 477, 636, 0, true);
  EXPECT_EQ(drawn(), 3);
}

TEST_F(Sprites, RunLengthFrameEndsAtAZeroBeforeItsLastRow) {
  std::vector<uint8_t> file = {8, 0, 0, 0, 3, 0, 2, 0,  // one frame, 3 rows of 2
                               1, 0, 0, 0, 7, 0, 0xFF, 0xFF, 1, 0, 1, 0, 8, 0, 0, 0, 1, 0, 0, 0, 9, 0};
  draw(file, 0, 0, 0, true);
  EXPECT_EQ(at(0, 0), 7);
  EXPECT_EQ(at(1, 1), 8);
  EXPECT_EQ(drawn(), 2);
  graphics::store16(&file[12], 0xFFFF);  // a pixel of the frame, and one after its end
  graphics::store16(&file[28], 0xFFFF);
  graphics::rleSpriteFileTo555(file.data(), file.size());
  EXPECT_EQ(graphics::load16(&file[12]), 0x7FFF);
  EXPECT_EQ(graphics::load16(&file[28]), 0xFFFF);
}

TEST_F(Sprites, ConvertsEveryFrameTo555InPlace) {
  std::vector<SpriteFrame> frames = {solid(3, 2, 0xFFFF - 6, true), solid(2, 2, 0x8421, true)};
  frames[0].opaque = {1, 1, 0, 0, 1, 1};
  for (bool rle : {false, true}) {
    auto file = graphics::writeSpriteFile(frames, rle);
    auto converted = file;
    rle ? graphics::rleSpriteFileTo555(converted.data(), converted.size())
        : graphics::spriteFileTo555(converted.data(), converted.size());
    for (int i = 0; i < 2; ++i) {
      SpriteFrame before, after;
      ASSERT_TRUE(graphics::decodeFrame(file.data(), file.size(), i, rle, before));
      ASSERT_TRUE(graphics::decodeFrame(converted.data(), converted.size(), i, rle, after));
      for (size_t p = 0; p < before.pixels.size(); ++p) {
        bool shown = rle ? before.opaque[p] != 0 : true;
        EXPECT_EQ(after.pixels[p], shown ? graphics::rgb565To555(before.pixels[p]) : 0) << rle << i << p;
      }
    }
    EXPECT_EQ(std::memcmp(converted.data(), file.data(), 16), 0);  // the table is untouched
  }
}

TEST_F(Sprites, HostileFramesStayInsideTheFileAndTheScreen) {
  // Entries pointing past the end, frames taller than the file, runs with huge x and counts.
  std::vector<uint8_t> file = {0xF0, 0xFF, 0x00, 0x00, 1, 0, 1, 0,   // frame 0 outside the file
                               24, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF,  // frame 1: 65535 x 65535
                               24, 0, 0, 0, 2, 0, 2, 0,              // frame 2 (same bytes as runs)
                               0xFF, 0xFE, 0xF0, 0xFF, 5, 0, 6, 0};
  // The screens around workScreen show any write outside it.
  std::fill(core::fromScreen, core::fromScreen + 640 * 480, 0x5A5A);
  std::fill(core::workArena, core::workArena + core::kWorkScreenOffset, 0xA5);
  auto original = file;
  for (int mode : {0, 4})
    for (bool rle : {false, true})
      for (int frame : {0, 1, 2, 3, -1})
        for (auto [y, x] : {std::pair{0, 0}, {479, 639}, {-5, -5}}) {
          graphics::setDrawMode(mode);
          draw(file, y, x, frame, rle);
        }
  EXPECT_EQ(std::count(core::fromScreen, core::fromScreen + 640 * 480, 0x5A5A), 640 * 480);
  EXPECT_EQ(std::count(core::workArena, core::workArena + core::kWorkScreenOffset, 0xA5),
            long(core::kWorkScreenOffset));
  EXPECT_EQ(file, original);
  EXPECT_GT(drawn(), 0);
  // The conversions keep to the file too (the sanitizer build checks the reads).
  graphics::spriteFileTo555(file.data(), file.size());
  graphics::rleSpriteFileTo555(file.data(), file.size());
  EXPECT_EQ(file.size(), original.size());
}

TEST_F(Sprites, LinesAreClippedAndFullWidthLinesSkipped) {
  graphics::drawLine(5, 630, 1, 20, 0x1234);  // horizontal, cut at 639
  EXPECT_EQ(drawn(), 9);
  graphics::drawLine(470, 3, 20, 1, 0x4321);  // vertical, cut at row 480
  EXPECT_EQ(drawn(), 9 + 10);
  EXPECT_EQ(at(479, 3), 0x4321);
  graphics::drawLine(100, 0, 1, 640, 0x1111);  // the clipped width is not below 640... 639
  EXPECT_EQ(drawn(), 9 + 10 + 639);
  graphics::setClip(0, 0, 480, 640);
  graphics::drawLine(101, 0, 1, 640, 0x1111);  // 640 columns: not drawn
  EXPECT_EQ(drawn(), 9 + 10 + 639);
}

TEST_F(Sprites, PointAndClickInRectangle) {
  struct Case {
    int x, y;
    int expected;
  } cases[] = {{10, 20, 1}, {15, 20, 1}, {10, 27, 1}, {16, 20, 0}, {9, 20, 0}, {10, 28, 0}, {-1, 20, 0}};
  for (auto& c : cases) EXPECT_EQ(graphics::pointInRect(c.x, c.y, 10, 20, 5, 7), c.expected) << c.x << "," << c.y;
  EXPECT_EQ(graphics::clickInRect(10, 20, 10, 20, 5, 7), 0);
  core::clickedButtons = 2;
  EXPECT_EQ(graphics::clickInRect(10, 20, 10, 20, 5, 7), 0);
  core::clickedButtons = 1;
  EXPECT_EQ(graphics::clickInRect(10, 20, 10, 20, 5, 7), 1);
}

}  // namespace
