// A game of Senet on the headless backend: a small data tree made with the project's writers
// (the sprite sheet, the board picture, one remark's voice), the 13 remarks as dialogue blocks,
// a font in slot 9, an interface sprite sheet in the arena, and steps driven as the frame loop does.
#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "audio/apc_encoder.h"
#include "audio/sound_control.h"
#include "core/arena.h"
#include "core/globals.h"
#include "core/input.h"
#include "core/present.h"
#include "encyclopedia/font_fixture.h"
#include "graphics/graphics_reset.h"
#include "graphics/sprite_file.h"
#include "graphics/tga_file.h"
#include "platform/display_device.h"
#include "platform/headless/headless_backend.h"
#include "platform/paths.h"
#include "platform/sound_device.h"
#include "saves/options.h"
#include "scene/scene_state.h"
#include "script/dialogue.h"
#include "senet/game_state.h"
#include "senet/remarks.h"
#include "senet/rules.h"
#include "senet/senet.h"
#include "support/capture.h"

namespace senet_test {

// Pixel values of the test sprites and picture.
constexpr uint16_t kBoardPixel = 0x0842;
constexpr uint16_t kPlayerPixel = 0x0F00, kComputerPixel = 0x00F0, kNoMovePixel = 0x000F;
constexpr uint16_t kTakePixel = 0x0909, kArrowPixel = 0x1313;
constexpr int kPawnSize = 20, kComputerPawnHeight = 22;
constexpr int kStickWidth = 10, kStickHeight = 40;

inline graphics::SpriteFrame solid(int width, int height, uint16_t pixel) {
  graphics::SpriteFrame f;
  f.width = width;
  f.height = height;
  f.pixels.assign(size_t(width) * height, pixel);
  f.header = true;  // a "NEXT" header (no offset) ends the table for the 15-bit conversion
  return f;
}

inline std::string bytesOf(const std::vector<uint8_t>& v) {
  return std::string(v.begin(), v.end());
}

// Frames 0 to 7 the sticks, 8 and 9 the pawns, 10 the no-move pointer.
inline std::vector<uint8_t> senetSheet() {
  std::vector<graphics::SpriteFrame> frames;
  for (int f = 0; f < 8; ++f) frames.push_back(solid(kStickWidth, kStickHeight, uint16_t(0x100 + f)));
  frames.push_back(solid(kPawnSize, kPawnSize, kPlayerPixel));
  frames.push_back(solid(kPawnSize, kComputerPawnHeight, kComputerPixel));
  frames.push_back(solid(16, 16, kNoMovePixel));
  return graphics::writeSpriteFile(frames, false);
}

// Remark n's block says "Remarque n".
inline std::string remarkBlocks() {
  std::string text;
  for (int n = 0; n < 13; ++n)
    text += std::string(senet::kRemarkNames[n]) + ":\n<Remarque " + std::to_string(n) + ">\nend\n";
  return text;
}

class SenetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(core::allocateArena());
    core::resetCoreGlobals();
    core::resetInputState();
    graphics::resetGraphics();
    scene::resetSceneState();
    script::resetDialogue();
    saves::resetOptions();
    audio::resetAudio();
    senet::resetSenet();
    useInput("");
    font.emplace(senet::kRemarkFont);
    std::vector<uint16_t> picture(640 * 480, kBoardPixel);
    game.write("SPRITE/senet.TGA", bytesOf(graphics::writeTga(picture.data(), 640, 480)));
    game.write("SPRITE/Senet.SPR", bytesOf(senetSheet()));
    std::vector<int16_t> voice(2000, 300);
    game.write("music/mpa4510.apc", bytesOf(audio::apcEncode(voice.data(), voice.size(), 22050, false)));
    platform::PathRoots roots;
    roots.gameDir = game.path();
    platform::setPathRoots(roots);
    remarks = remarkBlocks();
    script::setDialogueText(remarks.c_str());
    placeInterfaceSprites();
    levelTop = core::arenaTop;
  }
  void TearDown() override {
    closeDevices();
    font.reset();
    capture.reset();
    headless.reset();
    platform::installBackend({});
    platform::setPathRoots({});
    senet::resetSenet();
    scene::resetSceneState();
  }

  // A fresh headless backend (its clock back at 0) with the input script, the display and the
  // sound opened on it and the trace recorded.
  void useInput(const std::string& script, int depth = 16) {
    closeDevices();
    capture.reset();
    headless::Options options;
    options.depth = depth;
    std::string error;
    ASSERT_TRUE(headless::parseInputScript(script, options.script, error)) << error;
    headless.emplace(options);
    platform::installBackend(headless->all());
    capture.emplace();
    platform::displayDevice = &display;
    display.attachWindow();
    ASSERT_EQ(display.openFullScreen(0, 640, 480, 16, 1, &core::pixelDepth), 0);
    core::chooseColours();
    platform::soundDevice = &device;
    ASSERT_EQ(device.openSound(), 1);
    audio::soundAvailable = 1;
  }
  void closeDevices() {
    audio::resetAudio();
    if (platform::soundDevice) device.closeSound();
    platform::soundDevice = nullptr;
    if (platform::displayDevice) display.closeDisplay();
    platform::displayDevice = nullptr;
  }

  // The interface sheet at arenaTop as a level start leaves it: frame 9 (a click acts here) and
  // frame 13 (the arrow) stand out.
  void placeInterfaceSprites() {
    std::vector<graphics::SpriteFrame> frames;
    for (int f = 0; f < 14; ++f) frames.push_back(solid(1, 1, 1));
    frames[9] = solid(24, 24, kTakePixel);
    frames[13] = solid(8, 11, kArrowPixel);
    std::vector<uint8_t> sheet = graphics::writeSpriteFile(frames, false);
    scene::interfaceSprite = core::arenaAllocate(sheet.size(), "interfac");
    std::copy(sheet.begin(), sheet.end(), scene::interfaceSprite);
  }

  // One frame: input polled, one Senet step, the frame presented.
  void step() {
    core::pollInput();
    senet::senetStep();
    core::presentFrame(core::workScreen);
  }
  void startGame() {
    scene::senetActive = 1;
    step();
  }
  // A press at (x, y) for one step, then released.
  void click(int x, int y) {
    core::setPointer(y, x);
    core::mouseButtons = 1;
    step();
    core::mouseButtons = 0;
    core::pollInput();
  }
  void clickSquare(int s) { click(senet::kSquarePositions[s].x + 25, senet::kSquarePositions[s].y + 17); }
  void clickSticks() { click(165, 360); }

  uint16_t at(int y, int x) const { return core::workScreen[y * 640 + x]; }
  // The Senet lines of the trace, in order.
  std::vector<std::string> senetLines() const {
    std::vector<std::string> out;
    for (const std::string& line : capture->lines)
      if (line.rfind("senet ", 0) == 0) out.push_back(line);
    return out;
  }
  // Whether the side can move; the random seed is left as it was.
  static bool canMove(int side, int t) {
    uint32_t seed = senet::randomSeed;
    bool can = senet::bestMove(side, t) >= 0;
    senet::randomSeed = seed;
    return can;
  }
  // The board from a list of (square, side); every other square empty.
  static void setBoard(std::initializer_list<std::pair<int, int>> pawns) {
    std::fill(std::begin(senet::board), std::end(senet::board), 0);
    for (auto [square, side] : pawns) senet::board[square] = uint8_t(side);
  }

  std::optional<headless::HeadlessBackend> headless;
  testing_support::TempDir game;
  std::optional<testing_support::Capture> capture;
  std::optional<font_fixture::Font> font;
  platform::SoundDevice device;
  platform::DisplayDevice display;
  std::string remarks;
  uint8_t* levelTop = nullptr;
};

}  // namespace senet_test
