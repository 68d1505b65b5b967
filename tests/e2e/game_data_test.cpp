// docs/game-data.md stays true: its walk, block by block, run in an empty folder with pictures
// standing for the author's own, makes a game that check and zorvat-headless accept.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "graphics/png_file.h"
#include "support/capture.h"
#include "support/process.h"

namespace {

using testing_support::readFileText;

// The shell blocks of the walk section, in their order.
std::string walkScript() {
  // Without the heading, `at` is npos, the loop never runs and the script is empty. The scan goes
  // on to the document's end, not to the next heading.
  std::string doc = readFileText(ZORVAT_SOURCE_DIR "/docs/game-data.md"), script;
  size_t at = doc.find("## A walk");
  while ((at = doc.find("```sh\n", at)) != std::string::npos) {
    size_t end = doc.find("```\n", at + 6);
    script += doc.substr(at + 6, end - at - 6);
    // Resumes after the closing fence (three backquotes and a newline), so that it can't be taken
    // for part of a later block.
    at = end + 4;
  }
  return script;
}

// A failed ASSERT_TRUE here returns from this helper only; the calling test still goes on.
void picture(const std::string& path, int width, int height) {
  std::vector<uint16_t> pixels(size_t(width) * height);
  // RGB 565: red grows with the column, green with the row, blue stays 0. At 640x480, column 320
  // and row 240 give red 15 and green 31, so 0x7BE0.
  for (size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = uint16_t((i % width * 31 / width) << 11 | (i / width * 63 / height) << 5);
  std::string error;
  ASSERT_TRUE(
      graphics::writePng(path, graphics::imageFromPixels(pixels.data(), width, height, width, 16), error))
      << error;
}

TEST(GameDataGuide, TheWalkMakesAGameThatLoads) {
  if (!std::ifstream("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"))
    GTEST_SKIP() << "no DejaVu font here";
  std::string script = walkScript();
  ASSERT_NE(script.find("zorvat-tool check game"), std::string::npos) << script;
  testing_support::TempDir dir;
  picture(dir.path() + "/night.png", 640, 480);
  picture(dir.path() + "/title.png", 640, 480);
  picture(dir.path() + "/pano.png", 2048, 768);
  // With `set -e` the first failing command ends the script with its code; otherwise the last
  // command alone would decide it.
  std::string file = dir.write("walk.sh", "set -e\n" + script);
  // The build folder comes first in PATH, so bare program names find the built ones before
  // installed ones.
  auto run =
      testing_support::runCommand("cd " + dir.path() + " && PATH=" ZORVAT_BUILD_DIR ":$PATH bash " + file);
  ASSERT_EQ(run.code, 0) << run.output();
  EXPECT_NE(run.out.find("0 error(s)"), std::string::npos) << run.out;
  for (const char* made : {"game/WARP/LIEU01_24.hnm", "game/SPRITE/level1/NUIT.TGA", "game/SPRITE/font11.crf",
                           "lieu01-view.png", "font-sample.png", "run/frame_00300.png"})
    EXPECT_TRUE(std::filesystem::exists(dir.path() + "/" + made)) << made;
  EXPECT_NE(readFileText(dir.path() + "/run/trace.txt").find("300 frames done"), std::string::npos);
}

}  // namespace
