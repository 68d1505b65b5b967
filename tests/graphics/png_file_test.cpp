// The PNG writer: opaque pictures as RGB, others as RGBA, the same pixels back at either
// compression.
#include "graphics/png_file.h"

#include <gtest/gtest.h>

#include "support/capture.h"
#include "support/process.h"

namespace {

// Writes one opaque and one partly transparent picture at both compressions and reads each back,
// comparing size and pixels. It also holds pngBytes and writePng to the same bytes.
TEST(PngFile, BothCompressionsGiveThePixelsBack) {
  graphics::RgbaImage opaque{37, 23, {}};
  for (int i = 0; i < 37 * 23; ++i) {
    uint8_t v = uint8_t(i * 7 + (i / 37) * 3);
    opaque.pixels.insert(opaque.pixels.end(), {v, uint8_t(v ^ 0x5A), uint8_t(255 - v), 255});
  }
  graphics::RgbaImage clear = opaque;
  // Changes the alpha of every fifth pixel to 3, 23, 43 and so on; i is odd at each step, so no
  // alpha becomes 0.
  for (size_t i = 3; i < clear.pixels.size(); i += 20) clear.pixels[i] = uint8_t(i % 256);
  testing_support::TempDir dir;
  for (const auto* image : {&opaque, &clear})
    for (auto compression : {graphics::PngCompression::Fast, graphics::PngCompression::Small}) {
      std::vector<uint8_t> bytes = graphics::pngBytes(*image, compression);
      // 33 bytes are the 8-byte signature and the complete header chunk, which makes the read of
      // byte 25 valid.
      ASSERT_GT(bytes.size(), 33u);
      EXPECT_EQ(bytes[25], image == &opaque ? 2 : 6);  // the header's colour type: RGB or RGBA
      std::string path = dir.path() + "/p.png", error;
      ASSERT_TRUE(graphics::writePng(path, *image, error, compression)) << error;
      EXPECT_EQ(testing_support::readFileText(path), std::string(bytes.begin(), bytes.end()));
      graphics::RgbaImage back;
      ASSERT_TRUE(graphics::readPng(path, back, error)) << error;
      EXPECT_EQ(back.width, image->width);
      EXPECT_EQ(back.height, image->height);
      EXPECT_EQ(back.pixels, image->pixels);
    }
  std::string error;
  // The folder does not exist, and the error must name the path.
  EXPECT_FALSE(graphics::writePng(dir.path() + "/missing/p.png", opaque, error));
  EXPECT_NE(error.find("missing/p.png: cannot create the file"), std::string::npos) << error;
}

}  // namespace
