// The arena, the colours, presenting, the Ctrl+C ending and the data disc scan.
#include <algorithm>
#include <cstring>

#include "core/data_disc.h"
#include "core/present.h"
#include "core/startup.h"
#include "game_fixture.h"
#include "platform/display_device.h"
#include "scene/scene_tick.h"
#include "script/reset.h"
#include "support/game_tree.h"

namespace {

using core_test::Game;
using testing_support::ProcessExit;
using testing_support::TempDir;

TEST(Arena, ScreensAtTheirOffsetsAndFourByteSteps) {
  Game game;
  ASSERT_TRUE(core::allocateArena());
  uint8_t* base = core::workArena;
  EXPECT_EQ(reinterpret_cast<uint8_t*>(core::workScreen) - base, 1024);
  EXPECT_EQ(reinterpret_cast<uint8_t*>(core::fromScreen) - base, 615424);
  EXPECT_EQ(reinterpret_cast<uint8_t*>(core::toScreen) - base, 1229824);
  // Each screen is 640 * 480 pixels of 2 bytes, 614400 bytes: 1024 + 614400 = 615424, and two more
  // screens lead to 1844224, where the free space starts.
  EXPECT_EQ(core::arenaTop - base, 1844224);
  size_t expected = 1844224;
  // The steps are 16, 4, 4, 0, 4100 and 4. The request for 0 bytes moves nothing, so the one after
  // it gets the same address.
  for (size_t size : {13u, 1u, 4u, 0u, 4099u, 2u}) {
    uint8_t* at = core::arenaAllocate(size, "x");
    EXPECT_EQ(static_cast<size_t>(at - base), expected);
    expected += (size + 3) / 4 * 4;
    EXPECT_EQ(static_cast<size_t>(core::arenaTop - base) % 4, 0u);
  }
  core::freeArena();
}

TEST(Arena, OverflowEndsInFatalErrorInsteadOfWritingPast) {
  Game game;
  ASSERT_TRUE(core::allocateArena());
  size_t left = core::arenaFree();
  // One byte more than is free. The fatal error arrives as an exception here, so the test can go
  // on and look at the message box, which must name what the space was for.
  EXPECT_THROW(core::arenaAdvance(left + 1, "sprites"), ProcessExit);
  ASSERT_EQ(game.capture.boxes.size(), 1u);
  EXPECT_NE(game.capture.boxes[0].text.find("sprites"), std::string::npos);

  // The place's panorama file kept at the end of the block is not free space.
  core::arenaKeptTail = 4096;
  EXPECT_EQ(core::arenaFree(), left - 4096);
  // One byte over the reduced limit: left - 4096 are free and left - 4095 are asked for. This
  // relies on the refused request above having left the arena's top where it was.
  EXPECT_THROW(core::arenaAdvance(left - 4095, "sprites"), ProcessExit);
  core::freeArena();
  EXPECT_EQ(core::arenaKeptTail, 0u);
}

// Amber is the same colour at both depths. 0x71C0 is red 28, green 14, blue 0 with five bits each;
// 0xE380 is red 28, green 28, blue 0, since green has six bits there and its number doubles.
TEST(Colours, FollowThePixelDepth) {
  struct Case {
    int depth;
    uint16_t white, amber;
  } cases[] = {{15, 0x7FFF, 0x71C0}, {16, 0xFFFF, 0xE380}};
  for (auto& c : cases) {
    core::pixelDepth = c.depth;
    // A value that is neither white, so the check below shows that choosing the colours also sets
    // the text colour.
    core::textColour = 0x1234;
    core::chooseColours();
    EXPECT_EQ(core::colourWhite, c.white);
    EXPECT_EQ(core::colourAmber, c.amber);
    EXPECT_EQ(core::colourBlack, 0);
    EXPECT_EQ(core::textColour, c.white);
  }
  // No Game object lives in this test, so it puts back the globals it changed itself.
  core::resetCoreGlobals();
}

// A game whose frames run: devices open, the arena, and a game folder with the definitions that
// the scene's title needs.
struct OpenGame : Game {
  // The path roots are set before the devices are created and the display is open before the arena
  // is allocated. Opening the screen is given the address of the pixel depth.
  explicit OpenGame(int depth = 16) : Game("", depth) {
    tree.definitions();
    platform::PathRoots roots;
    roots.gameDir = tree.path();
    platform::setPathRoots(roots);
    core::createDevices();
    platform::displayDevice->attachWindow();
    platform::displayDevice->openFullScreen(0, 640, 480, 16, 1, &core::pixelDepth);
    EXPECT_TRUE(core::allocateArena());
  }
  // This body runs before the tree and the Game base are destroyed, so the arena, the scene and
  // the scripts are let go while the fixture below them still stands.
  ~OpenGame() {
    core::freeArena();
    scene::resetSceneEngine();
    script::resetScripting();
  }
  testing_support::GameTree tree;
};

TEST(Present, ClearedCopyFlagFlipsOnlyOnceThenCopiesAgain) {
  OpenGame game;
  // Fetched once and read after every present below, so the test sees the pixels that each copy
  // left there.
  uint16_t* back = game.backend.backSurface();
  std::fill(core::workScreen, core::workScreen + 640 * 480, 0x1111);
  core::presentFrame(core::workScreen);
  EXPECT_EQ(game.backend.frame(), 1);
  EXPECT_EQ(back[0], 0x1111);
  EXPECT_EQ(back[640 * 480 - 1], 0x1111);

  std::fill(core::workScreen, core::workScreen + 640 * 480, 0x2222);
  // With the flag at 0 the frame still counts, but the back surface keeps 0x1111 although the work
  // screen now holds 0x2222. The present sets the flag to 1 again, so skipping holds for one frame
  // only.
  core::copyOnPresent = 0;
  core::presentFrame(core::workScreen);
  EXPECT_EQ(game.backend.frame(), 2);
  EXPECT_EQ(back[0], 0x1111);
  EXPECT_EQ(core::copyOnPresent, 1);

  core::presentFrame(core::workScreen);
  EXPECT_EQ(back[640 * 480 - 1], 0x2222);
}

TEST(Present, FoldsTheReactivationBackToOne) {
  OpenGame game;
  // The lowest bit together with a high one; after one present only the lowest may remain.
  core::appActive = 0x8001;
  core::presentFrame(core::workScreen);
  EXPECT_EQ(core::appActive, 1u);
}

TEST(QuitKey, CtrlCEndsOnceWithCodeZero) {
  OpenGame game;
  // The virtual key codes of Ctrl and C, both held down. They stay down after the loop has ended,
  // which the second key test below depends on.
  core::keyDown[0x11] = core::keyDown[0x43] = 0xFFFFFFFF;
  try {
    core::frameLoop();
    FAIL() << "the loop went on";
  } catch (const ProcessExit& e) {
    EXPECT_EQ(e.code, 0);
  }
  // A nested loop testing the keys again while they are still held does nothing more.
  EXPECT_NO_THROW(core::checkQuitKey());
  EXPECT_EQ(std::count(game.capture.lines.begin(), game.capture.lines.end(), "ending"), 1);
  EXPECT_EQ(platform::displayDevice, nullptr);  // released
}

TEST(QuitKey, QuitRequestedEndsTheLoopAfterOneFrame) {
  OpenGame game;
  // Set before the loop starts, and still one frame is presented: the request is looked at after a
  // frame, not before the first.
  core::quitRequested = 1;
  core::frameLoop();
  EXPECT_EQ(game.backend.frame(), 1);
  EXPECT_EQ(graphics::randomState, 52013);  // one draw a frame
}

TEST(DataDrive, NamedDiscFoundAfterASkippedWritableDrive) {
  Game game;
  TempDir gameDir, hardDisc, disc;
  hardDisc.write("zorvat.exe", "x");
  disc.write("ZORVAT.EXE", "x");
  core::setupDataRoots({gameDir.path(), "", false});
  // Drives are numbered from A as 0, so 2 is C, 3 is D and 5 is F; with no disc the answer is 2.
  EXPECT_EQ(core::findDataDrive(), 2);  // no disc at all

  platform::PathRoots roots = platform::pathRoots();
  roots.drives['E'] = hardDisc.path();  // writable: the probe file is made, deleted, the drive skipped
  roots.drives['F'] = disc.path();
  platform::setPathRoots(roots);
  // Bit 5 stands for drive 5, F. Its folder is an ordinary writable one just like E's, so without
  // this bit it could not be told from a hard disc.
  core::namedDiscDrives = 1u << 5;  // F: was named with --disc
  EXPECT_EQ(core::findDataDrive(), 5);
  // Checks both spellings of the probe file, with the drive letter left in the name and without
  // it, so a leftover shows whichever way the path was mapped.
  EXPECT_FALSE(std::filesystem::exists(hardDisc.path() + "/e:Letter.cd"));
  EXPECT_FALSE(std::filesystem::exists(hardDisc.path() + "/Letter.cd"));
}

TEST(DataDrive, TheNamedDiscBecomesDAndTheGameFolderHoldsGame) {
  Game game;
  TempDir gameDir, disc;
  disc.write("zorvat.exe", "x");
  // Only the disc folder is named here; the test sets no drive root or mask bit itself, so finding
  // drive 3 below rests on this call alone.
  auto order = core::setupDataRoots({gameDir.path(), disc.path(), false});
  EXPECT_EQ(platform::pathRoots().drives.at('D'), disc.path());
  EXPECT_EQ(core::findDataDrive(), 3);
  EXPECT_EQ(order.back(), "saved games: " + gameDir.path() + "/GAME");
}

}  // namespace
