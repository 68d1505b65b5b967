// Place loading: HNM panoramas kept at the top of the arena, TGA pictures flat or panoramic, the
// previous place between pictures shown as places, the decoder run again, the draw state put back.
#include <gtest/gtest.h>

#include "graphics/draw.h"
#include "graphics/loaders.h"
#include "graphics/tga_file.h"
#include "panorama/view.h"
#include "panorama_fixture.h"
#include "video/hnm_writer.h"
#include "video/picture_decoder.h"

namespace {

using namespace panorama;

using graphics_test::bytesOf;

class Place : public panorama_test::PanoramaTest {
 protected:
  void SetUp() override {
    PanoramaTest::SetUp();
    // The bytes in front of the buffer, which the loaders borrow and must give back.
    for (size_t i = 0; i < 1024; ++i) scene::placeMemory[int(i) - 1024] = uint8_t(i * 7);
    front.assign(scene::placeMemory - 1024, scene::placeMemory);
  }
  void load(const char* name) {
    std::snprintf(scene::targetPlace, sizeof scene::targetPlace, "%s", name);
    loadWarp(name);
  }
  bool frontKept() const { return std::equal(front.begin(), front.end(), scene::placeMemory - 1024); }
  // A 2048 x 768 picture with some structure, first row first.
  static std::vector<uint16_t> scenery() {
    std::vector<uint16_t> p(2048 * 768);
    for (int r = 0; r < 768; ++r)
      for (int c = 0; c < 2048; ++c) p[r * 2048 + c] = uint16_t(((c / 64) << 11) | ((r / 16) << 5) | (c % 32));
    return p;
  }
  // Writes WARP\name_24.hnm on the data disc; gives the file and what the decoder makes of it.
  std::vector<uint8_t> writeHnm(const std::string& name, std::vector<uint16_t>& decoded) {
    std::vector<uint8_t> file = video::writePanoramaFile(scenery().data(), 60);
    disc.write("WARP/" + name + "_24.hnm", bytesOf(file));
    decoded.assign(2048 * 768, 0);
    video::initPictureDecoder(16);
    video::decodePanorama(file.data() + 76, file.size() - 76, decoded.data());
    return file;
  }
  std::vector<uint8_t> front;
};

TEST_F(Place, HnmPanoramaIsKeptAndDecodedIntoTheBuffer) {
  for (int depth : {16, 15}) {
    SCOPED_TRACE(depth);
    core::pixelDepth = depth;
    scene::placeIsPanorama = 0;
    std::vector<uint16_t> decoded;
    std::vector<uint8_t> file = writeHnm("temple", decoded);
    video::initPictureDecoder(depth);  // as start-up leaves it for the display
    if (depth == 15)
      for (uint16_t& p : decoded) p = uint16_t(((p >> 1) & 0x7FE0) | (p & 0x1F));
    load("temple");
    EXPECT_EQ(keptHnmSize, file.size());
    EXPECT_TRUE(std::equal(file.begin(), file.end(), core::workArena + core::kArenaSize - file.size()));
    EXPECT_TRUE(std::equal(decoded.begin(), decoded.end(), panoramaBuffer()));
    EXPECT_EQ(scene::placeIsPanorama, 1);
    EXPECT_EQ(scene::previousPlaceWasPanorama, 0);
    EXPECT_EQ(flatPicture, 0);
    EXPECT_EQ(graphics::pictureWidth, 2048);
    EXPECT_EQ(graphics::pictureHeight, 768);
    EXPECT_EQ(core::arenaTop, scene::placeMemory + kPanoramaBytes);
    EXPECT_TRUE(frontKept());
    std::vector<uint16_t> view(640 * 480);
    projectView(panoramaBuffer(), view.data());
    EXPECT_EQ(screen(core::workScreen), view);
  }
}

TEST_F(Place, RedecodeUndoesPastedSpritesOnlyForHnm) {
  std::vector<uint16_t> decoded;
  writeHnm("temple", decoded);
  load("temple");
  std::fill(panoramaBuffer() + 1000, panoramaBuffer() + 5000, 0x1234);  // as animspr would paste
  redecodePanorama();
  EXPECT_TRUE(std::equal(decoded.begin(), decoded.end(), panoramaBuffer()));

  std::vector<uint16_t> flat(640 * 480, 0x0421);
  game.write("SPRITE/level2/carte.TGA", bytesOf(graphics::writeTga(flat.data(), 640, 480)));
  load("carte");
  EXPECT_EQ(keptHnmSize, 0u);
  panoramaBuffer()[7] = 0x1234;
  redecodePanorama();
  EXPECT_EQ(panoramaBuffer()[7], 0x1234);
}

TEST_F(Place, FlatPictureIsCopiedAndCentresThePointer) {
  std::vector<uint16_t> flat(640 * 480);
  for (size_t i = 0; i < flat.size(); ++i) flat[i] = uint16_t(i * 37 & 0x7FFF);  // RGB 555, top row first
  game.write("SPRITE/level2/carte.TGA", bytesOf(graphics::writeTga(flat.data(), 640, 480)));
  core::virtualPointerX = 17;
  core::virtualPointerY = 400;
  load("carte");
  std::vector<uint16_t> want(flat.size());
  for (size_t i = 0; i < flat.size(); ++i) want[i] = uint16_t((flat[i] & 0x1F) | ((flat[i] & 0xFFE0) << 1));
  EXPECT_EQ(screen(core::workScreen), want);
  EXPECT_EQ(flatPicture, 1);
  EXPECT_EQ(scene::placeIsPanorama, 0);
  EXPECT_EQ(core::virtualPointerX, 320);  // the pointer follows at the next poll
  EXPECT_EQ(core::virtualPointerY, 240);
  EXPECT_EQ(core::arenaTop, scene::placeMemory + 615424);
  EXPECT_TRUE(frontKept());
  std::vector<uint16_t> view(640 * 480);
  renderView(view.data());
  EXPECT_EQ(view, want);
}

TEST_F(Place, PanoramaTgaIsProjected) {
  std::vector<uint16_t> pano = scenery();
  game.write("SPRITE/level3/cour.TGA", bytesOf(graphics::writeTga(pano.data(), 2048, 768)));
  setVariables(3, 0);
  load("cour");
  EXPECT_EQ(flatPicture, 0);
  EXPECT_EQ(scene::placeIsPanorama, 0);
  EXPECT_EQ(core::arenaTop, scene::placeMemory + kPanoramaBytes);
  // writeTga stores the rows given first last; the loader keeps the file's bottom row first.
  EXPECT_EQ(panoramaBuffer()[0], pano[767 * 2048]);
  std::vector<uint16_t> view(640 * 480);
  projectView(panoramaBuffer(), view.data());
  EXPECT_EQ(screen(core::workScreen), view);
}

TEST_F(Place, PicturesShownAsPlacesKeepThePreviousPlace) {
  struct Step {
    const char* load;
    const char* previous;
  };
  // No files: nothing is loaded, but the names move on.
  for (Step s : {Step{"salle", ""}, Step{"CODE1", "salle"}, Step{"ALLcle", "salle"}, Step{"CODE2", "salle"},
                 Step{"cour", "CODE2"}, Step{"ALLx", "cour"}}) {
    SCOPED_TRACE(s.load);
    load(s.load);
    EXPECT_STREQ(scene::currentPlace, s.load);
    EXPECT_STREQ(scene::previousPlace, s.previous);
  }
}

// A packed file would unpack past the end of the arena, and a file with no room above the
// panorama buffer would overwrite it: both end the game naming the file.
TEST_F(Place, PanoramaFilesThatCannotBeKeptAreRefused) {
  disc.write("WARP/temple_24.hnm", std::string("CPx5") + std::string(100, '\0'));
  testing_support::Box box = expectFatal([&] { load("temple"); });
  EXPECT_EQ(box.caption, "Erreur panorama compresse");
  EXPECT_EQ(box.text, "WARP\\temple_24.hnm");

  disc.write("WARP/cour_24.hnm", std::string(5000, '\0'));
  scene::placeMemory = core::workArena + core::kArenaSize - kPanoramaBytes - 4096;
  box = expectFatal([&] { load("cour"); });
  EXPECT_EQ(box.caption, "Erreur memoire");
  EXPECT_EQ(box.text, "Plus de place pour : WARP\\cour_24.hnm");
}

TEST_F(Place, RedrawPutsTheScreenDrawStateBack) {
  std::vector<uint16_t> decoded;
  writeHnm("temple", decoded);
  load("temple");
  graphics::rowWidth = 2048;
  graphics::setClip(0, 0, 768, 2047);
  graphics::setDrawMode(4);
  std::fill(core::workScreen, core::workScreen + 640 * 480, 0);
  redrawPlaceSprites(0);
  EXPECT_EQ(graphics::rowWidth, 640);
  EXPECT_EQ(graphics::clipBottom, 480);
  EXPECT_EQ(graphics::clipRight, 639);
  EXPECT_EQ(graphics::drawMode, 0);
  EXPECT_EQ(core::workScreen[240 * 640 + 320], 0);
  redrawPlaceSprites(1);
  std::vector<uint16_t> view(640 * 480);
  projectView(panoramaBuffer(), view.data());
  EXPECT_EQ(screen(core::workScreen), view);
}

}  // namespace
