// zorvat-tool view end to end: the same view from a raw, a TGA and an HNM panorama as the engine
// renders it, and points mapped as the zones see them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/png_file.h"
#include "graphics/tga_file.h"
#include "panorama/projection.h"
#include "support/capture.h"
#include "support/process.h"
#include "video/hnm_writer.h"
#include "video/picture_decoder.h"
#include "video/picture_encoder.h"
#include "video/sample_picture.h"

namespace {

using namespace panorama;

class ViewTool : public ::testing::Test {
 protected:
  // Runs "zorvat-tool view ARGS"; gives its exit code, its standard output in `printed`.
  int view(const std::string& args) {
    auto run = testing_support::runTool("view " + args);
    printed = run.out;
    return run.code;
  }
  std::string file(const std::string& name, const std::vector<uint8_t>& bytes) {
    return dir.write(name, std::string(bytes.begin(), bytes.end()));
  }
  // The PNG the tool wrote, as RGB 565 pixels.
  std::vector<uint16_t> picture(const std::string& name) {
    graphics::RgbaImage image;
    std::string error;
    EXPECT_TRUE(graphics::readPng(dir.path() + "/" + name, image, error)) << error;
    return graphics::pixelsFromImage(image, 16);
  }
  // What the engine shows of a panorama (buffer layout, bottom row first).
  static std::vector<uint16_t> engineView(const std::vector<uint16_t>& pano, float yaw, float pitch) {
    setupView(75.135f, 50.0f);
    computeViewGrid(yaw, pitch);
    std::vector<uint16_t> out(640 * 480);
    projectView(pano.data(), out.data());
    return out;
  }

  testing_support::TempDir dir;
  std::string printed;
};

TEST_F(ViewTool, RendersRawTgaAndHnmPanoramasAsTheEngine) {
  std::vector<uint16_t> pano(kPanoramaWidth * kPanoramaHeight);  // bottom row first
  for (size_t i = 0; i < pano.size(); ++i) pano[i] = uint16_t((i % 2048) * 31 + (i / 2048) * 977);
  std::vector<uint8_t> raw;
  for (uint16_t p : pano) {
    raw.push_back(uint8_t(p));
    raw.push_back(uint8_t(p >> 8));
  }
  std::vector<uint16_t> topFirst = graphics::rowsReversed(pano.data(), kPanoramaWidth, kPanoramaHeight);
  std::string rawPath = file("p.raw", raw), tgaPath = file("p.tga", graphics::writeTga(topFirst.data(), 2048, 768));
  std::vector<uint16_t> want = engineView(pano, 2.5f, 0.426f);
  ASSERT_EQ(view(rawPath + " " + dir.path() + "/raw.png --raw --yaw 2.5 --pitch 0.426"), 0);
  EXPECT_EQ(picture("raw.png"), want);
  ASSERT_EQ(view(tgaPath + " " + dir.path() + "/tga.png --yaw 2.5 --pitch 0.426"), 0);
  EXPECT_EQ(picture("tga.png"), want);

  std::vector<uint8_t> hnm = video::writePanoramaFile(pano.data(), 70);
  std::vector<uint16_t> decoded(pano.size());
  video::initPictureDecoder(16);
  video::decodePanorama(hnm.data() + 76, hnm.size() - 76, decoded.data());
  ASSERT_EQ(view(file("p_24.hnm", hnm) + " " + dir.path() + "/hnm.png --yaw -1"), 0);
  EXPECT_EQ(picture("hnm.png"), engineView(decoded, -1, 0));

  EXPECT_NE(view(rawPath + " " + dir.path() + "/x.png"), 0);  // raw bytes without --raw
  EXPECT_NE(view(tgaPath + " " + dir.path() + "/x.png --yaw 20"), 0);
}

// An upright PNG made into a TGA and into an HNM panorama by the tools shows the same scene both
// ways, sky on top, and `hnm pano` gives the upright picture back.
TEST_F(ViewTool, TgaAndHnmPanoramasFromOnePngLookAlike) {
  std::vector<uint16_t> upright = video_test::photoLike(kPanoramaWidth, kPanoramaHeight, 4);
  for (int x = 0; x < kPanoramaWidth * 300; ++x) upright[x] = 0xFFFF;  // white sky over the scene
  std::string png = dir.path() + "/in.png", error;
  ASSERT_TRUE(graphics::writePng(png, graphics::imageFromPixels(upright.data(), 2048, 768, 2048, 16), error));
  ASSERT_EQ(testing_support::runTool("tga from-png " + png + " " + dir.path() + "/p.tga --panorama").code, 0);
  ASSERT_EQ(testing_support::runTool("hnm encode-pano " + png + " " + dir.path() + "/p_24.hnm --quality 90").code, 0);
  ASSERT_EQ(view(dir.path() + "/p.tga " + dir.path() + "/tga.png --pitch -0.3"), 0);
  ASSERT_EQ(view(dir.path() + "/p_24.hnm " + dir.path() + "/hnm.png --pitch -0.3"), 0);
  std::vector<uint16_t> tga = picture("tga.png"), hnm = picture("hnm.png");
  EXPECT_EQ(tga[0], 0xFFFF);  // looking up: the sky at the top of the view
  EXPECT_GT(video::pictureSnr(tga.data(), hnm.data(), tga.size()), 30.0);

  ASSERT_EQ(testing_support::runTool("hnm pano " + dir.path() + "/p_24.hnm " + dir.path() + "/back.png").code, 0);
  std::vector<uint16_t> back = picture("back.png");
  EXPECT_GT(video::pictureSnr(back.data(), upright.data(), upright.size()), 30.0);
}

TEST_F(ViewTool, MapsScreenPixelsLikeTheZones) {
  std::string rawPath = file("p.raw", std::vector<uint8_t>(2048 * 768 * 2));
  struct Case {
    const char* args;
    const char* printed;
  };
  for (Case c : {Case{"--point 0 240", "column 1834 row 383\n"}, Case{"--point 639 240", "column 213 row 383\n"},
                 Case{"--point 320 240 --yaw 3.14159265", "column 1024 row 383\n"}}) {
    ASSERT_EQ(view(rawPath + " --raw " + c.args), 0) << c.args;
    EXPECT_EQ(printed, c.printed) << c.args;
  }
  EXPECT_NE(view(rawPath + " --raw --point 640 0"), 0);
}

}  // namespace
