// The interpreter: conditions, assignments, jumps, commands, results and fatal errors of a pass.
#include "script/interpreter.h"

#include <cstring>

#include "core/arena.h"
#include "fixture.h"
#include "panorama/place.h"
#include "script/dialogue.h"
#include "script/functions.h"

using namespace script;
using script_test::ScriptTest;
using testing_support::Box;

namespace {

// The objects after Main are in alphabetical order, so that their names can be found. Quatre gives
// the conditions and assignments a named value of 4 for their right side.
const char kDefinitions[] =
    "objet Main 0 \"\"\nobjet Baton 0 \"\"\nobjet Clef 0 \"\"\n"
    "variable TIMER 0\nvariable passwarp 0\nvariable FlagVisite 0\nvariable Level 2\nvariable FlagDialScreen 0\n"
    "variable x 0\nvariable y 0\nvariable z 0\nvariable Quatre 4\n"
    "message MSGDOC Voir le papyrus//12\n";

// Zones 2, 4 and 5 overlap at (95, 95); zone 4 spans 50..150, zone 5 90..190 (edges included).
const char kZones[] =
    "Zone-1 300-300-10-10 1 PENTAOUR-x-DPT01\n"
    "Zone-2 0-0-100-100 9 :LIEU02 MSGDOC\n"
    "Zone-3 300-320-10-10 2 Clef\n"
    "Zone-4 50-50-100-100 9 :LIEU04\n"
    "Zone-5 90-90-100-100 3 Une belle vue\n"
    "Zone-6 300-340-10-10 5 Clef\n"
    "Zone-7 300-360-10-10 6 MSGDOC\n"
    "Zone-8 300-380-10-10 7 DOC12\n"
    "Zone-9 300-400-10-10 8 :bruit\n"
    "Zone-10 300-420-10-10 10 HNM1:intro HNM2:FADE_OUT :OLD\n"
    "Zone-11 300-440-10-10 10 :NULL\n"
    "Zone-12 300-460-10-10 4 levier\n";

// Tests load a place with place(), set variables with set() and then call pass(). Variables keep
// their values from one place to the next within a test, so cases that share a test set theirs
// back first.
class InterpreterTest : public ScriptTest {
 protected:
  InterpreterTest() {
    loadDefinitions(kDefinitions);
    panorama::flatPicture = 1;
  }
  // The flat picture makes zones plain screen rectangles; it is put back to 0 so that the setting
  // ends with the test.
  ~InterpreterTest() override { panorama::flatPicture = 0; }

