// A whole engine on the headless backend for the saves tests: display and sound open, a game
// folder made by the test (a definitions file with the menus' messages, the "acc_fr" backdrop, a
// music), a font in slot 2 and an interface sprite sheet whose frames 204 and 205 are the button
// backdrops, every state of the subsystem reset.
#pragma once
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "audio/sound_control.h"
#include "audio/wav_file.h"
#include "core/devices.h"
#include "core/game_fixture.h"
#include "core/present.h"
#include "graphics/font_file.h"
#include "graphics/fonts.h"
#include "graphics/sprite_file.h"
#include "graphics/tga_file.h"
#include "panorama/camera.h"
#include "panorama/stopwatch.h"
#include "platform/display_device.h"
#include "platform/sound_device.h"
#include "saves/menu_drawing.h"
#include "saves/menus.h"
#include "saves/reset.h"
#include "scene/scene_state.h"
#include "script/definitions.h"
#include "support/process.h"

namespace saves_test {

constexpr uint16_t kButton = 0x0841, kButtonHovered = 0x1082;  // frames 204 and 205
constexpr uint16_t kArrowWhite = 0xFFFF;

inline std::string bytesOf(const std::vector<uint8_t>& v) {
  return std::string(v.begin(), v.end());
}

// Messages 0 to 56 read "M0" to "M56"; three objects, two variables and FlagVisite.
inline std::string definitionsText() {
  std::string text =
      "objet MAIN 0 \"main\"\nobjet CLE 0 \"cle\"\nobjet LAMPE 0 \"lampe\"\n"
      "variable FlagVisite 0\nvariable Alpha 0\nvariable Beta 0\n";
  for (int i = 0; i <= 56; ++i) text += "message MSG" + std::to_string(i) + " M" + std::to_string(i) + "\n";
  return text;
}

inline std::vector<uint8_t> interfaceSheet() {
  std::vector<graphics::SpriteFrame> frames(206);
  for (auto& f : frames) {
    f.width = f.height = 1;
    f.pixels = {0x0001};
  }
  for (int i : {204, 205}) {
    frames[i].width = 8;
    frames[i].height = 4;
    frames[i].pixels.assign(32, i == 204 ? kButton : kButtonHovered);
  }
  return graphics::writeSpriteFile(frames, true);
}

// Font 2: every printable glyph an 8 x 8 pattern of its own drawn from the given row down, 10
// pixels apart.
constexpr int kGlyphRows = 8;
inline std::vector<uint8_t> fontBytes() {
  std::vector<graphics::FontGlyph> glyphs;
  for (int c = 32; c <= 126; ++c) {
    graphics::FontGlyph g;
    g.rows = g.columns = c == ' ' ? 0 : kGlyphRows;
    g.advance = c == ' ' ? 3 : 9;
    for (int i = 0; i < g.rows * g.columns; ++i)
      g.mask.push_back(uint8_t((uint32_t(c) * 2654435761u) >> (i % 31) & 1));
    glyphs.push_back(g);
  }
  return graphics::writeCharacterFont(glyphs, 2);  // rows drawn from y + 2 - 2
}

inline std::string musicFile() {
  audio::WavSound sound;
  sound.samples.assign(4000, 1000);
  return bytesOf(audio::wavBytes(sound));
}

class SavesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::createDevices();
    platform::displayDevice->attachWindow();
    platform::displayDevice->openFullScreen(0, 640, 480, 16, 1, &core::pixelDepth);
    ASSERT_EQ(platform::soundDevice->openSound(), 1);
    audio::resetAudio();
    audio::soundAvailable = 1;
    audio::allocateMusicBuffer();
    ASSERT_TRUE(core::allocateArena());
    std::fill(core::workScreen, core::workScreen + 640 * 480, 0);
    font = fontBytes();
    graphics::installCharacterFont(font.data(), font.size(), saves::kMenuFont);
    core::chooseColours();
    scene::resetSceneState();
    script::resetDefinitions();
    panorama::resetStopwatches();
    panorama::resetCamera();
    saves::resetSaves();

    std::vector<uint16_t> backdrop(640 * 480);
    for (size_t i = 0; i < backdrop.size(); ++i) backdrop[i] = uint16_t(0x0C63 + (i / 640) % 7);
    dir.write("SPRITE/acc_fr.TGA", bytesOf(graphics::writeTga(backdrop.data(), 640, 480)));
    dir.write("music/m1.wav", musicFile());
    platform::PathRoots roots;
    roots.gameDir = dir.path();
    platform::setPathRoots(roots);

    definitions = definitionsText();
    script::loadDefinitionsText(definitions.data(), uint32_t(definitions.size()));
    std::vector<uint8_t> sheet = interfaceSheet();
    std::copy(sheet.begin(), sheet.end(), core::arenaTop);
    scene::interfaceSprite = core::arenaTop;
  }
  void TearDown() override {
    saves::resetSaves();
    scene::resetSceneState();
    script::resetDefinitions();
    audio::resetAudio();
    panorama::resetStopwatches();
    graphics::resetFonts();
  }

  // One frame of the menus, then its presentation.
  void step() {
    saves::menuStep();
    core::presentFrame(core::workScreen);
  }
  void pointAt(int x, int y) {
    core::pointerX = x;
    core::pointerY = y;
  }
  // A left click at (x, y) during one frame.
  void clickAt(int x, int y) {
    pointAt(x, y);
    core::clickedButtons = 1;
    step();
    core::clickedButtons = 0;
  }
  // A key held for one frame, then released for one.
  void typeKey(int code) {
    core::keyDown[code] = 0xFFFFFFFF;
    step();
    core::keyDown[code] = 0;
    step();
  }
  // Whether a pixel of the colour lies in the box of workScreen.
  static bool anyPixel(int y, int x, int height, int width, uint16_t colour) {
    for (int r = y; r < y + height && r < 480; ++r)
      for (int c = x; c < x + width && c < 640; ++c)
        if (core::workScreen[r * 640 + c] == colour) return true;
    return false;
  }
  // Whether workScreen shows the text as a label at (y, x): the box compared with the label drawn
  // over the backdrop.
  static bool showsLabel(int y, int x, const char* text, uint16_t colour) {
    std::vector<uint16_t> shown(core::workScreen, core::workScreen + 640 * 480);
    saves::copyScreen(core::workScreen, core::fromScreen);
    saves::drawLabel(y, x, text, colour);
    bool same = true;
    int width = graphics::textWidth(text, saves::kMenuFont) + 4;
    for (int r = y; r < y + kGlyphRows; ++r)
      for (int c = x; c < x + width; ++c) same = same && shown[r * 640 + c] == core::workScreen[r * 640 + c];
    std::copy(shown.begin(), shown.end(), core::workScreen);
    return same;
  }
  std::string gamePath(const std::string& name) const { return dir.path() + "/GAME/" + name; }
  std::string gameFile(const std::string& name) const {
    return testing_support::readFileText(gamePath(name));
  }
  bool traced(const std::string& line) const {
    auto& lines = game.capture.lines;
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  core_test::Game game;
  testing_support::TempDir dir;
  std::vector<uint8_t> font;
  std::string definitions;
};

}  // namespace saves_test
