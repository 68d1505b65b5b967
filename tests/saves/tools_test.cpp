// zorvat-tool save and config on files the engine wrote, wrong files included, and the info
// probes for the saved game, the slot list and the configuration file.
#include "saves/options.h"
#include "saves/slot_actions.h"
#include "saves/slot_list.h"
#include "saves_fixture.h"

namespace {

using saves_test::SavesTest;
using testing_support::runTool;

// Has the engine write a saved game with its slot list, and the tool a configuration, then runs
// the command-line tool on them and checks its exit code and parts of its output. Runs go in table
// order, which matters for the configuration: a set creates the file that later commands read. The
// expected codes are 0 for success, 1 for a missing or wrong file and 2 for wrong arguments.
struct ToolRun {
  std::string args;
  int code;
  std::vector<std::string> says;  // each somewhere in the output
};

class SaveTools : public SavesTest {
 protected:
  void expectRuns(const std::vector<ToolRun>& runs) {
    for (const ToolRun& r : runs) {
      SCOPED_TRACE(r.args);
      auto result = runTool(r.args);
      EXPECT_EQ(result.code, r.code) << result.output();
      for (auto& text : r.says) EXPECT_NE(result.output().find(text), std::string::npos) << result.output();
    }
  }
};

TEST_F(SaveTools, SavedGamesShownWithTheGamesNames) {
  dir.write("ref/FR/Zorvat.def", definitions);
  std::strcpy(scene::currentPlace, "LIEU2");
  // Object 0 holds the number of the object in hand; 2 is LAMPE, counting the objet lines from 0.
  script::objects[0].value = 2;
  script::inventory[3] = 1;
  script::variables[1].value = 41;
  // In hundredths of a second: 12345 is 123.45 s, which the tool prints as 123.4.
  panorama::stopwatchSet(3, 12'345);
  std::strcpy(saves::typedName, "Partie");
  ASSERT_TRUE(saves::saveIntoSlot(4));
  testing_support::TempDir other;
  // Fewer objects and variables than the saved game has, so the names are dropped and the hand is
  // a bare number.
  other.write("ref/FR/Zorvat.def", "objet MAIN 0 \"main\"\nvariable X 0\n");
  const std::string sav = gamePath("GAME3.SAV"), data = " --data " + dir.path();
  expectRuns({
      {"save info " + sav + data, 0, {"place: LIEU2", "hourglass: 123.4", "hand: 2 LAMPE", "slot 3: 1 CLE"}},
      {"save dump " + sav + data, 0, {"object 1 CLE = 0", "variable 1 BETA = 41"}},
      {"save info " + sav, 0, {"hand: 2\n"}},
      {"save info " + sav + " --data " + other.path(), 0, {"made for another definitions file", "hand: 2\n"}},
      {"save list " + dir.path(), 0, {"slot 4: \"Partie\", GAME3.SAV 496 bytes", "1 of 100 slots named"}},
      {"save info " + gamePath("save_lst.txt"), 1, {"not a saved game"}},
      {"save info " + sav + " --data " + dir.path() + "/none", 1, {"no definitions file"}},
      {"save info", 2, {"usage"}},
      {"info " + sav, 0, {"saved game, 496 bytes"}},
      {"info " + gamePath("save_lst.txt"), 0, {"slot list", "slot 4: \"Partie\""}},
  });
}

TEST_F(SaveTools, TheConfigurationShownAndChanged) {
  const std::string cfg = gamePath("ZORVAT.CFG");
  expectRuns({
      {"config show " + dir.path(), 1, {"no configuration file"}},
      {"config set " + dir.path() + " speed=2 music=off help=3", 0, {"speed: 2 (triple)", "music: 1 (off)"}},
      {"config set " + dir.path() + " speed=5", 2, {"speed takes 0 to 4"}},
      {"config set " + dir.path() + " volume=1", 2, {"not one of"}},
      {"info " + cfg, 0, {"configuration file", "help: 3"}},
  });
  // Five 32-bit little-endian numbers: speed 2, subtitles 0, music 1 (off), help 3 and a last 0.
  // The explicit length is needed because the string holds zero bytes. Speed is still 2, so the
  // refused speed=5 changed nothing.
  EXPECT_EQ(gameFile("ZORVAT.CFG"), std::string("\2\0\0\0\0\0\0\0\1\0\0\0\3\0\0\0\0\0\0\0", 20));
  saves::readConfiguration();  // the game reads what the tool wrote
  EXPECT_TRUE(traced("config read 2 0 1 3"));

  // Out-of-range values already in a file are shown with the value they are read as, whereas set
  // refuses them.
  dir.write("GAME/ZORVAT.CFG", std::string("\7\0\0\0\3\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 20));
  dir.write("notes.txt", "not a configuration");
  expectRuns({
      {"config show " + cfg, 0, {"speed: 7, read as 2 (triple)", "subtitles: 3, read as 1"}},
      {"config set " + dir.path() + "/notes.txt speed=1", 1, {"not a configuration file"}},
  });
  EXPECT_EQ(testing_support::readFileText(dir.path() + "/notes.txt"), "not a configuration");
}

}  // namespace