  // The name must be one of the declared variables, since its index is used without a check.
  void set(const char* name, uint32_t v) { variables[variableIndex(name)].value = v; }
  // Lines given as init stand between warpinit and endinit and take effect on arrival; main is
  // what each later pass runs.
  void place(const std::string& main, const std::string& init = "") {
    enterPlace(std::string(kZones) + "warpinit\n" + init + "endinit\n" + main + "\nendwarp\n");
  }
  // One pass with the pointer at (x, y), after the interaction step's list.
  void pass(int32_t x, int32_t y, bool click = false) {
    core::pointerX = x;
    core::pointerY = y;
    // Both bits are needed for a click that zone conditions can take. A call without a click adds
    // no bits but clears none either, so a click that nothing used is still there in the next
    // pass.
    if (click) {
      core::clickedButtons |= 1;
      core::clickArmed |= 1;
    }
    // The zones under the pointer must be listed before the script runs, because its zone
    // conditions read that list and flag entries in it.
    scene::collectZonesUnderPointer();
    runScriptPass();
  }
  // Arrival is inside the guarded call too, so an error raised before the pass is caught as well.
  Box failing(const std::string& main) {
    return fatal([&] {
      place(main);
      pass(0, 0);
    });
  }
};

// The cases show which commands let the rest of their line run. After show, sound or music under a
// condition the next let is reached, but a let ends its line: "let z=1 let z=2" leaves 1.
TEST_F(InterpreterTest, ConditionsJoinedByAndWithTheirSpacing) {
  struct Case {
    const char* line;
    uint32_t x, y;
    uint32_t z;
  } cases[] = {
      {"if x=1 and y=2 let z=3", 1, 2, 3},
      {"if x=1 and y=2 let z=3", 1, 3, 0},
      {"if x=1 and y=2 let z=3", 0, 2, 0},
      {"if x=1 and y=2 and Quatre=4 let z=3", 1, 2, 3},
      {"if Level=2 music theme2 let z=1", 0, 0, 1},
      {"if Level=3 music theme2 let z=1", 0, 0, 0},
      {"if Level=2 let z=1 let z=2", 0, 0, 1},
      {"music a:b let z=1", 0, 0, 0},
      {"show texte let z=7", 0, 0, 7},
      {"if Level=2 show a sound porte sounds x stopmusic decompress bmouse let z=4", 0, 0, 4},
  };
  for (const Case& c : cases) {
    place(c.line);
    set("x", c.x);
    set("y", c.y);
    set("z", 0);
    pass(0, 0);
    EXPECT_EQ(var("z"), c.z) << c.line;
  }
}

// The last value, 0xFFFFFFFF, must count as greater than 4. Read as a signed number it would be -1
// and give the opposite result for the ordered signs.
TEST_F(InterpreterTest, EverySignComparesUnsigned) {
  struct Case {
    const char* sign;
    bool less, equal, greater;
  } cases[] = {
      {"=", false, true, false},  {"<=", true, true, false}, {"<>", true, false, true}, {"<", true, false, false},
      {">=", false, true, true}, {">", false, false, true},  {"!=", true, false, true},
  };
  for (const Case& c : cases) {
    // No spaces are put around the sign, because "if x = 1" is a fatal error.
    place(std::string("if x") + c.sign + "Quatre let z=1");
    const uint32_t values[] = {3, 4, 0xFFFFFFFFu};
    const bool expected[] = {c.less, c.equal, c.greater};
    for (int i = 0; i < 3; ++i) {
      set("x", values[i]);
      set("z", 0);
      pass(0, 0);
      EXPECT_EQ(var("z"), expected[i] ? 1u : 0u) << c.sign << " " << values[i];
    }
  }
}

// Examples of the wrap: 3 - 5 gives 4294967294, and 0x80000001 * 3 is 0x180000003, whose low 32
// bits are 0x80000003. Division drops the remainder, so 7 / 2 gives 3.
TEST_F(InterpreterTest, AssignmentsWrapModuloTwoToThe32) {
  struct Case {
    const char* line;
    uint32_t before, after;
  } cases[] = {
      {"let x=7", 0, 7},         {"let x+=Quatre", 3, 7},        {"let x-=5", 3, 4294967294u},
      {"let x*=3", 0x80000001u, 0x80000003u}, {"let x/=2", 7, 3}, {"let x+=1", 0xFFFFFFFFu, 0},
      {"let x=Quatre let x=9", 0, 4},
  };
  for (const Case& c : cases) {
    place(c.line);
    set("x", c.before);
    pass(0, 0);
    EXPECT_EQ(var("x"), c.after) << c.line;
  }
  // After the subtraction x is 4294967294, which the unsigned test finds greater than 10.
  place("let x-=5\nif x>10 let z=1");
  set("x", 3);
  pass(0, 0);
  EXPECT_EQ(var("z"), 1u);

  // An inventory slot can be used by name like a variable, but += on it stores the right side
  // alone: the slot goes from 9 to 5, not to 14.
  inventory[3] = 9;
  place("let inventaire3+=5\nif inventaire3=5 let z=2");
  pass(0, 0);
  EXPECT_EQ(inventory[3], 5u);
  EXPECT_EQ(var("z"), 2u);
}

// The variables start at 0, so "if x=0" holds and the fault after it is reached. Two spaces or a
// second if after a condition are faults too: exactly one space and then a command must follow.
TEST_F(InterpreterTest, FatalErrorsCarryTheirCaptions) {
  struct Case {
    const char* line;
    const char* caption;
    const char* text;
  } cases[] = {
      {"xyz 1", "SCRIPT : Commande inconnue", "xyz 1"},
      {"if x=0  let z=3", "SCRIPT : Commande inconnue en fin de IF", ""},
      {"if x=0 if y=0 let z=3", "SCRIPT : Commande inconnue en fin de IF", ""},
      {"if x = 1 let z=3", "SCRIPT : Signe de Test inconnu", ""},
      {"if 3=x let z=1", "SCRIPT : 1ere Variable inconnue", ""},
      {"if w=1 let z=1", "SCRIPT : 1ere Variable inconnue", ""},
      {"if x=w let z=1", "SCRIPT : 2eme Variable inconnue", ""},
      {"if zoneclic<4 let z=1", "SCRIPT : Signe inconnu dans zoneclic", ""},
      {"if zone<4 let z=1", "SCRIPT : Signe inconnu dans zone", ""},
      {"if zone=nulle let z=1", "SCRIPT : Numero zone inconnue", ""},
      {"zoneactive nulle", "SCRIPT : Numero zone inconnue", ""},
      {"aller_warp 99", "SCRIPT : Numero zone inconnue", "Zone-99"},  // a number with no zone line
      {"aller_hnm_warp 99", "SCRIPT : Numero zone inconnue", "Zone-99"},
      {"son_3d 99", "SCRIPT : Numero zone inconnue", "Zone-99"},
      {"dialoguer 99", "SCRIPT : Numero zone inconnue", "Zone-99"},
      {"let w=1", "SCRIPT : 1ere Variable inconnue", ""},
      {"let x<=1", "SCRIPT : Operateur inconnu", ""},
      {"let x=w", "SCRIPT : 2eme Variable inconnue", ""},
      {"let x/=0", "SCRIPT : Division par ZERO", ""},
      {"goto nulle_part", "SCRIPT : Pas de reference a un GOTO", "nulle_part"},
      {"fonction nulle", "SCRIPT : Numero de fonction inconnue", ""},
      {"editspr 1 1 0\neditspr 2 1 0\nanimspr 3", "SCRIPT : Commande inconnue", "3"},
  };
  for (const Case& c : cases) {
    Box box = failing(c.line);
    EXPECT_EQ(box.caption, c.caption) << c.line;
    EXPECT_EQ(box.text, c.text) << c.line;
  }
}

// At (95, 95) both conditions hold, since != asks whether some other zone is under the pointer,
// not whether zone 5 is absent. At (191, 191) there is no zone, so != fails as well.
TEST_F(InterpreterTest, ZoneConditionsWithOverlappingZones) {
  struct Case {
    int32_t x, y;
    bool zoneEqual, zoneDifferent;
  } cases[] = {
      {95, 95, true, true},  // zones 2, 4 and 5
      {170, 170, true, false},
      {190, 190, true, false},
      {60, 60, false, true},
      {191, 191, false, false},
  };
  place("if zone=5 let x=1\nif zone!=5 let y=1");
  for (const Case& c : cases) {
    set("x", 0);
    set("y", 0);
    pass(c.x, c.y);
    EXPECT_EQ(var("x"), c.zoneEqual ? 1u : 0u) << c.x;
    EXPECT_EQ(var("y"), c.zoneDifferent ? 1u : 0u) << c.x;
  }
}

// The list keeps zones 2, 4 and 5 in the order of their numbers. The one named by the condition
// gets kZoneNamed added to its entry, while activeZone holds the bare number.
TEST_F(InterpreterTest, ZoneEqualMakesTheZoneActiveWithItsPointerAndFlagsIt) {
  place("if zone=5 let x=1");
  pass(95, 95);
  EXPECT_EQ(activeZone, 5u);
  EXPECT_EQ(pointerKind, 10u);
  ASSERT_EQ(scene::zonesUnderPointerCount, 3);
  EXPECT_EQ(scene::zonesUnderPointer[0], 2u);
  EXPECT_EQ(scene::zonesUnderPointer[2], 5u | scene::kZoneNamed);
}

// Without a click the condition still picks the pointer shape of zone 4, but its command is not
// run and the script goes on to the next line.
TEST_F(InterpreterTest, ZoneclicConsumesItsClickAndGoes) {
  place("if zoneclic=4 aller_warp 4\nlet x=1");
  pass(120, 120);
  EXPECT_EQ(pointerKind, 11u);
  EXPECT_EQ(scene::sceneState, scene::TitleStart);
  EXPECT_EQ(var("x"), 1u);

  pass(120, 120, true);
  // The condition takes the armed bit away, so one click cannot satisfy a second condition later
  // in the script.
  EXPECT_EQ(core::clickArmed & 1, 0u);
  EXPECT_STREQ(scene::targetPlace, "LIEU04");
  EXPECT_EQ(scene::sceneState, scene::PlaceChange);
  EXPECT_EQ(core::pointerHidden, 1);

  place("if zoneclic!=4 let x=2");
  set("x", 0);
  // Zones 4 and 5 both cover (120, 120). Unlike zone!=, zoneclic!= does not hold just because
  // another zone lies there too.
  pass(120, 120, true);
  EXPECT_EQ(var("x"), 0u);
  EXPECT_EQ(activeZone, 0u);
}

// Zone 6 is of type 5 and names Clef, so a click there counts while Clef is in the hand. With
// Baton in the hand x keeps the 1 left by the first pass.
TEST_F(InterpreterTest, HeldObjectsMatchOnlyTheirUseZone) {
  objects[0].value = objectNumber("Clef");
  place("if zoneclic=6 let x=1\nif zoneclic=5 let y=1");
  // Zone lines give the top before the left edge, so zone 6 at 300-340 is hit with x 345 and y
  // 305.
  pass(345, 305, true);
  EXPECT_EQ(var("x"), 1u);
  EXPECT_EQ(activeZone, 6u);
  objects[0].value = objectNumber("Baton");
  pass(345, 305, true);
  EXPECT_EQ(var("x"), 1u);
  set("x", 0);
  pass(345, 305);
  EXPECT_EQ(var("x"), 0u);
}

TEST_F(InterpreterTest, PointerKindOfEachZoneType) {
  place("");
  // The table is indexed by zone number, with an unused entry at 0. The kind follows from the
  // type: zones 2, 4, 10 and 11 give 11, three of them by type 9 or 10 lines that lead to a place.
  const uint32_t kinds[] = {0, 8, 11, 9, 11, 10, 9, 12, 12, 13, 11, 11, 9};
  for (uint32_t n = 1; n <= 12; ++n) EXPECT_EQ(zonePointerKind(n), kinds[n]) << n;
  EXPECT_EQ(zonePointerKind(99), 13u);
  // On this place a message zone shows the same pointer as a number without a zone line, 13, until
  // FlagVisite is set.
  std::strcpy(scene::currentPlace, "JOUR");
  EXPECT_EQ(zonePointerKind(7), 13u);
  set("FlagVisite", 1);
  EXPECT_EQ(zonePointerKind(7), 12u);
}

// Zone 10 lists two sequences and the place :OLD, which stands for the previous place, here AVANT.
// An empty name ends the sequence list, and the let after the command still runs.
TEST_F(InterpreterTest, ZoneCommandsLeaveTheirRequests) {
  std::strcpy(scene::previousPlace, "AVANT");
  place("aller_hnm_warp 10 let x=1");
  pass(0, 0);
  EXPECT_STREQ(scene::sequenceList[0], "intro");
  EXPECT_STREQ(scene::sequenceList[1], "FADE_OUT");
  EXPECT_STREQ(scene::sequenceList[2], "");
  EXPECT_STREQ(scene::targetPlace, "AVANT");
  EXPECT_EQ(scene::skipOutgoingRender, 1);
  EXPECT_EQ(var("x"), 1u);

  // The state must go back to its start, or the change requested by zone 10 would hide the fact
  // that :NULL requests none.
  scene::resetSceneState();
  place("aller_hnm_warp 11");
  pass(0, 0);
  EXPECT_EQ(scene::sceneState, scene::TitleStart);

  place("son_3d 9 let x=5");
  pass(0, 0);
  EXPECT_EQ(activeZone, 9u | scene::kZoneNamed);
  // The let after son_3d is not run: x keeps the 1 set by the first script instead of becoming 5.
  EXPECT_EQ(var("x"), 1u);

  place("zoneactive 5");
  pass(95, 95);
  EXPECT_EQ(activeZone, 5u);
  // The same zone is active in both passes; the click is what adds kZoneNamed to it.
  pass(95, 95, true);
  EXPECT_EQ(activeZone, 5u | scene::kZoneNamed);
  place("bmouse");
  pass(95, 95, true);
  EXPECT_EQ(core::clickedButtons, 0u);
}

// The command looks at stopwatch 1. At 2.1 s it opens the document named by zone 2 and the place
// stays; with the stopwatch just restarted it goes to LIEU02.
TEST_F(InterpreterTest, AllerWarpOpensTheDocumentOnAMapInVisitMode) {
  std::strcpy(scene::currentPlace, "JOUR");
  set("FlagVisite", 1);
  place("aller_warp 2");
  panorama::stopwatchStart(1);
  clock.now += 2'100'000;
  pass(0, 0);
  EXPECT_EQ(scene::encyclopediaOpen, 0x800A);
  EXPECT_EQ(scene::sceneState, scene::TitleStart);
  panorama::stopwatchStart(1);
  pass(0, 0);
  EXPECT_STREQ(scene::targetPlace, "LIEU02");
}

TEST_F(InterpreterTest, DialoguerStartsTheZonesConversationAndResumes) {
  // The first line of the conversation starts within the pass, which needs the work arena.
  ASSERT_TRUE(core::allocateArena());
  setDialogueText("dpt01:\n<Bonjour.>\ngoto dpt02\ndpt02:\n<Au revoir.>\nend\n");
  place("let x+=1\ndialoguer 1 let y+=1");
  pass(0, 0);
  EXPECT_STREQ(conversationName, "dpt01");
  EXPECT_EQ(scene::dialogueState, 2);  // its first line started
  EXPECT_EQ(activeZone, 1u | scene::kZoneNamed);
  EXPECT_EQ(var("y"), 0u);
  // Ending the conversation lets the script go on. The next pass resumes right after the dialoguer
  // command, on the same line, so y is raised and x is not raised again.
  scene::dialogueState = 0;
  pass(0, 0);
  EXPECT_EQ(var("x"), 1u);
  EXPECT_EQ(var("y"), 1u);
}

// The first pass leaves request 2 and still runs the last line. The second starts after the
// fonction line, so the request is back to 0, x stays 1 and y reaches 2.
TEST_F(InterpreterTest, FonctionRequestsResumeAfterThemselves) {
  place("let x+=1\nfonction 2\nlet y+=1");
  pass(0, 0);
  EXPECT_EQ(requestedFunction, 2u);
  EXPECT_EQ(var("y"), 1u);
  pass(0, 0);
  EXPECT_EQ(requestedFunction, 0u);
  EXPECT_EQ(var("x"), 1u);
  EXPECT_EQ(var("y"), 2u);

  // Function 1 differs in that it ends the pass at once: y stays 0 until a later pass.
  place("fonction 1\nlet y+=1");
  set("y", 0);
  pass(0, 0);
  EXPECT_EQ(var("y"), 0u);
  runRequestedFunction();
  EXPECT_EQ(scene::senetActive, 1);
}

TEST_F(InterpreterTest, AnimsprAdvancesAndWrapsTheFrame) {
  // The sprite set must be declared before warpinit, which place() has no room for, so the script
  // is written out here. Its two frames make the number go 0, 1 and back to 0.
  enterPlace("editspr 4 2 0\nwarpinit\nendinit\nanimspr 1 let x=1\nendwarp\n");
  pass(0, 0);
  EXPECT_EQ(spriteSets[0].current, 1u);
  EXPECT_EQ(var("x"), 0u);  // the position went to the next line
  pass(0, 0);
  EXPECT_EQ(spriteSets[0].current, 0u);
}

// TIMER counts hundredths from the arrival: after 2 s it is 200 and the test fails, after 3.5 s it
// is 350 and passes.
TEST_F(InterpreterTest, TimerWaitsAgainstTheClock) {
  place("if TIMER>300 let x=1", "let TIMER=0\n");
  clock.now += 2'000'000;
  pass(0, 0);
  EXPECT_EQ(var("x"), 0u);
  clock.now += 1'500'000;
  pass(0, 0);
  EXPECT_EQ(var("x"), 1u);

  // The clock moves only when something waits on it, so this loop can end only if the interpreter
  // itself waits. It must take 0.5 s and at most 0.1 s more.
  place("boucle:\nif TIMER<50 goto boucle\nlet y=1", "let TIMER=0\n");
  uint64_t before = clock.now;
  pass(0, 0);
  EXPECT_EQ(var("y"), 1u);
  EXPECT_GE(clock.now - before, 500'000u);
  EXPECT_LT(clock.now - before, 600'000u);

  // A counting loop runs at full speed, however long; a loop that changes nothing yields.
  place("boucle:\nlet x+=1\nif x<1000 goto boucle");
  before = clock.now;
  pass(0, 0);
  EXPECT_EQ(var("x"), 1000u);
  EXPECT_EQ(clock.now, before);
  place("boucle:\nif y<5 goto boucle");
  // With y below 5 and nothing to change it, the loop has no end of its own, so the step limit
  // stops it. It is set back to 0 so that later passes are not cut.
  passStepLimit = 1000;
  before = clock.now;
  pass(0, 0);
  passStepLimit = 0;
  // A thousand steps must use more than a second, over 1 ms a step on average, which shows that
  // the idle loop gives up time.
  EXPECT_GT(clock.now - before, 1'000'000u);
}

}  // namespace

namespace {

// Each Objet variable holds the number of the object with the same name, which is its position in
// the file: CollierL is 1 and Vautour 8. The object lines and these values must change together.
const char kFunctionDefinitions[] =
    "objet Main 0 \"\"\nobjet CollierL 1 \"\"\nobjet Colonne 1 \"\"\nobjet NoeudTit 1 \"\"\nobjet OeilOudj 1 \"\"\n"
    "objet Ouadj 1 \"\"\nobjet Scarabe 1 \"\"\nobjet Serpent 1 \"\"\nobjet Vautour 1 \"\"\n"
    "variable TIMER 0\nvariable passwarp 0\nvariable FlagVisite 0\nvariable FlagMouseVisee 1\n"
    "variable FlagSablier 1\nvariable FlagNbButinMontre 0\nvariable FlagTeleporteK12 0\n"
    "variable ObjetOuadj 5\nvariable ObjetColonne 2\nvariable ObjetNoeudTit 3\nvariable ObjetOeilOudj 4\n"
    "variable ObjetScarabe 6\nvariable ObjetVautour 8\nvariable ObjetCollierL 1\nvariable ObjetSerpent 7\n";

class FunctionsTest : public ScriptTest {
 protected:
  FunctionsTest() { loadDefinitions(kFunctionDefinitions); }
};

TEST_F(FunctionsTest, ObjectRulesOfFunctionsTwoToFour) {
  // Slots 0, 2 and 4 hold Ouadj, Scarabe and Colonne. Function 2 empties them and sets the
  // objects' values to 0, but leaves the 9, which is none of the listed objects.
  const uint32_t start[10] = {5, 9, 6, 0, 2, 0, 0, 0, 0, 0};
  std::memcpy(inventory, start, sizeof start);
  requestedFunction = 2;
  runRequestedFunction();
  const uint32_t afterTwo[10] = {0, 9, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(0, std::memcmp(inventory, afterTwo, sizeof afterTwo));
  EXPECT_EQ(objectValue("Ouadj"), 0u);
  EXPECT_EQ(objectValue("Serpent"), 0u);

  // This continues from the inventory left by function 2. Objects 5, 2, 3 and 4 go into the free
  // slots in that order, stepping over the 9 in slot 1.
  requestedFunction = 3;
  runRequestedFunction();
  const uint32_t afterThree[10] = {5, 9, 2, 3, 4, 0, 0, 0, 0, 0};
  EXPECT_EQ(0, std::memcmp(inventory, afterThree, sizeof afterThree));
  EXPECT_EQ(objectValue("OeilOudj"), 1u);
  EXPECT_EQ(objectValue("Scarabe"), 0u);

  // Function 4 takes back what function 3 gave, so it has to run after it.
  requestedFunction = 4;
  runRequestedFunction();
  EXPECT_EQ(inventory[0], 0u);
  EXPECT_EQ(objectValue("Colonne"), 0u);
}

// The first pass starts the hourglass and raises FlagSablier from 1 to 2. The two waits add up to
// 328 s, by which time it has run out: the flag becomes 3 and the teleport flag is set.
TEST_F(FunctionsTest, HourglassRunsOnStopwatchThree) {
  enterPlace("warpinit\nendinit\nfonction 5\nendwarp\n");
  runScriptPass();
  EXPECT_EQ(var("FlagSablier"), 2u);
  clock.now += 100'000'000;  // 100 s
  runScriptPass();
  EXPECT_EQ(scene::hourglassFrame, 8);
  clock.now += 228'000'000;
  runScriptPass();
  EXPECT_EQ(var("FlagSablier"), 3u);
  EXPECT_EQ(var("FlagTeleporteK12"), 1u);
  EXPECT_EQ(var("FlagMouseVisee"), 0u);
}

// The screen starts white so that black pixels prove the fade. It runs within a single pass, which
// therefore has to wait on the clock itself.
TEST_F(FunctionsTest, FadeToBlackPresentsStepsTwoHundredthsApart) {
  ASSERT_TRUE(core::allocateArena());
  for (int i = 0; i < 640 * 480; ++i) core::workScreen[i] = 0xFFFF;
  enterPlace("warpinit\nendinit\nfonction 7\nendwarp\n");
  uint64_t before = clock.now;
  runScriptPass();
  // One step is 20,000 ticks, two hundredths of a second, so at least two of them must have been
  // waited for.
  EXPECT_GE(clock.now - before, 20'000u * 2);  // more than one step
  // A step of 997 is no multiple of the 640 pixels of a row, so the 309 samples fall in different
  // columns. Both buffers must end up black.
  for (int i = 0; i < 640 * 480; i += 997) {
    EXPECT_EQ(core::workScreen[i], 0u);
    EXPECT_EQ(core::fromScreen[i], 0u);
  }
}

}  // namespace
