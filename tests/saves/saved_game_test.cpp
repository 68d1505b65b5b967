// Saved games at the function level: file names and layout, the round trip, the files a load
// refuses, and that no failure or crash during a save loses the saved game or the list.
#include "saves/saved_game.h"

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <random>
#include <set>
#include <thread>

#include "saves/menu_drawing.h"
#include "saves/slot_actions.h"
#include "saves/slot_list.h"
#include "saves_fixture.h"

namespace {

using saves_test::SavesTest;

// Checks that a saved game comes back as it was, that unfit files are refused, and that a save
// which fails or is killed costs neither the old game nor the slot list. saveGame and loadGame are
// tested on the game file alone, saveIntoSlot on the game file and the list together. Tests set
// the global game state, save it, then compare the file's bytes or stateNow(), the bytes a save
// would hold at that moment. The last two tests fork, so that the save runs in a child that can
// lose its rights or be killed.
uint32_t word(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  std::memcpy(&v, bytes.data() + at, 4);
  return v;
}

// Names starting with a dot are skipped, which drops "." and "..". A folder that cannot be opened
// gives an empty set, and a set makes the order of readdir irrelevant.
std::set<std::string> folderEntries(const std::string& path) {
  std::set<std::string> names;
  if (DIR* d = ::opendir(path.c_str())) {
    while (dirent* e = ::readdir(d))
      if (e->d_name[0] != '.') names.insert(e->d_name);
    ::closedir(d);
  }
  return names;
}

class SavedGames : public SavesTest {
 protected:
  // A game in the place "LIEU2" come from "LIEU1", with values and inventory of its own.
  void playSomeGame() {
    std::strcpy(scene::targetPlace, "LIEU3");
    std::strcpy(scene::currentPlace, "LIEU2");
    std::strcpy(scene::previousPlace, "LIEU1");
    audio::currentMusicName = "m1";
    panorama::yaw = 2.5f;
    panorama::pitch = -0.25f;
    // The stopwatch counts in hundredths of a second.
    panorama::stopwatchSet(3, 10'000);  // the hourglass at 100 seconds
    script::objects[0].value = 2;       // the lamp in the hand
    script::objects[1].value = 7;
    script::variables[1].value = 41;
    script::inventory[0] = 1;
    script::inventory[56] = 2;
  }
  std::string stateNow() { return saves_test::bytesOf(saves::savedGameBytes(saves::captureGame())); }
};

TEST_F(SavedGames, SlotFilesAndTheirLayout) {
  playSomeGame();
  std::string reason;
  for (int slot : {1, 99, 100}) ASSERT_TRUE(saves::saveGame(slot, reason)) << reason;
  // Slots run from 1 to 100 and slot n is file n - 1. The folder check below also proves that
  // these refused numbers made no file.
  for (int slot : {0, 101, saves::kCancelChoice}) EXPECT_FALSE(saves::saveGame(slot, reason)) << slot;
  EXPECT_EQ(folderEntries(dir.path() + "/GAME"),
            (std::set<std::string>{"GAME0.SAV", "GAME98.SAV", "GAME99.SAV"}));

  // The layout: three places of 64 bytes, the music name of 32 at 192, the camera from 224, the
  // hourglass at 232, the object count at 236 and the objects from 240. With three objects the
  // variable count falls at 252, the variables at 256 and the 57 inventory slots at 268, which
  // ends the file at 496.
  std::string file = gameFile("GAME0.SAV");
  ASSERT_EQ(file.size(), 240u + 4 * 3 + 4 + 4 * 3 + 228);  // 3 objects, 3 variables
  EXPECT_EQ(saves::savedGameSize(3, 3), file.size());
  EXPECT_STREQ(file.data() + 0, "LIEU3");
  EXPECT_STREQ(file.data() + 64, "LIEU2");
  EXPECT_STREQ(file.data() + 128, "LIEU1");
  EXPECT_STREQ(file.data() + 192, "m1");
  float yaw;
  std::memcpy(&yaw, file.data() + 224, 4);
  EXPECT_EQ(yaw, 2.5f);
  EXPECT_GE(word(file, 232), 10'000u);
  // The hourglass runs on between setting and saving, so up to a tenth of a second is allowed.
  EXPECT_LT(word(file, 232), 10'010u);
  EXPECT_EQ(word(file, 236), 3u);
  EXPECT_EQ(word(file, 240), 2u);  // object 0, the hand
  EXPECT_EQ(word(file, 244), 7u);
  EXPECT_EQ(word(file, 252), 3u);
  EXPECT_EQ(word(file, 256 + 4), 41u);  // variables in table order: ALPHA, BETA, FLAGVISITE
  EXPECT_EQ(word(file, 268), 1u);       // inventory slot 0
  EXPECT_EQ(word(file, 268 + 4 * 56), 2u);
}

TEST_F(SavedGames, LoadPutsTheGameBackButNotTheCamera) {
  playSomeGame();
  std::string reason, music;
  ASSERT_TRUE(saves::saveGame(1, reason)) << reason;
  std::string saved = stateNow();

  // Reading the definitions again puts the objects, variables and inventory back to their starting
  // values, so what is found after the load must come from the file.
  script::loadDefinitionsText(definitions.data(), uint32_t(definitions.size()));  // a new game
  std::strcpy(scene::targetPlace, "NUIT");
  std::strcpy(scene::previousPlace, "");
  audio::currentMusicName.clear();
  panorama::yaw = 1.0f;
  panorama::stopwatchStart(3);

  ASSERT_TRUE(saves::loadGame(1, music, reason)) << reason;
  // The saved current place becomes the target, so that the game enters it again; the saved
  // target, "LIEU3", is not used.
  EXPECT_STREQ(scene::targetPlace, "LIEU2");  // the place the game was in
  EXPECT_STREQ(scene::previousPlace, "LIEU1");
  // The music name is handed to the caller through this argument.
  EXPECT_EQ(music, "m1");
  // Still the value set before the load, not the 2.5 in the file.
  EXPECT_EQ(panorama::yaw, 1.0f);
  uint32_t hourglass = panorama::stopwatchElapsed(3);
  EXPECT_GE(hourglass, 10'000u);
  EXPECT_LT(hourglass, 10'010u);
  EXPECT_EQ(script::objects[0].value, 2u);
  EXPECT_EQ(script::variables[1].value, 41u);
  EXPECT_EQ(script::inventory[56], 2u);
  core::presentFrame(core::workScreen);
  core::presentFrame(core::workScreen);
  EXPECT_GT(panorama::stopwatchElapsed(3), hourglass);  // and it counts on
  // Everything but the places and the hourglass is as saved.
  std::string now = stateNow();
  // Byte 236 is where the object count starts, so this compares the counts, objects, variables and
  // inventory and passes over the places, music name, camera and hourglass before them.
  EXPECT_EQ(now.substr(236), saved.substr(236));
}

TEST_F(SavedGames, RefusedFilesChangeNothing) {
  playSomeGame();
  std::string reason, music;
  ASSERT_TRUE(saves::saveGame(1, reason));
  const std::string good = gameFile("GAME0.SAV");
  // Four objects end at 256, where the variable count now reads 2: 240 + 16 + 4 + 8 + 228 is again
  // 496. The size check cannot catch this file, only the comparison of the counts.
  std::string otherCounts = good;
  otherCounts[236] = 4;  // four objects and two variables: the same size, another definitions file
  otherCounts[240 + 16] = 2;
  std::string badHand = good, badInventory = good;
  // 0xE7 is 231 in the low byte of object 0, the hand.
  badHand[240] = char(0xE7);
  // The low byte of inventory slot 2. With three objects, 3 is the first number that is refused.
  badInventory[268 + 8] = 3;
  struct Case {
    const char* what;
    std::optional<std::string> file;  // none: no file
    const char* reason;
  } cases[] = {
      {"missing", std::nullopt, "missing"},
      {"empty", std::string(), "too short: 0 bytes"},
      {"300 bytes", good.substr(0, 300), "damaged: 300 bytes instead of 496"},
      {"4 bytes short", good.substr(0, good.size() - 4), "damaged: 492 bytes instead of 496"},
      {"other counts", otherCounts,
       "made for another definitions file (4 objects and 2 variables, here 3 and 3)"},
      {"hand", badHand, "the hand holds 231, not an object"},
      {"inventory", badInventory, "inventory slot 2 holds 3, not an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the file of the case before, which the "missing" case depends on.
    std::remove(gamePath("GAME0.SAV").c_str());
    if (c.file) dir.write("GAME/GAME0.SAV", *c.file);
    std::string before = stateNow();
    EXPECT_FALSE(saves::loadGame(1, music, reason));
    EXPECT_EQ(reason, c.reason);
    // Bytes 232 to 235 are left out of both comparisons because the hourglass keeps counting
    // between the two snapshots.
    EXPECT_EQ(stateNow().substr(0, 232), before.substr(0, 232));
    EXPECT_EQ(stateNow().substr(236), before.substr(236));
  }
}

TEST_F(SavedGames, OverlongNamesAreCutInsideTheirFields) {
  std::string reason, music;
  ASSERT_TRUE(saves::saveGame(1, reason));
  std::string file = gameFile("GAME0.SAV");
  // Fills the three places to their last byte with no terminator; the load must cut them to 63
  // characters, and the music name to 31, to leave room for one.
  std::fill(file.begin(), file.begin() + 192, 'A');
  std::fill(file.begin() + 192, file.begin() + 224, 'B');
  dir.write("GAME/GAME0.SAV", file);
  ASSERT_TRUE(saves::loadGame(1, music, reason)) << reason;
  EXPECT_EQ(std::string(scene::targetPlace), std::string(63, 'A'));
  EXPECT_EQ(std::string(scene::previousPlace), std::string(63, 'A'));
  EXPECT_EQ(music, std::string(31, 'B'));
}

TEST_F(SavedGames, TheGameFolderIsMadeAndTheGameWrittenBeforeTheList) {
  std::strcpy(saves::typedName, "Partie");
  scene::menuScreen = 102;
  ASSERT_TRUE(saves::saveIntoSlot(3));
  EXPECT_TRUE(traced("save 3 ok"));
  EXPECT_EQ(scene::menuScreen, 0);
  EXPECT_EQ(gameFile("GAME2.SAV").size(), saves::savedGameSize(3, 3));
  std::string list = gameFile("save_lst.txt");
  ASSERT_EQ(list.size(), 2000u);
  // The list has 100 names of 20 bytes, so slot 3 starts at 40.
  EXPECT_STREQ(list.data() + 40, "Partie");

  // A saved game that cannot be written leaves the list as it was.
  std::filesystem::create_directory(gamePath("GAME4.SAV"));
  // The folder just made has the name of slot 5's file, so the game cannot be written there.
  std::strcpy(saves::typedName, "Autre");
  scene::menuScreen = 102;
  EXPECT_FALSE(saves::saveIntoSlot(5));
  EXPECT_TRUE(traced("save 5 failed"));
  EXPECT_EQ(scene::menuScreen, 102);
  EXPECT_FALSE(saves::menuNotice.empty());
  EXPECT_EQ(gameFile("save_lst.txt"), list);
  // The name in memory must stay empty too, or the menu would list a game that does not exist.
  EXPECT_EQ(saves::saveSlotNames[4][0], 0);
  EXPECT_EQ(folderEntries(dir.path() + "/GAME"),
            (std::set<std::string>{"GAME2.SAV", "GAME4.SAV", "save_lst.txt"}));
}

TEST_F(SavedGames, ASaveIntoAReadOnlyFolderLeavesEverythingAsItWas) {
  std::strcpy(saves::typedName, "Ancienne");
  ASSERT_TRUE(saves::saveIntoSlot(1));
  const std::string oldGame = gameFile("GAME0.SAV"), oldList = gameFile("save_lst.txt");
  ::chmod(dir.path().c_str(), 0755);
  ::chmod((dir.path() + "/GAME").c_str(), 0555);
  // The child gives up its rights for good, which the parent must not do, as it still has to
  // restore the folder. What the child changes in memory does not reach the parent either.
  pid_t pid = ::fork();
  if (pid == 0) {
    // Root writes anywhere: the save runs as an ordinary user.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(77);
    playSomeGame();
    std::strcpy(saves::typedName, "Nouvelle");
    scene::menuScreen = 102;
    // The result travels in the exit code: 0 for a failure that was reported, 1 for a save that
    // went through, 2 for a silent failure, and 77 when the rights could not be dropped. _exit
    // ends the child without running the fixture's destructors.
    bool saved = saves::saveIntoSlot(1);
    bool said = traced("save 1 failed") && scene::menuScreen == 102 && !saves::menuNotice.empty();
    ::_exit(saved ? 1 : said ? 0 : 2);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::chmod((dir.path() + "/GAME").c_str(), 0755);
  // The folder is made writable again before the first assertion that could leave the test.
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "cannot run the save as an ordinary user";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: it saved; 2: the failure was not said";
  EXPECT_EQ(gameFile("GAME0.SAV"), oldGame);
  EXPECT_EQ(gameFile("save_lst.txt"), oldList);
  EXPECT_EQ(folderEntries(dir.path() + "/GAME"), (std::set<std::string>{"GAME0.SAV", "save_lst.txt"}));
}

// The game that step n writes: every value n (object numbers n modulo 3), in the place "P<n>",
// named "N<n>".
void playStep(uint32_t n) {
  // Object 0 and the inventory hold object numbers, which fitsDefinitions checks, so they get n
  // modulo 3: step 1,000,001 stores 2 there and 1,000,001 in the other values.
  for (int i = 0; i < script::objectCount; ++i) script::objects[i].value = i == 0 ? n % 3 : n;
  for (int i = 0; i < script::variableCount; ++i) script::variables[i].value = n;
  for (uint32_t& slot : script::inventory) slot = n % 3;
  std::snprintf(scene::currentPlace, sizeof scene::currentPlace, "P%u", n);
  std::snprintf(saves::typedName, sizeof saves::typedName, "N%u", n);
}

// The step whose game the file holds whole, or none for a file that is not one step's game.
std::optional<uint32_t> wholeStep(const std::string& file) {
  saves::SavedGame g;
  std::string reason;
  if (!saves::parseSavedGame(reinterpret_cast<const uint8_t*>(file.data()), file.size(), g, reason) ||
      !saves::fitsDefinitions(g, reason) || g.places[1][0] != 'P')
    return std::nullopt;
  // The place name tells which step to expect, and every value must then agree with it. A file
  // with the place "P1000002" and a variable of 1,000,001 mixes two steps and gives none.
  uint32_t n = uint32_t(std::strtoul(g.places[1] + 1, nullptr, 10));
  bool same = g.objects[0] == n % 3;
  for (size_t i = 1; i < g.objects.size(); ++i) same = same && g.objects[i] == n;
  for (uint32_t v : g.variables) same = same && v == n;
  for (uint32_t v : g.inventory) same = same && v == n % 3;
  return same ? std::optional<uint32_t>(n) : std::nullopt;
}

TEST_F(SavedGames, AProcessKilledDuringASaveLeavesTheOldOrTheNewGameWhole) {
  const char* setting = std::getenv("ZORVAT_KILL_TRIALS");
  const int trials = setting ? std::atoi(setting) : 200;
  // Step numbers are trial * 1,000,000 + i with i below 100,000, so dividing by this gives back
  // the trial: 3,000,042 belongs to trial 3. The default 200 trials stay well within 32 bits.
  constexpr uint32_t kPerTrial = 1'000'000;
  // How long a save takes here, to spread the kills over a few of them.
  auto start = std::chrono::steady_clock::now();
  for (uint32_t n = 0; n < 5; ++n) {
    playStep(n);
    ASSERT_TRUE(saves::saveIntoSlot(1));
  }
  auto save = (std::chrono::steady_clock::now() - start) / 5;
  // A fixed seed, though the range of the delays still depends on the save time just measured.
  std::mt19937 random(17);
  std::uniform_int_distribution<int64_t> delay(
      0, std::chrono::duration_cast<std::chrono::microseconds>(3 * save).count());

  // The last step saved by the timing loop above.
  uint32_t before = 4;
  int newer = 0;
  for (int t = 1; t <= trials; ++t) {
    // The child writes one byte here once it runs, so the delay is not spent on starting the
    // process. The parent closes its writing end, so that a child dying early ends the read
    // instead of blocking it.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t pid = ::fork();
    if (pid == 0) {
      ::close(ready[0]);
      char go = 1;
      if (::write(ready[1], &go, 1) != 1) ::_exit(1);
      // Far more saves than fit in the delay, so that the kill finds the child still saving.
      for (uint32_t i = 1; i < 100'000; ++i) {
        playStep(uint32_t(t) * kPerTrial + i);
        saves::saveIntoSlot(1);
      }
      ::_exit(0);
    }
    ::close(ready[1]);
    char go;
    ASSERT_EQ(::read(ready[0], &go, 1), 1);
    ::close(ready[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);

    // The child has been waited for, so nothing is writing to the file any more.
    std::optional<uint32_t> now = wholeStep(gameFile("GAME0.SAV"));
    ASSERT_TRUE(now) << "trial " << t << ": a torn saved game";
    // Either no save of this trial was completed and the earlier game is still there, or the game
    // is one of this trial's own.
    ASSERT_TRUE(*now == before || *now / kPerTrial == uint32_t(t)) << "trial " << t << ": " << *now;
    ASSERT_EQ(gameFile("save_lst.txt").size(), 2000u) << "trial " << t;
    // Counts the trials in which at least one save got through. If that never happened, the old
    // game would survive each time and the test would prove nothing about replacing it.
    newer += *now != before;
    before = *now;
  }
  EXPECT_GT(newer, 0) << "no kill came after a whole save";
  // The next save clears what the killed ones left.
  ASSERT_TRUE(saves::saveIntoSlot(1));
  // A killed save may leave a partly written file behind, so the folder is compared only after one
  // more save has run to its end.
  EXPECT_EQ(folderEntries(dir.path() + "/GAME"), (std::set<std::string>{"GAME0.SAV", "save_lst.txt"}));
}

}  // namespace
