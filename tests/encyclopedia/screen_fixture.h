// A small game for the encyclopedia screens, the credits and the help, made with the project's
// writers: fonts, backgrounds, pictures, the interface sprites, the definitions' messages and the
// encyclopedia, credits and help files; and an engine on the headless backend that steps them.
#pragma once
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "core/arena.h"
#include "core/devices.h"
#include "core/game_fixture.h"
#include "core/present.h"
#include "core/startup.h"
#include "encyclopedia/browsing.h"
#include "encyclopedia/browsing_state.h"
#include "encyclopedia/documents.h"
#include "graphics/draw.h"
#include "graphics/fades.h"
#include "graphics/font_file.h"
#include "graphics/fonts.h"
#include "graphics/loaders.h"
#include "graphics/png_file.h"
#include "graphics/sprite_file.h"
#include "graphics/tga_file.h"
#include "panorama/place.h"
#include "panorama/stopwatch.h"
#include "panorama/view.h"
#include "platform/display_device.h"
#include "saves/options.h"
#include "scene/scene_state.h"
#include "script/definitions.h"
#include "script/reset.h"

namespace screen_fixture {

using Files = std::map<std::string, std::string>;  // relative path -> content

// Line heights of the eleven font slots (header bytes 14..15) and their letters' advances.
constexpr int kLineHeights[11] = {12, 13, 16, 20, 12, 12, 12, 14, 12, 12, 15};
constexpr int kAdvances[11] = {7, 7, 8, 9, 6, 6, 7, 7, 6, 7, 7};
constexpr int kBlankAdvance = 4;

// Every glyph 8 rows of a pattern drawn from its character, set on the baseline.
inline std::vector<uint8_t> fontBytes(int slot) {
  std::vector<graphics::FontGlyph> glyphs;
  for (int c = 32; c <= 255; ++c) {
    graphics::FontGlyph g;
    bool blank = c == ' ';
    g.rows = blank ? 0 : 8;
    g.columns = blank ? 0 : int16_t(kAdvances[slot] - 1);
    g.yOffset = -8;
    g.advance = int16_t((blank ? kBlankAdvance : kAdvances[slot]) - 1);
    uint32_t bits = uint32_t(c) * 2654435761u;
    for (int r = 0; r < g.rows; ++r)
      for (int x = 0; x < g.columns; ++x)
        g.mask.push_back(r == 0 || r == 7 || x == 0 || ((bits >> ((r * 5 + x) % 31)) & 1));
    glyphs.push_back(g);
  }
  return graphics::writeCharacterFont(glyphs, int16_t(kLineHeights[slot]));
}

inline uint16_t rgb555(int r, int g, int b) { return uint16_t((r >> 3) << 10 | (g >> 3) << 5 | (b >> 3)); }

// A flat picture: one colour, a lighter band every 40 rows and a darker column every 80.
inline std::string tgaFile(int width, int height, uint16_t colour) {
  std::vector<uint16_t> pixels(size_t(width) * height, colour);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (y % 40 < 2)
        pixels[size_t(y) * width + x] = uint16_t(colour | 0x4210);
      else if (x % 80 == 0)
        pixels[size_t(y) * width + x] = uint16_t((colour >> 1) & 0x3DEF);
  std::vector<uint8_t> bytes = graphics::writeTga(pixels.data(), width, height);
  return std::string(bytes.begin(), bytes.end());
}

struct FrameSpec {
  int frame, dy, dx, height, width;
  uint16_t colour;  // RGB 565
};
// Where the encyclopedia's frames land, by their own offsets.
constexpr FrameSpec kFrames[] = {
    {11, 0, 0, 16, 12, 0xFFE0},      {13, 0, 0, 14, 10, 0xFFFF},      {19, 0, 0, 20, 20, 0xF800},
    {206, 446, 570, 24, 24, 0xFD20}, {207, 446, 570, 24, 24, 0x8410}, {208, 446, 604, 24, 24, 0xFD20},
    {209, 446, 604, 24, 24, 0x8410}, {210, 6, 596, 20, 36, 0x07E0},
};

// The interface sheet: a raw sprite file of 211 frames, the encyclopedia's boxes with a frame
// drawn round them, the others empty.
inline std::string interfaceSheet() {
  std::vector<graphics::SpriteFrame> frames(211);
  for (auto& f : frames) f.header = true;
  for (const FrameSpec& s : kFrames) {
    graphics::SpriteFrame& f = frames[s.frame];
    f.width = s.width;
    f.height = s.height;
    f.dy = int16_t(s.dy);
    f.dx = int16_t(s.dx);
    for (int y = 0; y < s.height; ++y)
      for (int x = 0; x < s.width; ++x)
        f.pixels.push_back(y == 0 || x == 0 || y == s.height - 1 || x == s.width - 1 ? 0x0001 : s.colour);
  }
  std::vector<uint8_t> bytes = graphics::writeSpriteFile(frames, false);
  return std::string(bytes.begin(), bytes.end());
}

// Messages 0 to 53: the five categories are 27 to 31, the help's close button 53.
inline std::string definitions() {
  const std::map<int, std::string> named = {{27, "Les terres"}, {28, "Le temps"},  {29, "Les hommes"},
                                            {30, "Les rois"},   {31, "Les dieux"}, {53, "Fermer"}};
  std::string text;
  for (int i = 0; i < 54; ++i) {
    auto it = named.find(i);
    text += "message MSG" + std::to_string(i) + " " +
            (it == named.end() ? "m" + std::to_string(i) : it->second) + "\r\n";
  }
  return text;
}

inline const char* kTree =
    "0: 100 200 300 400 500\n"
    "100: 101 102 103\n"
    "101: 1011 1012\n"
    "200: 201 211 212\n"
    "211: 2110 2120\n"
    "2110: 2111 2112 2113\n"
    "2120: 2121 2122\n";

inline const char* kDocuments =
    "100. Les terres:\nLe pays.\n\n"
    "101. Le Nil:\n"
    "<PCDnil,Le fleuve en crue au mois de juin>\n"
    "@0 10 20 Delta\n@1 20 60 Memphis\n@2 30 100 Assouan\n@2 30 117 Nubie\n"
    "Le #Nil# coule du sud vers le nord et porte la crue qui fait le pays.\n"
    "Ses rives menent au #delta# et aux #oasis de l'ouest#.\n"
    "*/102//*\n*/103//*\n*/1012//*\n\n"
    "102. Le delta:\n<La mer est proche>\nLe delta s'ouvre en bras nombreux vers la mer.\n*/101//*\n\n"
    "103. Les oasis:\nLoin du fleuve, les oasis gardent l'eau. Un #chemin# les relie au "
    "#Nil#.\n*/1011//*\n*/101//*\n\n"
    "1011. Les sources:\nLa crue vient des pluies du sud.\n\n"
    "1012. Les cataractes:\nDes rochers barrent le fleuve.\n\n"
    "200. Le temps:\nLes saisons.\n\n"
    "201. Les saisons:\n<PCDsaison,Trois saisons>\nCrue, semailles, moisson.\n\n"
    "211. Les dieux du ciel:\nListe.\n\n"
    "212. Les rois du nord:\nListe.\n\n"
    "2110. Le ciel:\nx\n\n"
    "2120. La terre:\nx\n\n"
    "2111. Nout:\nDeesse du ciel$Ciel&Nuit&Elle avale le soleil le soir et le rend au matin.\n\n"
    "2112. Re:\nDieu du soleil$Soleil&Jour&Il traverse le ciel dans sa barque.\n\n"
    "2113. Chou:\nDieu de l'air\n\n"
    "2121. Menes:\nPremier roi$Il unit les deux terres et fonde #Memphis# au bord du fleuve.\n*/101//*\n\n"
    "2122. Djoser:\nRoi batisseur$Son tombeau est la premiere pyramide a degres.\n\n"
    "300. Les hommes:\nx\n\n400. Les rois:\nx\n\n500. Les dieux:\nx\n\n";

inline const char* kIndex =
    ";A\nAssouan//101\n;C\nCataractes//1012\nChou//2113\n;D\nDelta//102\nDjoser//2122\n"
    ";N\nNil//101\nNout//2111\n;O\nOasis//103\n;S\nSaisons//201\n";

// The data tree; files named in `replace` get that content instead ("" leaves the file out).
inline void writeDataTree(const testing_support::TempDir& dir, const Files& replace = {}) {
  std::map<std::string, std::string> files;
  for (int i = 0; i < 11; ++i) {
    std::vector<uint8_t> font = fontBytes(i);
    char name[32];
    std::snprintf(name, sizeof name, "SPRITE/font%02d.crf", i + 1);
    files[name] = std::string(font.begin(), font.end());
  }
  const struct {
    const char* name;
    uint16_t colour;
  } screens[] = {
      {"sommaire", rgb555(40, 60, 90)}, {"FicheTer", rgb555(90, 70, 40)}, {"FicheTem", rgb555(40, 80, 70)},
      {"FicheHom", rgb555(80, 40, 60)}, {"FichePha", rgb555(60, 60, 30)}, {"FicheDie", rgb555(30, 40, 80)},
      {"FichePer", rgb555(70, 70, 70)}, {"credit", rgb555(20, 20, 50)},   {"acc_fr", rgb555(50, 30, 30)}};
  for (auto& s : screens) files[std::string("SPRITE/") + s.name + ".TGA"] = tgaFile(640, 480, s.colour);
  files["SPRITE/basedoc/nil.TGA"] = tgaFile(200, 150, rgb555(200, 180, 90));
  files["SPRITE/basedoc/saison.TGA"] = tgaFile(120, 260, rgb555(90, 200, 120));
  files["SPRITE/interfac.SPR"] = interfaceSheet();
  files["ref/FR/Zorvat.def"] = definitions();
  files["ref/FR/EspArbo.txt"] = kTree;
  files["ref/FR/EspDoc.txt"] = kDocuments;
  files["ref/FR/EspIndex.txt"] = kIndex;
  files["ref/FR/credits.txt"] =
      "<<Zorvat>>\r\n<Programme>\r\nUn auteur\r\nUn autre\r\n//---\r\n<Images>\r\nUne "
      "artiste\r\n//---\r\nJamais vu\r\n";
  files["ref/FR/AIDE.TXT"] =
      "<Aide>\r\nCliquez sur une zone pour agir. Le bouton droit ouvre l'inventaire en bas de l'ecran, ou "
      "l'on "
      "choisit un objet pour le tenir.\r\n\r\n<Encyclopedie>\r\nLes documents se lisent depuis le titre.\r\n";
  for (auto& [name, content] : replace) files[name] = content;
  for (auto& [name, content] : files)
    if (!content.empty()) dir.write(name, content);
}

// The engine over the data tree: display, arena, fonts, interface sheet, messages, files.
class Screens {
 public:
  explicit Screens(const Files& replace = {}, headless::Options options = {})
      : backend_(options), installed_(backend_) {
    writeDataTree(dir_, replace);
    platform::PathRoots roots;
    roots.gameDir = dir_.path();
    platform::setPathRoots(roots);
    core::createDevices();
    platform::displayDevice->attachWindow();
    platform::displayDevice->openFullScreen(0, 640, 480, 16, 1, &core::pixelDepth);
    core::chooseColours();
    panorama::resetStopwatches();
    panorama::readCounterFrequency();
    graphics::resetFades();
    saves::resetOptions();
    scene::resetSceneState();
    script::resetScripting();
    encyclopedia::resetEncyclopedia();
    core::allocateArena();
    core::arenaTop = core::workArena + core::kFontAreaOffset;
    core::loadFonts();
    scene::interfaceSprite = core::arenaTop;
    core::arenaAdvance(graphics::loadDataSprites("interfac", core::arenaTop, core::arenaFree(), ".SPR"),
                       "interfac");
    scene::placeMemory = core::arenaTop;
    panorama::flatPicture = 1;
    definitions_ = definitions();
    script::loadDefinitionsText(definitions_.data(), uint32_t(definitions_.size()));
    std::fill(core::workScreen, core::workScreen + 640 * 480, 0);
    std::fill(core::fromScreen, core::fromScreen + 640 * 480, 0);
  }
  ~Screens() {
    encyclopedia::resetEncyclopedia();
    scene::resetSceneState();
    script::resetScripting();
    panorama::flatPicture = 0;
    graphics::resetFonts();
  }

