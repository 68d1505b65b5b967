// Saves, menus and options end to end: a game saved from the in-game menu, quit, loaded from the
// title and from the in-game menu, in the same run and in the next; the options kept in the
// configuration file from one run to the next, and the music switched off and on.
#include <algorithm>
#include <deque>
#include <filesystem>
#include <sstream>

#include "support/menu_game.h"
#include "support/walk.h"

namespace {

using namespace testing_support;

constexpr uint16_t kWhite = 0xFFFF;

class SavesWalk : public ::testing::Test {
 protected:
  void SetUp() override { writeMenuGame(game_); }
  // Runs the walk two frames past its end in a folder of its own, capturing the frames listed.
  WalkRun walk(const Walk& w, const std::string& capture = "") {
    works_.emplace_back();
    WalkRun run = runWalk(game_.path(), w, w.frame() + 2, capture, works_.back());
    EXPECT_EQ(run.code, 0) << run.output;
    return run;
  }
  std::string gameFile(const std::string& name) const { return game_.path() + "/GAME/" + name; }
  // The saved game's hand, inventory, objects and variables as the toolkit prints them, but for
  // the two counters of time spent in the place.
  std::string savedValues(const std::string& name) const {
    CommandResult r = runTool("save dump " + gameFile(name) + " --data " + game_.path());
    EXPECT_EQ(r.code, 0) << r.output();
    std::string values;
    std::istringstream lines(r.out.substr(std::min(r.out.find("hand"), r.out.size())));
    for (std::string line; std::getline(lines, line);)
      if (line.find("PASSWARP") == std::string::npos && line.find("TIMER") == std::string::npos)
        values += line + "\n";
    return values;
  }
  GameTree game_;

 private:
  std::deque<TempDir> works_;  // one folder a run (never moved)
};

// A column within the last letter of a menu label.
int lastLetter(const std::string& label) {
  return 248 + boxTextWidth(label) - 6;
}

// Button k of a menu page (the title's, the in-game menu's) and row k of the slot list.
Walk& menuButton(Walk& w, int k) {
  return w.to(300, 284 + 30 * k).click().wait(4);
}
Walk& slotRow(Walk& w, int k) {
  return w.to(300, 280 + 15 * k).click().wait(4);
}
// The in-game menu's save page, a row, a typed name and Enter.
Walk& saveAs(Walk& w, int row, const std::string& name) {
  w.key("ESCAPE").wait(4);
  menuButton(w, 0);
  slotRow(w, row);
  for (char c : name) w.key(std::string(1, c));
  return w.key("RETURN").wait(4);
}

// Entry e of the options screen (0 speed, 1 subtitles, 2 music, 3 help, 4 the way out).
Walk& optionEntry(Walk& w, int e) {
  const int rows[] = {306, 336, 366, 396, 456};
  return w.to(230, rows[e] + 8).click().wait(4);
}

// From the title to CAVE, through NUIT, SALLE and COUR.
Walk& intoCave(Walk& w) {
  newGame(w).click().wait(4);
  w.to(kSpots[8].x, kSpots[8].y).click().wait(60);
  return w.to(kSpots[9].x, kSpots[9].y).click().wait(8).centred();
}

// In CAVE the lamp goes into slot 0, the zone that sets FonduWarp is clicked (the places then
// dissolve into each other) and the tow is taken.
Walk& intoCaveWithThings(Walk& w) {
  intoCave(w);
  w.to(120, 120).click();  // the lamp
  w.click("right").wait(24);
  w.to(176, 458).click();  // into slot 0
  w.key("SPACE").wait(24);
  w.to(420, 320).click().wait(4);  // FonduWarp
  return w.to(220, 120).click();   // the tow in the hand
}

TEST_F(SavesWalk, SavedQuitAndLoadedFromTheTitleAndTheGameInThisRunAndTheNext) {
  Walk first;
  intoCaveWithThings(first);
  saveAs(first, 0, "CAVERNE");
  int named = first.frame() - 6;  // the name typed, before Enter
  first.key("ESCAPE").wait(4);
  menuButton(first, 3).centred();  // quit to the title
  menuButton(first, 1);            // load
  int list = first.frame();
  slotRow(first, 0).wait(20).centred();
  saveAs(first, 1, "ENCORE");
  WalkRun one = walk(first, std::to_string(named) + "," + std::to_string(list));
  expectTrace("saves", "save_quit_load", one.trace);
  // The name entry shows the name and its "_" on the slot's row, the list the name of slot 1
  // where the others show "Vide".
  EXPECT_EQ(one.pixel(named, lastLetter("CAVERNE_"), 278), kWhite);
  EXPECT_EQ(one.pixel(list, lastLetter("CAVERNE"), 278), kWhite);
  EXPECT_NE(one.pixel(list, lastLetter("CAVERNE"), 293), kWhite);
  EXPECT_EQ(one.pixel(list, lastLetter("Vide"), 293), kWhite);
  std::string saved = savedValues("GAME0.SAV");
  EXPECT_NE(saved.find("FONDUWARP = 1"), std::string::npos) << saved;
  EXPECT_EQ(savedValues("GAME1.SAV"), saved);

  // The next run: slot 2's file is gone, so its load fails and the title's menu comes back; slot
  // 1 brings CAVE, the hand, slot 0 and FonduWarp back (the arrival dissolves); then slot 1
  // again from the in-game menu, and a save whose values are those loaded.
  std::filesystem::remove(gameFile("GAME1.SAV"));
  Walk next;
  next.wait(4);
  menuButton(next, 1);
  slotRow(next, 1);
  int failed = next.frame();
  menuButton(next, 1);
  slotRow(next, 0).wait(20).centred();
  next.key("ESCAPE").wait(4);
  menuButton(next, 1);
  slotRow(next, 0).wait(20).centred();
  saveAs(next, 2, "TROIS");
  WalkRun two = walk(next, std::to_string(failed));
  expectTrace("saves", "load_next_run", two.trace);
  EXPECT_EQ(two.pixel(failed, 248, 238), 0xE380);  // "Chargement impossible", amber
  EXPECT_EQ(savedValues("GAME2.SAV"), saved);
}

TEST_F(SavesWalk, OptionsPersistAndTheMusicSwitches) {
  Walk first;
  first.wait(4);
  menuButton(first, 4);
  optionEntry(first, 0);
  optionEntry(first, 0);
  optionEntry(first, 1);
  optionEntry(first, 4);
  intoCave(first);
  first.key("ESCAPE").wait(4);
  menuButton(first, 4);
  for (int i = 0; i < 3; ++i) optionEntry(first, 2);
  optionEntry(first, 4);
  menuButton(first, 2);
  WalkRun one = walk(first);
  expectTrace("saves", "options_first_run", one.trace);

  Walk next;
  intoCave(next);
  next.key("ESCAPE").wait(4);
  menuButton(next, 4);
  int shown = next.frame();
  optionEntry(next, 2);
  optionEntry(next, 4);
  WalkRun two = walk(next, std::to_string(shown));
  expectTrace("saves", "options_next_run", two.trace);
  // The options show the values read: "Vue deux" and "Sans musique".
  EXPECT_EQ(two.pixel(shown, lastLetter("Vue deux"), 308), kWhite);
  EXPECT_NE(two.pixel(shown, lastLetter("Vue deux") + 10, 308), kWhite);
  EXPECT_EQ(two.pixel(shown, lastLetter("Sans musique"), 368), kWhite);
  EXPECT_EQ(readFileText(gameFile("ZORVAT.CFG")).size(), 20u);
}

}  // namespace
