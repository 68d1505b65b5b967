// Reading the level's files from the game folder: both script folders, the empty script, and the
// definitions text kept terminated below the dialogue file.
#include "core/arena.h"
#include "core/globals.h"
#include "fixture.h"
#include "graphics/sprite_file.h"
#include "platform/paths.h"
#include "script/dialogue.h"

using namespace script;
using script_test::ScriptTest;

namespace {

// Each test gets a temporary game folder, set as the root for path lookups, and an arena allocated
// before anything is loaded. The destructor resets the roots and puts the arena top back where it
// was, so what one test loads takes no arena space from the next.
class LevelFilesTest : public ScriptTest {
 protected:
  LevelFilesTest() {
    EXPECT_TRUE(core::allocateArena());
    savedTop = core::arenaTop;
    platform::PathRoots roots;
    roots.gameDir = game.path();
    platform::setPathRoots(roots);
  }
  ~LevelFilesTest() override {
    platform::setPathRoots({});
    core::arenaTop = savedTop;
  }
  testing_support::TempDir game;
  uint8_t* savedTop = nullptr;
};

// LIEU01 exists in both folders and must give x=1 from the language folder, not 99. LIEU02 is only
// in the level folder and gives 2. LIEU03 is in neither, so x stays 0.
TEST_F(LevelFilesTest, ScriptsComeFromTheLanguageFolderThenTheLevelFolder) {
  game.write("ref/FR/Zorvat.def", "variable Level 2\nvariable TIMER 0\nvariable passwarp 0\nvariable x 0\n");
  game.write("ref/FR/LIEU01.def", "warpinit\nlet x=1\nendinit\nendwarp\n");
  game.write("SPRITE/Level2/LIEU01.def", "warpinit\nlet x=99\nendinit\nendwarp\n");
  game.write("SPRITE/Level2/LIEU02.def", "warpinit\nlet x=2\nendinit\nendwarp\n");
  script::loadDefinitions();
  struct Case {
    const char* place;
    uint32_t x;
  } cases[] = {{"LIEU01", 1}, {"LIEU02", 2}, {"LIEU03", 0}};
  for (const Case& c : cases) {
    // Without this reset LIEU03 would still show the 2 left by LIEU02.
    variables[variableIndex("x")].value = 0;
    loadLocationScript(c.place);
    EXPECT_EQ(var("x"), c.x) << c.place;
  }
  // LIEU03 was loaded last, so the buffer holds the built-in empty script, and no sprite file was
  // written for the place.
  EXPECT_STREQ(scriptBuffer, "warpinit\r\nendinit\r\nendwarp\r\n");
  EXPECT_EQ(placeSpriteBank, nullptr);
}

TEST_F(LevelFilesTest, ThePlaceSpritesComeInTheDisplaysPixels) {
  game.write("ref/FR/Zorvat.def", "variable Level 2\nvariable TIMER 0\nvariable passwarp 0\n");
  graphics::SpriteFrame frame;
  frame.header = true;
  frame.width = 2, frame.height = 1;
  frame.pixels = {0xF81F, 0x07E0};  // run-length: magenta, green
  std::vector<uint8_t> file = graphics::writeSpriteFile({frame}, true);
  game.write("SPRITE/level2/LIEU01.SPR", std::string(file.begin(), file.end()));
  script::loadDefinitions();
  for (int depth : {16, 15}) {
    core::pixelDepth = depth;
    loadLocationScript("LIEU01");
    ASSERT_EQ(placeSpriteBankSize, file.size());
    graphics::SpriteFrame loaded;
    ASSERT_TRUE(graphics::decodeFrame(placeSpriteBank, placeSpriteBankSize, 0, true, loaded));
    // At 15 bits green drops its lowest bit and red moves down one: 0xF81F becomes 0x7C1F and
    // 0x07E0 becomes 0x03E0.
    std::vector<uint16_t> want = depth == 16 ? frame.pixels : std::vector<uint16_t>{0x7C1F, 0x03E0};
    EXPECT_EQ(loaded.pixels, want) << depth;
  }
  // The depth is a global that outlives the test.
  core::pixelDepth = 16;
}

TEST_F(LevelFilesTest, DefinitionsTextStaysTerminatedBelowTheDialogueFile) {
  // The text is 35 bytes, so one leading space makes it 36. At a multiple of four, rounding up to
  // four bytes adds no spare byte after "fin", so the terminator needs room of its own.
  std::string definitions = "variable Level 1\nmessage MSGFIN fin";
  while (definitions.size() % 4) definitions.insert(0, " ");
  game.write("ref/FR/Zorvat.def", definitions);
  game.write("ref/FR/Level.txt", "DPT01:\n<Bonjour.>\nend\n");
  script::loadDefinitions();
  loadDialogueFile();
  EXPECT_STREQ(messageText("MSGFIN"), "fin");
  EXPECT_EQ(dialogueStep("DPT01"), 1);
  EXPECT_STREQ(dialogueLine, "Bonjour.");
}

}  // namespace
