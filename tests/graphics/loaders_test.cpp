// Whole-file loaders: lookup order, packed files, sizes, TGA pictures and sprite files.
#include "graphics/loaders.h"

#include <cstring>

#include "graphics/packed_file.h"
#include "graphics/fonts.h"
#include "graphics/pixel_bytes.h"
#include "graphics/tga_file.h"
#include "graphics_fixture.h"

namespace {

using graphics_test::bytesOf;

// Writes small files into two temporary folders, the game folder and the one mapped to drive E,
// then loads them by name through the graphics loaders. The results are judged by the returned
// byte count, the bytes in the destination and, for refusals, the message box that expectFatal
// captures. Tests set core::dataDrive or core::pixelDepth themselves before the load that depends
// on them. The picture tests also rely on room for the 18 header bytes in front of the destination
// pointer.
class Loaders : public graphics_test::GraphicsTest {};

TEST_F(Loaders, DataFileLooksOnTheDiscFirstAndLocalFileOnlyHere) {
  // The two copies differ in length as well as content, so the returned count alone (5 or 6)
  // already tells which folder was read.
  game.write("ref/FR/a.txt", "local");
  game.write("ref/FR/b.txt", "local b");
  disc.write("ref/FR/a.txt", "disc!!");
  std::string buf(16, '-');
  auto* dest = reinterpret_cast<uint8_t*>(buf.data());
  std::strcpy(core::dataDrive, "E:");
  EXPECT_EQ(graphics::loadDataFile("ref\\FR\\a.txt", dest, 16), 6u);
  EXPECT_EQ(buf.substr(0, 6), "disc!!");
  // b.txt exists only in the game folder, so these 7 bytes show the fallback when the disc has no
  // such file.
  EXPECT_EQ(graphics::loadDataFile("ref\\FR\\b.txt", dest, 16), 7u);
  EXPECT_EQ(buf.substr(0, 7), "local b");
  EXPECT_EQ(graphics::loadLocalFile("ref\\FR\\a.txt", dest, 16), 5u);
  EXPECT_EQ(buf.substr(0, 5), "local");
  game.write("SPRITE/level2/obj.SPA", "here");
  disc.write("SPRITE/level2/obj.SPA", "disc");
  game.write("SPRITE/interfac.SPR", "here");
  disc.write("SPRITE/interfac.SPR", "disc");
  // The sprite loaders put the SPRITE folder in front of the name. loadDataSprites takes the
  // extension and prefers the disc, while loadSprites adds .SPR itself and reads the game folder.
  EXPECT_EQ(graphics::loadDataSprites("level2\\obj", dest, 16, ".SPA"), 4u);
  EXPECT_EQ(buf.substr(0, 4), "disc");
  EXPECT_EQ(graphics::loadSprites("interfac", dest, 16), 4u);
  EXPECT_EQ(buf.substr(0, 4), "here");
  // With an empty drive string the disc copy is no longer found, so the same name now gives the 5
  // bytes of the game folder.
  core::dataDrive[0] = 0;
  EXPECT_EQ(graphics::loadDataFile("ref\\FR\\a.txt", dest, 16), 5u);
}

TEST_F(Loaders, MissingFileGivesZeroAndLeavesTheDestination) {
  uint8_t dest[4] = {1, 2, 3, 4};
  EXPECT_EQ(graphics::loadDataFile("nothing.txt", dest, 4), 0u);
  EXPECT_EQ(graphics::loadSprites("none", dest, 4), 0u);
  EXPECT_EQ(graphics::loadLocalTgaPicture("none", reinterpret_cast<uint16_t*>(core::toScreen), 100, true), 0u);
  EXPECT_EQ(dest[0] + dest[3], 5);
}

TEST_F(Loaders, PackedFilesAreUnpackedTransparently) {
  std::vector<uint8_t> text(3000);
  // The text repeats every 7 bytes, which gives the packer earlier output to refer back to.
  for (size_t i = 0; i < text.size(); ++i) text[i] = uint8_t("zorvat "[i % 7]);
  game.write("SPRITE/level1/fond.spr", bytesOf(graphics::packBytes(text.data(), text.size())));
  std::vector<uint8_t> dest(3000);
  // Capacity and result both count unpacked bytes; the destination is exactly full at 3000.
  EXPECT_EQ(graphics::loadDataSprites("level1\\fond", dest.data(), dest.size(), ".SPR"), 3000u);
  EXPECT_EQ(dest, text);
}

TEST_F(Loaders, RefusesFilesThatDoNotFitOrDoNotUnpack) {
  game.write("big.txt", std::string(17, 'x'));
  std::vector<uint8_t> three = {1, 2, 3};
  // The capacity check for a packed file goes by its unpacked length: 3 bytes against a capacity
  // of 2.
  game.write("packed.bin", bytesOf(graphics::packBytes(three.data(), 3)));
  // The explicit length is needed because the literal contains zero bytes, at which a plain string
  // constructor would stop.
  game.write("reversed.bin", std::string("5xPC\0\0\0\0\0\0\0\2\0\0\0\0ab", 18));
  // After the literal "ab" the stream asks for a copy from 4 bytes back, with only 2 written. The
  // literal is split so that the hex escape does not swallow the letters "ab".
  game.write("damaged.bin", std::string("CPx5\0\0\0\0\0\0\0\4\0\0\0\x40" "ab\0\x41", 20));
  std::vector<uint8_t> dest(24, 0xEE);
  struct Case {
    const char* path;
    size_t capacity;
    const char* caption;
    std::string text;
  } cases[] = {
      {"big.txt", 16, "Erreur Chargement", "Fichier trop grand : big.txt"},
      {"packed.bin", 2, "Erreur DecompFile", "Fichier trop grand : packed.bin"},
      {"reversed.bin", 16, "Erreur DecompFile", "Fichier a decompresser Absent"},
      {"damaged.bin", 16, "Erreur DecompFile", "Fichier endommage : damaged.bin"},
  };
  for (auto& c : cases) {
    auto box = expectFatal([&] { graphics::loadLocalFile(c.path, dest.data(), c.capacity); });
    EXPECT_EQ(box.caption, c.caption) << c.path;
    EXPECT_EQ(box.text, c.text) << c.path;
    // A refused load may have written part of its output, but nothing at or beyond the capacity.
    for (size_t i = c.capacity; i < dest.size(); ++i) ASSERT_EQ(dest[i], 0xEE) << c.path;
  }
  // Called directly, unpackFile ends the program on a missing file, where the loaders return 0.
  auto box = expectFatal([&] { graphics::unpackFile("absent.bin", dest.data(), 16); });
  EXPECT_EQ(box.text, "Fichier Absent");
}

TEST_F(Loaders, FlatTgaTurnsTopRowFirstAndConvertsTo565) {
  // 640 x 2, RGB 555 rows given top first; the file holds them bottom first.
  std::vector<uint16_t> pixels(1280);
  // The mask keeps the values to 15 bits, as a 555 pixel has no use for the top one.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint16_t(i * 37 & 0x7FFF);
  game.write("SPRITE/fond.TGA", bytesOf(graphics::writeTga(pixels.data(), 640, 2)));
  for (int depth : {16, 15}) {
    core::pixelDepth = depth;
    uint16_t* dest = core::toScreen;
    // The count includes the 18 header bytes besides 1280 pixels of 2 bytes, although dest points
    // at the first pixel.
    EXPECT_EQ(graphics::loadTgaPicture("fond", dest, core::kScreenBytes, false), 18u + 2560u);
    EXPECT_EQ(graphics::pictureWidth, 640);
    EXPECT_EQ(graphics::pictureHeight, 2);
    for (size_t i = 0; i < pixels.size(); ++i)
      ASSERT_EQ(dest[i], depth == 16 ? graphics::rgb555To565(pixels[i]) : pixels[i]) << depth << " " << i;
  }
  // Green 31 becomes 62, since its new low bit stays 0; red and blue stay 31, which gives 0xFFDF
  // rather than 0xFFFF.
  EXPECT_EQ(graphics::rgb555To565(0x7FFF), 0xFFDF);
}

TEST_F(Loaders, PanoramaTgaStaysBottomRowFirstAndConvertsTo555) {
  std::vector<uint16_t> pixels(2048 * 768);
  // All 16 bits vary here, because panorama pixels are 565 in the file and only depth 15 converts
  // them.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint16_t(i * 2654435761u >> 7);
  game.write("SPRITE/level2/lieu.TGA", bytesOf(graphics::writeTga(pixels.data(), 2048, 768)));
  std::vector<uint16_t> buffer(9 + pixels.size());
  uint16_t* dest = buffer.data() + 9;  // 18 bytes in front for the header
  for (int depth : {16, 15}) {
    core::pixelDepth = depth;
    graphics::loadLocalTgaPicture("level2\\lieu", dest, pixels.size() * 2, false);
    for (int y : {0, 1, 767})
      for (int x : {0, 2047}) {
        // Buffer row 0 holds picture row 767 and buffer row 767 holds picture row 0.
        uint16_t p = pixels[size_t(767 - y) * 2048 + x];
        ASSERT_EQ(dest[size_t(y) * 2048 + x], depth == 16 ? p : graphics::rgb565To555(p));
      }
  }
}

TEST_F(Loaders, TgaThatIsNotSixteenBitIsCopiedUnchanged) {
  std::vector<uint8_t> file = graphics::writeTga(std::vector<uint16_t>(4, 0x1234).data(), 2, 2);
  // Byte 16 of a TGA header is the bits per pixel; the pixel data itself stays as it was.
  file[16] = 24;
  game.write("SPRITE/odd.TGA", bytesOf(file));
  // A marker value: the unconverted path must leave the picture size globals alone.
  graphics::pictureWidth = 7;
  std::vector<uint8_t> buffer(file.size());
  // The capacity of 8 covers the 4 pixels only. The header lands in the 18 bytes before the
  // pointer, so the buffer ends up equal to the whole file.
  EXPECT_EQ(graphics::loadTgaPicture("odd", reinterpret_cast<uint16_t*>(buffer.data() + 18), 8, true), file.size());
  EXPECT_EQ(buffer, file);
  EXPECT_EQ(graphics::pictureWidth, 7);
}

TEST_F(Loaders, SkippingPreambleDropsFiveHundredTwelveBytes) {
  game.write("SPRITE/font.spr", std::string(512, 'p') + "glyphs");
  game.write("SPRITE/short.spr", std::string(100, 'p'));
  uint8_t dest[8] = {};
  // The capacity applies to what follows the preamble, so a file of 518 bytes fits a destination
  // of 8.
  EXPECT_EQ(graphics::loadSkippingPreamble(".\\SPRITE\\font.spr", dest, 8), 6u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(dest), 6), "glyphs");
  EXPECT_EQ(graphics::loadSkippingPreamble(".\\SPRITE\\short.spr", dest, 8), 0u);
}

}  // namespace
