// The real programs end to end: zorvat-headless runs from an input script (trace, captures, exit
// code, the same output on every run) and zorvat starts and ends on SDL's dummy drivers.
#include "graphics/png_file.h"
#include "support/capture.h"
#include "support/game_tree.h"
#include "support/process.h"

namespace {

using testing_support::GameTree;
using testing_support::TempDir;

using testing_support::CommandResult;
using testing_support::runCommand;

std::string slurp(const std::string& path) { return testing_support::readFileText(path); }

std::string headless(const GameTree& game, const std::string& input, const std::string& out,
                     const std::string& more) {
  return std::string(ZORVAT_BUILD_DIR) + "/zorvat-headless --data " + game.path() + " --input " + input + " --out " +
         out + " " + more;
}

TEST(Headless, SameInputSameTraceAndCaptures) {
  GameTree game;
  game.basics();
  TempDir work;
  std::string input = work.write("input.txt",
                                 "0 move 100 50\n"
                                 "9 click left\n"
                                 "4 move -700 9\n"
                                 "6 key SPACE\n"
                                 "8 move 40 400\n");
  std::string outA = work.path() + "/a", outB = work.path() + "/b";
  CommandResult a = runCommand(headless(game, input, outA, "--frames 10 --capture 2,4,6-7,10"));
  CommandResult b = runCommand(headless(game, input, outB, "--frames 10 --capture 2,4,6-7,10"));
  ASSERT_EQ(a.code, 0) << a.output();
  ASSERT_EQ(b.code, 0) << b.output();
  std::string trace = slurp(outA + "/trace.txt");
  EXPECT_EQ(trace, slurp(outB + "/trace.txt"));
  for (const char* f : {"/frame_00002.png", "/frame_00004.png", "/frame_00006.png", "/frame_00007.png", "/frame_00010.png"}) {
    std::string png = slurp(outA + f);
    EXPECT_FALSE(png.empty()) << f;
    EXPECT_EQ(png, slurp(outB + f)) << f;
  }
  EXPECT_FALSE(std::filesystem::exists(outA + "/frame_00003.png"));
  EXPECT_NE(trace.find("0 startup window\n0 startup devices\n0 startup display depth 16\n0 startup sound\n"
                       "0 startup data drive none\n"),
            std::string::npos)
      << trace;
  EXPECT_NE(trace.find("10 frames done\n10 exit 0\n"), std::string::npos) << trace;

  // The title menu's arrow started in the middle and moved (100, 50): its tip at (420, 290) on
  // frame 4 (the menu draws into the work screen, which the title shows at its next frame); then
  // pulled left to the edge after frame 4, so that the menu draws it at column 0 in the tick of
  // frame 6 and frame 7 shows it.
  graphics::RgbaImage image;
  std::string error;
  ASSERT_TRUE(graphics::readPng(outA + "/frame_00004.png", image, error)) << error;
  auto pixel = [&](int x, int y) {
    const uint8_t* p = &image.pixels[(y * 640 + x) * 4];
    return graphics::rgbToPixel(p[0], p[1], p[2], 16);
  };
  EXPECT_EQ(pixel(420, 290), 0xFFFF);
  EXPECT_NE(pixel(419, 290), 0xFFFF);
  ASSERT_TRUE(graphics::readPng(outA + "/frame_00007.png", image, error)) << error;
  EXPECT_EQ(pixel(0, 299), 0xFFFF);
}

TEST(Headless, CtrlCRunsTheEndingAndExitsZeroAtAnyDepth) {
  GameTree game;
  game.definitions();
  TempDir work;
  std::string input = work.write("input.txt", "2 keydown CTRL\n2 keydown C\n");
  CommandResult r = runCommand(headless(game, input, work.path(), "--frames 50 --depth 15"));
  EXPECT_EQ(r.code, 0) << r.output();
  std::string trace = slurp(work.path() + "/trace.txt");
  EXPECT_NE(trace.find("startup display depth 15\n"), std::string::npos) << trace;
  EXPECT_NE(trace.find(" ending\n"), std::string::npos) << trace;
  EXPECT_EQ(trace.find("frames done"), std::string::npos) << trace;
}

TEST(Headless, ABadScriptOrOptionIsRefused) {
  GameTree game;
  TempDir work;
  std::string input = work.write("input.txt", "1 move 3\n");
  CommandResult bad = runCommand(headless(game, input, work.path(), "--frames 5"));
  EXPECT_EQ(bad.code, 2);
  EXPECT_NE(bad.output().find("line 1: move DX DY"), std::string::npos) << bad.output();
  CommandResult noFrames = runCommand(headless(game, input, work.path(), ""));
  EXPECT_EQ(noFrames.code, 2);
}

TEST(Zorvat, StartsAndEndsOnTheDummyDrivers) {
  GameTree game;
  game.basics();
  CommandResult r = runCommand("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ZORVAT_QUIT_AFTER_FRAMES=20 " +
              std::string(ZORVAT_BUILD_DIR) + "/zorvat --windowed --verbose --data " + game.path());
  EXPECT_EQ(r.code, 0) << r.output();
  EXPECT_NE(r.output().find("startup frame loop"), std::string::npos) << r.output();
  EXPECT_NE(r.output().find("20 quit asked after 20 frames"), std::string::npos) << r.output();
  EXPECT_NE(r.output().find("exit 0"), std::string::npos) << r.output();
}

}  // namespace