  // One frame of the screen as the scene controller runs it: input (pointer at (y, x), a left
  // click, keys held for this frame), the view step, the encyclopedia's step, the present.
  void step(int y, int x, bool click = false, std::vector<int> keys = {}) {
    core::setPointer(y, x);
    core::pollInput();
    if (click) core::clickedButtons |= 1;
    for (int k : keys) core::keyDown[k] = 0xFFFFFFFF;
    panorama::updateView(0);
    encyclopedia::encyclopediaStep();
    for (int k : keys) core::keyDown[k] = 0;
    core::presentFrame(core::workScreen);
  }
  // A step away from every button and list.
  void idle() { step(470, 320); }

  const std::string& path() const { return dir_.path(); }
  int frame() const { return backend_.frame(); }
  std::vector<std::string>& trace() { return capture_.lines; }
  int32_t state() const { return scene::encyclopediaOpen; }

 private:
  testing_support::TempDir dir_;
  headless::HeadlessBackend backend_;
  core_test::Installed installed_;
  testing_support::Capture capture_;
  std::string definitions_;
};

inline std::string goldenPath(const std::string& name) {
  return std::string(ZORVAT_SOURCE_DIR) + "/tests/encyclopedia/golden/" + name + ".png";
}

// Compares the screen with the committed picture; ZORVAT_UPDATE_GOLDEN=1 writes it instead. On a
// difference the picture drawn is left in the build folder beside the test.
inline void expectGolden(const std::string& name, const uint16_t* screen) {
  graphics::RgbaImage image = graphics::imageFromPixels(screen, 640, 480, 640, core::pixelDepth);
  std::string error;
  const char* update = std::getenv("ZORVAT_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    ASSERT_TRUE(graphics::writePng(goldenPath(name), image, error)) << error;
    return;
  }
  graphics::RgbaImage expected;
  ASSERT_TRUE(graphics::readPng(goldenPath(name), expected, error))
      << error << " (ZORVAT_UPDATE_GOLDEN=1 makes it)";
  ASSERT_EQ(expected.width, 640);
  ASSERT_EQ(expected.height, 480);
  size_t differing = 0;
  for (size_t i = 0; i < image.pixels.size(); i += 4)
    differing += !std::equal(&image.pixels[i], &image.pixels[i] + 3, &expected.pixels[i]);
  if (differing) {
    std::string actual = std::string(ZORVAT_BUILD_DIR) + "/" + name + ".actual.png";
    graphics::writePng(actual, image, error);
    ADD_FAILURE() << name << ": " << differing << " pixels differ from " << goldenPath(name)
                  << "; drawn: " << actual;
  }
}

}  // namespace screen_fixture
