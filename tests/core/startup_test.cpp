// Start-up as a whole on the headless backend: the steps in their order and the fonts' layout.
#include "core/startup.h"

#include "core/data_disc.h"
#include "game_fixture.h"
#include "scene/scene_tick.h"
#include "script/reset.h"
#include "support/game_tree.h"

namespace {

using testing_support::ProcessExit;
using testing_support::TempDir;

TEST(Startup, StepsInOrderAndOddSizedFontsOnFourByteBoundaries) {
  TempDir gameDir, disc;
  disc.write("zorvat.exe", "x");
  // Mostly sizes that are not multiples of four, so that the padding shows; 64 is one already and
  // must gain none.
  const size_t sizes[11] = {17, 5, 3, 1, 64, 9, 30, 2, 11, 101, 7};
  size_t expected = core::kFontAreaOffset;
  for (int i = 0; i < 11; ++i) {
    char name[32];
    // The switch at i = 9 keeps the numbers two digits wide: FONT01 to FONT09, then FONT10 and
    // FONT11.
    std::snprintf(name, sizeof name, i < 9 ? "sprite/FONT0%d.CRF" : "sprite/FONT%d.CRF", i + 1);
    gameDir.write(name, std::string(sizes[i], '\x01'));
    // Rounds up to four bytes: 17 takes 20, 1 takes 4, 64 stays 64. The eleven fonts add 272 in
    // all.
    expected += (sizes[i] + 3) / 4 * 4;
  }
  gameDir.write("ref/FR/Zorvat.def", testing_support::GameTree::engineDefinitions());  // for the title
  headless::Options options;
  options.frameLimit = 1;
  headless::HeadlessBackend backend(options);
  // Declared after the backend, so its destructor uninstalls the backend before that is destroyed.
  core_test::Installed installed(backend);
  testing_support::Capture capture;
  core::setupDataRoots({gameDir.path(), disc.path(), false});
  EXPECT_THROW(core::runGame(), ProcessExit);
  // Level memory must start right behind the last padded font; this is read before freeArena
  // below.
  EXPECT_EQ(static_cast<size_t>(core::levelMemoryBase - core::workArena), expected);
  EXPECT_STREQ(core::dataDrive, "D:");
  std::vector<std::string> want = {"startup window", "startup devices", "startup display depth 16", "startup sound",
                                   "startup data drive D:", "startup fonts " + std::to_string(expected),
                                   "startup frame loop"};
  // Guards the iterator range below, which compares only the first lines; later trace lines are
  // free to differ.
  ASSERT_GE(capture.lines.size(), want.size());
  EXPECT_EQ(std::vector<std::string>(capture.lines.begin(), capture.lines.begin() + want.size()), want);
  EXPECT_EQ(core::pointerX, 320);  // the first poll took the virtual pointer's middle
  EXPECT_EQ(core::pointerY, 240);
  // The destructor of Installed covers devices, backend and path roots, but not these three.
  core::freeArena();
  scene::resetSceneEngine();
  script::resetScripting();
}

}  // namespace
