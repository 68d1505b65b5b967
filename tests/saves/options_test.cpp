// The configuration file and the options screen: values read and written, the labels shown, the
// cycling entries, the transition style they give and the music switch.
#include "saves/options.h"

#include <optional>

#include "audio/sound_control.h"
#include "panorama/view_options.h"
#include "saves/options_screen.h"
#include "saves_fixture.h"

namespace {

using saves_test::SavesTest;

// Checks that the options survive the trip between the configuration file and the options screen.
// The file is five 32-bit words, low byte first, which words() builds for comparison: speed,
// subtitles, music and help, then one that changes none of the values checked here. Opening the
// screen reads the file and leaving it writes the file, so cycle() carries a value from one round
// to the next through the disk. The page it is opened from, 6 for the title or 105 in the game,
// decides the page it returns to.
std::string words(std::initializer_list<uint32_t> values) {
  std::string out;
  for (uint32_t v : values)
    for (int i = 0; i < 4; ++i) out += char(v >> (8 * i));
  return out;
}

// The top row of each entry; the last one, set apart from the others, leaves the screen.
constexpr int kEntryY[] = {306, 336, 366, 396, 456};

class Options : public SavesTest {
 protected:
  void clickEntry(int e) { clickAt(260, kEntryY[e] + 4); }
  // Opens the options from a page (6 or 105), clicks entry e `clicks` times, and leaves.
  void cycle(int32_t page, int e, int clicks) {
    scene::menuScreen = page;
    step();
    for (int i = 0; i < clicks; ++i) clickEntry(e);
    clickEntry(4);
    step();
  }
};

TEST_F(Options, ReadingTheFile) {
  // The expected values after the read. A missing or short file keeps the values set in the loop.
  // Otherwise a speed of 7 wraps to 2 (7 - 5), subtitles 3 and music 5 become 1, and help 900 is
  // kept as it is. The music option counts the other way round from musicEnabled: 1 in the file
  // switches the music off.
  struct Case {
    const char* what;
    std::optional<std::string> file;
    uint32_t speed, subtitles, music, help;
    int32_t musicEnabled;
    const char* trace;
  } cases[] = {
      {"missing", std::nullopt, 3, 1, 1, 2, 1, nullptr},
      {"19 bytes", words({1, 1, 0, 0}) + "\0\0\0", 3, 1, 1, 2, 1, nullptr},
      {"zeros", words({0, 0, 0, 0, 0}), 0, 0, 0, 0, 1, "config read 0 0 0 0"},
      {"in range", words({4, 1, 1, 7, 0}), 4, 1, 1, 7, 0, "config read 4 1 1 7"},
      {"out of range", words({7, 3, 5, 900, 12}), 2, 1, 1, 900, 0, "config read 2 1 1 900"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::remove(gamePath("ZORVAT.CFG").c_str());
    if (c.file) dir.write("GAME/ZORVAT.CFG", *c.file);
    // Set again for every case, so that a value left alone by the read can be told from one
    // carried over from the case before.
    panorama::viewSpeedOption = 3;
    saves::subtitlesOption = saves::musicOption = 1;
    saves::helpOption = 2;
    audio::musicEnabled = 1;
    game.capture.lines.clear();
    saves::readConfiguration();
    EXPECT_EQ(uint32_t(panorama::viewSpeedOption), c.speed);
    EXPECT_EQ(saves::subtitlesOption, c.subtitles);
    EXPECT_EQ(saves::musicOption, c.music);
    EXPECT_EQ(saves::helpOption, c.help);
    EXPECT_EQ(audio::musicEnabled, c.musicEnabled);
    EXPECT_EQ(traced(c.trace ? c.trace : ""), c.trace != nullptr);
    EXPECT_EQ(game.capture.lines.size(), c.trace ? 1u : 0u);
  }
}

TEST_F(Options, WithoutAFileTheFirstValuesShowAndLeavingWritesZeros) {
  // Away from every entry, since a hovered label would be amber instead of white.
  pointAt(600, 20);
  scene::menuScreen = 6;
  step();
  for (int e = 0; e < 5; ++e) {
    SCOPED_TRACE(e);
    // The label for value 0 of each cycling entry, then the label of the leaving entry, which has
    // no button backdrop.
    int label[] = {40, 45, 50, 52, 53};
    EXPECT_TRUE(showsLabel(kEntryY[e], 248, ("M" + std::to_string(label[e])).c_str(), core::colourWhite));
    EXPECT_EQ(anyPixel(kEntryY[e] + 4, 224, 4, 8, saves_test::kButton), e < 4);
  }
  EXPECT_EQ(audio::musicEnabled, 1);
  clickEntry(4);
  step();
  EXPECT_EQ(gameFile("ZORVAT.CFG"), std::string(20, '\0'));
  EXPECT_TRUE(traced("config write 0 0 0 0"));
  EXPECT_EQ(scene::menuScreen, 1);
  EXPECT_EQ(scene::sceneState, scene::TitleMenu);
  EXPECT_EQ(saves::optionsState, 0);
}

TEST_F(Options, TheSpeedCyclesAndSetsTheTransitionStyle) {
  // Each round opens the options (reading what the last one wrote), clicks the speed once, leaves.
  const int32_t styles[] = {0, 0, 1, 1, 1};  // after speeds 1, 2, 3, 4, 0
  for (int round = 1; round <= 5; ++round) {
    SCOPED_TRACE(round);
    scene::sceneState = scene::InPlace;
    cycle(105, 0, 1);
    // Five speeds, so the fifth click wraps from 4 back to 0.
    EXPECT_EQ(panorama::viewSpeedOption, round % 5);
    EXPECT_EQ(saves::transitionStyle, styles[round - 1]);
    EXPECT_EQ(gameFile("ZORVAT.CFG"), words({uint32_t(round % 5), 0, 0, 0, 0}));
    EXPECT_EQ(scene::menuScreen, 100);
    EXPECT_EQ(scene::sceneState, scene::InPlace);
  }
  EXPECT_TRUE(traced("option 0 4"));
  EXPECT_TRUE(traced("option 0 0"));
  scene::menuScreen = 6;
  pointAt(600, 20);
  step();
  EXPECT_TRUE(showsLabel(kEntryY[0], 248, "M40", core::colourWhite));  // back to the first value

  cycle(6, 1, 3);  // subtitles: 1, 0, 1
  EXPECT_EQ(saves::subtitlesOption, 1u);
  EXPECT_EQ(gameFile("ZORVAT.CFG"), words({0, 1, 0, 0, 0}));
}

TEST_F(Options, TheMusicSwitchStopsAndRestartsTheSameMusic) {
  audio::playMusic("m1");
  ASSERT_EQ(audio::currentMusicName, "m1");
  scene::menuScreen = 105;
  step();
  clickEntry(2);
  // With no file the option starts at 0, music on, so the first click gives 1, music off.
  EXPECT_EQ(saves::musicOption, 1u);
  EXPECT_EQ(audio::musicEnabled, 0);
  EXPECT_EQ(audio::currentMusicName, "");
  EXPECT_TRUE(traced("music stop"));
  audio::playMusic("m1");  // a place asking for music while it is off gets none
  EXPECT_EQ(audio::currentMusicName, "");
  clickEntry(2);
  EXPECT_EQ(audio::musicEnabled, 1);
  EXPECT_EQ(audio::currentMusicName, "m1");
  // The first start and the restart; the request made while the music was off leaves no line.
  EXPECT_EQ(std::count(game.capture.lines.begin(), game.capture.lines.end(), "music m1"), 2);
}

}  // namespace
