// Location scripts: buffer limit, markers, camera lines, sprite sets and the arrival pass.
#include "script/location_script.h"

#include "fixture.h"
#include "panorama/camera.h"
#include "script/interpreter.h"

using namespace script;
using script_test::ScriptTest;

namespace {

// The definitions come from a string, so no game folder is needed. Cinq holds 5 and serves as a
// named number for the editspr lines; x records which script sections have run.
class LocationScriptTest : public ScriptTest {
 protected:
  LocationScriptTest() {
    loadDefinitions("objet Main 0 \"\"\nvariable TIMER 0\nvariable passwarp 0\nvariable x 0\nvariable Cinq 5\n");
  }
};

// With "=" the yaw is set as given, so 7.5 is not wrapped, and a second number sets the pitch.
// With "+" or "-" the yaw is turned and wrapped by 6.28: 5.5+1.0 gives 0.22 and 0.5-1.0 gives
// 5.78. The name must match in case and touch the operator, an empty name matches nothing, and a
// pitch on the next line is not read.
TEST_F(LocationScriptTest, CentrageAppliesOnlyForThePreviousPlace) {
  struct Case {
    const char* previous;
    const char* lines;
    float yaw, pitch;
    float expectedYaw, expectedPitch;
  } cases[] = {
      {"A", "centrage A=1.57 0.43\ncentrage C=3.0\n", 2.0f, 0.3f, 1.57f, 0.43f},
      {"A", "centrage A=7.5\n", 2.0f, 0.3f, 7.5f, 0.3f},
      {"A", "centrage A+1.0\n", 5.5f, 0.3f, 0.22f, 0.3f},
      {"A", "centrage A-1.0\n", 0.5f, 0.3f, 5.78f, 0.3f},
      {"A", "centrage A+1.0\ncentrage A+1.0\n", 1.0f, 0.3f, 3.0f, 0.3f},
      {"A", "centrage A =1.0\n", 2.0f, 0.3f, 2.0f, 0.3f},
      {"A", "centrage\tA=1.0\n", 2.0f, 0.3f, 2.0f, 0.3f},
      {"a", "centrage A=1.0\n", 2.0f, 0.3f, 2.0f, 0.3f},
      {"", "centrage =1.0\n", 2.0f, 0.3f, 2.0f, 0.3f},
      {"A", "centrage A=1.0\n0.9\n", 2.0f, 0.3f, 1.0f, 0.3f},
  };
  for (const Case& c : cases) {
    // The previous place has to be set before entering, because the centrage lines are compared
    // with it on arrival.
    std::snprintf(scene::previousPlace, sizeof scene::previousPlace, "%s", c.previous);
    panorama::yaw = c.yaw;
    panorama::pitch = c.pitch;
    enterPlace(std::string(c.lines) + "warpinit\nendinit\nendwarp\n");
    EXPECT_NEAR(panorama::yaw, c.expectedYaw, 1e-5) << c.lines;
    EXPECT_NEAR(panorama::pitch, c.expectedPitch, 1e-5) << c.lines;
  }
}

// The search is plain text, so an endwarp inside a comment counts as the marker. Each section
// starts on the line after its marker. A script that lacks one of the three ends in the error box.
TEST_F(LocationScriptTest, MarkersAreFoundAnywhereAndMustAllBeThere) {
  enterPlace("warpinit\nendinit\n// endwarp in a comment\n");
  EXPECT_STREQ(mainSectionStart, "// endwarp in a comment\n");
  enterPlace("");  // no file: the empty script
  EXPECT_STREQ(initSectionStart, "endinit\r\nendwarp\r\n");
  auto box = fatal([&] { enterPlace("warpinit\nendinit\n"); });
  EXPECT_EQ(box.caption, "Script sans les 3 Inits");
  EXPECT_EQ(box.text, "");
}

TEST_F(LocationScriptTest, RefusesTextsThatLeaveNoRoomForTheEnd) {
  std::string body = "warpinit\nendinit\nendwarp\n";
  // The longest text accepted is one byte short of the buffer, which leaves that byte for the end.
  // One more space is refused.
  std::string fits = body + std::string(kScriptBufferSize - 1 - body.size(), ' ');
  enterPlace(fits);
  auto box = fatal([&] { enterPlace(fits + " "); });
  EXPECT_EQ(box.caption, "Erreur fichier Info Warp trop long");
}

TEST_F(LocationScriptTest, EditsprLinesFillTheSpriteSetTable) {
  // The count may be a variable's name: Cinq gives 5. An unknown name gives kNotFound, yet its
  // line still takes an entry.
  std::string lines = "editspr 3 Cinq 9\neditspr 1 inconnu 2\n";
  // These 32 lines and the two above fill all 34 entries, so the extra line further down is one
  // too many.
  for (int i = 2; i < 34; ++i) lines += "editspr " + std::to_string(i) + " 1 0\n";
  enterPlace(lines + "warpinit\nendinit\nendwarp\n");
  EXPECT_EQ(spriteSetCount, 34);
  EXPECT_EQ(spriteSets[0].first, 3u);
  EXPECT_EQ(spriteSets[0].count, 5u);
  EXPECT_EQ(spriteSets[0].third, 9u);
  EXPECT_EQ(spriteSets[1].count, kNotFound);
  auto box = fatal([&] { enterPlace(lines + "editspr 1 1 1\nwarpinit\nendinit\nendwarp\n"); });
  EXPECT_EQ(box.caption, "Il y a trop de EDITSPR");
}

// With passwarp at 0, arrival runs only the first section (x=1) and leaves the script at the main
// section, which the next pass runs (x=11). With passwarp at 1, arrival runs both at once. The
// +100 after endwarp never runs.
TEST_F(LocationScriptTest, ArrivalRunsTheInitialisationSectionOnce) {
  const char* text = "warpinit\nlet x+=1\nendinit\nlet x+=10\nendwarp\nlet x+=100\n";
  enterPlace(text);
  EXPECT_EQ(var("x"), 1u);
  EXPECT_EQ(sectionStart, mainSectionStart);
  runScriptPass();
  EXPECT_EQ(var("x"), 11u);

  variables[variableIndex("passwarp")].value = 1;
  variables[variableIndex("x")].value = 0;
  enterPlace(text);
  EXPECT_EQ(var("x"), 11u);
}

}  // namespace
