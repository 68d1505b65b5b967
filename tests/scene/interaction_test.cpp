// The interaction step: the zones' own actions by type, the requested functions, and what the
// label step leaves of the texts it cuts.
#include "scene/interaction.h"

#include <cstring>

#include "scene/scene_state.h"
#include "scene/zones.h"
#include "scene_fixture.h"
#include "script/dialogue.h"
#include "script/interpreter.h"

namespace {

using scene_test::SceneTest;

const char kZones[] =
    "Zone-1 0-0-10-10 1 GARDIEN-a-garde\n"
    "Zone-2 0-20-10-10 2 XCLEF\n"
    "Zone-3 0-40-10-10 3 Une belle vue\n"
    "Zone-4 0-60-10-10 4 levier\n"
    "Zone-5 0-80-10-10 6 MSGDOC\n"
    "Zone-6 0-100-10-10 2 FANTOME\n";

class Interaction : public SceneTest {
 protected:
  Interaction() { game("objet XCLEF 0 \"une clef\"\nmessage MSGDOC Une stele //331\n"); }
  // A click on the zone at (x, 5) made active by the script, then the interaction step.
  void clickZone(int32_t x, int zone) {
    place(kZones, "zoneactive " + std::to_string(zone));
    pointAt(x, 5);
    click();
    scene::interactionStep();
  }
};

TEST_F(Interaction, ZoneActionsByType) {
  // A conversation is set up and the click used up, so that the tick it restarts when the
  // conversation ends at once does not see the click again.
  clickZone(5, 1);
  EXPECT_EQ(scene::dialogueState, 1);
  EXPECT_STREQ(script::conversationName, "garde");
  EXPECT_EQ(core::clickedButtons, 0u);
  scene::dialogueState = 0;

  clickZone(25, 2);
  EXPECT_EQ(hand(), 9u);
  EXPECT_EQ(script::objects[9].value, 1u);

  hand() = 0;  // zones act for an empty hand only
  for (int zone : {3, 4}) {
    clickZone(20 * zone - 15, zone);
    EXPECT_EQ(core::clickedButtons, 0u) << zone;
  }
}

TEST_F(Interaction, AMessageZoneOpensItsDocumentOnlyOnAMapOrInAVisit) {
  clickZone(85, 5);
  EXPECT_EQ(scene::encyclopediaOpen, 0);
  std::strcpy(scene::currentPlace, "NUIT");
  clickZone(85, 5);
  EXPECT_EQ(scene::encyclopediaOpen, 0x800A);
}

TEST_F(Interaction, TakingAnUndeclaredObjectIsAScriptError) {
  testing_support::Box box = fatal([&] { clickZone(105, 6); });
  EXPECT_EQ(box.caption, "SCRIPT : Numero objet inconnu dans PRENDRE");
  EXPECT_EQ(box.text, "FANTOME");
}

TEST_F(Interaction, RequestedFunctionsComeFirstAndFourStaysForTheNextPass) {
  place(kZones, "fonction 1");
  scene::interactionStep();
  EXPECT_EQ(scene::senetActive, 1);
  EXPECT_EQ(script::requestedFunction, 0u);
  script::inventory[3] = 9;
  place(kZones, "zoneactive 2\nfonction 4");
  pointAt(25, 5);
  click();
  scene::interactionStep();
  EXPECT_EQ(script::inventory[3], 0u);
  EXPECT_EQ(script::requestedFunction, 4u);
  EXPECT_EQ(hand(), 0u);  // the zone's action waits
}

TEST_F(Interaction, TheLabelCutsAMessageOnACopy) {
  place(kZones, "zoneactive 5");
  pointAt(85, 5);
  scene::interactionStep();
  scene::zoneLabelStep();
  EXPECT_STREQ(script::messageText("MSGDOC"), "Une stele //331");
}

}  // namespace
