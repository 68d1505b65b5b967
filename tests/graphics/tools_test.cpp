// The toolkit's graphics commands on files made by the library's writers: round trips through
// PNG and the packer, info, help and errors.
#include "graphics/packed_file.h"
#include "graphics/png_file.h"
#include "graphics/sprite_file.h"
#include "graphics/tga_file.h"
#include "support/capture.h"
#include "support/process.h"

namespace {

using testing_support::CommandResult;
using testing_support::readFileText;
using testing_support::runTool;
using testing_support::TempDir;

// Runs the toolkit's commands through runTool and judges them by exit code, captured output and
// the files they leave. Inputs come from the library's own writers or from plain text, placed in a
// temporary folder. The round trips feed the output of one command to its opposite and compare the
// final file with the first byte by byte, so headers count as well as pixels. Later checks in a
// test reuse files that its earlier commands left behind, so their order matters.
std::string bytes(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

TEST(GraphicsTools, PackAndUnpackRoundTrip) {
  TempDir dir;
  std::string text(5000, 'z');
  // A letter at every seventh place breaks up the run of z, so the packed stream needs literals as
  // well as copies.
  for (size_t i = 0; i < text.size(); i += 7) text[i] = char('a' + i % 26);
  std::string in = dir.write("in.txt", text);
  ASSERT_EQ(runTool("pack " + in + " " + dir.path() + "/p.bin").code, 0);
  std::string packed = readFileText(dir.path() + "/p.bin");
  EXPECT_EQ(packed.substr(0, 4), "CPx5");
  EXPECT_LT(packed.size(), text.size() / 2);
  ASSERT_EQ(runTool("unpack " + dir.path() + "/p.bin " + dir.path() + "/out.txt").code, 0);
  EXPECT_EQ(readFileText(dir.path() + "/out.txt"), text);
  // The input is the original text file, so the refusal must say what kind of file it found.
  CommandResult bad = runTool("unpack " + in + " " + dir.path() + "/x");
  EXPECT_EQ(bad.code, 1);
  EXPECT_NE(bad.err.find("in.txt: a text file, not a packed (CPx5) file"), std::string::npos) << bad.err;
}

// The kind of a picture follows from its size, as the engine decides it; --flat makes any size
// flat (a document picture).
TEST(GraphicsTools, TgaThroughPngIsExactFlatAndPanorama) {
  TempDir dir;
  // The 1920 flat pixels serve two shapes, 640 x 3 and 320 x 6.
  std::vector<uint16_t> flat(640 * 3), panorama(2048 * 768);
  // Flat pictures are 555 and keep the top bit clear, while the panorama values below use all 16
  // bits.
  for (size_t i = 0; i < flat.size(); ++i) flat[i] = uint16_t(i * 7919 & 0x7FFF);
  for (size_t i = 0; i < panorama.size(); ++i) panorama[i] = uint16_t(i * 2654435761u >> 9);
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
    const char* option;
    const char* info;
  } cases[] = {{"flat", graphics::writeTga(flat.data(), 640, 3), "", "640 x 3, 16 bits per pixel, flat"},
               {"pano", graphics::writeTga(panorama.data(), 2048, 768), "", "2048 x 768, 16 bits per pixel, panorama"},
               {"doc", graphics::writeTga(flat.data(), 320, 6), " --flat", "320 x 6, 16 bits per pixel, flat only"}};
  for (auto& c : cases) {
    std::string tga = dir.write(std::string(c.name) + ".TGA", bytes(c.file)), png = dir.path() + "/" + c.name + ".png";
    EXPECT_NE(runTool("info " + tga).out.find(c.info), std::string::npos) << c.name;
    ASSERT_EQ(runTool("tga to-png " + tga + " " + png).code, 0) << c.name;
    // Only the 320 x 6 case passes --flat; the other two sizes are enough to decide the kind.
    ASSERT_EQ(runTool("tga from-png " + png + " " + dir.path() + "/back.TGA" + c.option).code, 0) << c.name;
    EXPECT_EQ(readFileText(dir.path() + "/back.TGA"), bytes(c.file)) << c.name;
  }
  // flat.png is left from the loop. Its 640 x 3 pixels cannot be forced into a panorama.
  EXPECT_EQ(runTool("tga from-png " + dir.path() + "/flat.png " + dir.path() + "/x.TGA --panorama").code, 1);
  // Without --flat the size 320 x 6 matches neither kind, and the message must state that size.
  CommandResult odd = runTool("tga from-png " + dir.path() + "/doc.png " + dir.path() + "/x.TGA");
  EXPECT_EQ(odd.code, 1);
  EXPECT_NE(odd.err.find("320 x 6"), std::string::npos) << odd.err;
}

TEST(GraphicsTools, SpritesThroughPngKeepFramesOffsetsAndTransparency) {
  TempDir dir;
  std::vector<graphics::SpriteFrame> frames(2);
  // Value 0 is the transparent pixel. 0x0001 sits next to it as the darkest value that must still
  // come back as a painted one.
  frames[0] = {3, 2, {0, 0x1234, 0xFFFF, 0x0001, 0, 0xF800}, {}, true, -3, 7};
  // This frame has a header with both offsets 0, so the round trip must keep the header itself and
  // not just offsets that differ from 0.
  frames[1] = {2, 2, {0x07E0, 0, 0, 0x001F}, {}, true, 0, 0};
  for (bool rle : {false, true}) {
    std::string flag = rle ? " --rle" : "";
    std::string spr = dir.write("s.SPR", bytes(graphics::writeSpriteFile(frames, rle)));
    CommandResult info = runTool("info " + spr);
    EXPECT_NE(info.out.find("sprite file: 2 frames, " + std::string(rle ? "run-length" : "raw")), std::string::npos)
        << info.out;
    EXPECT_NE(info.out.find("NEXT header dx -3 dy 7"), std::string::npos) << info.out;
    ASSERT_EQ(runTool("spr to-png " + spr + " " + dir.path() + "/frames").code,
              0);  // raw or run-length: by the file
    graphics::RgbaImage image;
    std::string error;
    ASSERT_TRUE(graphics::readPng(dir.path() + "/frames/frame_000.png", image, error)) << error;
    // Byte 3 of each pixel is its alpha: the first pixel is 0 and transparent, the second is
    // 0x1234 and opaque.
    EXPECT_EQ(image.pixels[3], 0);      // transparent pixel
    EXPECT_EQ(image.pixels[4 + 3], 255);
    // The offsets file written by to-png carries the header data back. The run-length form has to
    // be asked for here, since the PNG files do not tell it.
    CommandResult back = runTool("spr from-png " + dir.path() + "/frames/frame_000.png " + dir.path() +
                                 "/frames/frame_001.png " + dir.path() + "/back.SPR --offsets " + dir.path() +
                                 "/frames/offsets.txt" + flag);
    ASSERT_EQ(back.code, 0) << back.err;
    EXPECT_EQ(readFileText(dir.path() + "/back.SPR"), readFileText(spr)) << rle;
  }
  std::string offsets = dir.write("bad.txt", "1 2\nnot numbers\n");
  CommandResult bad = runTool("spr from-png " + dir.path() + "/frames/frame_000.png " + dir.path() +
                              "/frames/frame_001.png " + dir.path() + "/x.SPR --offsets " + offsets);
  EXPECT_EQ(bad.code, 1);
  EXPECT_NE(bad.err.find("bad.txt:2"), std::string::npos) << bad.err;
}

TEST(GraphicsTools, FontFromTrueTypeRendersText) {
  const char* ttf = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (!std::ifstream(ttf)) GTEST_SKIP() << "no DejaVu font on this machine";
  TempDir dir;
  std::string crf = dir.path() + "/font01.crf", png = dir.path() + "/t.png";
  ASSERT_EQ(runTool(std::string("font from-ttf ") + ttf + " 14 " + crf).code, 0);
  EXPECT_NE(runTool("info " + crf).out.find("character font: 224 glyphs"), std::string::npos);
  // The accented letters are given as UTF-8 bytes. The doubled backslash passes a backslash and an
  // n to the tool, which breaks the line there.
  ASSERT_EQ(runTool("font render " + crf + " 'Zorvat \xC3\xA9t\xC3\xA9\\nA' " + png).code, 0);
  graphics::RgbaImage image;
  std::string error;
  ASSERT_TRUE(graphics::readPng(png, image, error)) << error;
  // The limits are loose because the exact size depends on the installed font.
  EXPECT_GT(image.width, 40);
  EXPECT_GT(image.height, 20);  // two lines
  int white = 0;
  // Samples the red byte of each pixel, so it counts fully bright ones and skips softened edges.
  for (size_t i = 0; i < image.pixels.size(); i += 4) white += image.pixels[i] == 255;
  EXPECT_GT(white, 50);

  // Thin strokes stay: the bar of "$" reaches above and below its "S".
  ASSERT_EQ(runTool(std::string("font from-ttf ") + ttf + " 16 " + crf).code, 0);
  // Renders the text over the same PNG file and returns the number of rows with at least one pixel
  // whose red is not 0.
  auto paintedRows = [&](const char* text) {
    EXPECT_EQ(runTool("font render " + crf + " '" + text + "' " + png).code, 0) << text;
    graphics::RgbaImage picture;
    std::string why;
    EXPECT_TRUE(graphics::readPng(png, picture, why)) << why;
    int rows = 0;
    for (int y = 0; y < picture.height; ++y) {
      bool any = false;
      for (int x = 0; x < picture.width; ++x) any = any || picture.pixels[(size_t(y) * picture.width + x) * 4];
      rows += any;
    }
    return rows;
  };
  // The extra 1 demands at least two more rows for "$" than for "S", enough for one above and one
  // below.
  EXPECT_GT(paintedRows("$"), paintedRows("S") + 1);
}

TEST(GraphicsTools, HelpOnEveryLevelAndErrorsNameTheFile) {
  TempDir dir;
  for (const char* group : {"pack", "unpack", "tga", "spr", "font"}) {
    CommandResult help = runTool(std::string(group) + " --help");
    EXPECT_EQ(help.code, 0) << group;
    EXPECT_NE(help.out.find("usage: zorvat-tool"), std::string::npos) << group;
    // A group name without arguments is a usage error, unlike the same name with --help.
    EXPECT_NE(runTool(group).code, 0) << group;
  }
  // The input does not exist, so the command must fail with code 1 and name that file.
  CommandResult missing = runTool("tga to-png " + dir.path() + "/none.TGA " + dir.path() + "/x.png");
  EXPECT_EQ(missing.code, 1);
  EXPECT_NE(missing.err.find("none.TGA"), std::string::npos);
}

}  // namespace
