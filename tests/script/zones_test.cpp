// Zone lines of every type, the zone reader and the zones-under-the-pointer list.
#include "scene/zones.h"

#include "fixture.h"
#include "panorama/place.h"

using script_test::ScriptTest;

namespace {

using ZonesTest = ScriptTest;

// The type decides how the rest of the line is split. Type 3 keeps all the remaining words as its
// text and drops the carriage return, while type 4 keeps only the first word. Type 9 takes its
// target from the ALLER: word, and type 10 from the word that starts with a colon.
TEST_F(ZonesTest, ParsesEveryType) {
  struct Case {
    const char* line;
    uint32_t number, type;
    const char* first;
    const char* text;
    const char* target;
  } cases[] = {
      {"Zone-1 10-20-30-40 1 PENTAOUR-a-DPT01 MSGPARLER", 1, 1, "PENTAOUR-a-DPT01", "MSGPARLER", ""},
      {"Zone-2 0-0-1-1 2 Clef", 2, 2, "Clef", "", ""},
      {"Zone-3 0-0-1-1 3 Une belle vue\r", 3, 3, "", "Une belle vue", ""},
      {"Zone-4 0-0-1-1 4 levier tire", 4, 4, "", "levier", ""},
      {"Zone-5 0-0-1-1 5 Clef MSGSERRURE", 5, 5, "Clef", "MSGSERRURE", ""},
      {"Zone-6 0-0-1-1 6 MSGDOC", 6, 6, "MSGDOC", "", ""},
      {"Zone-7 0-0-1-1 7 DOC12 Papyrus", 7, 7, "DOC12", "Papyrus", ""},
      {"Zone-8 0-0-1-1 8 SON:vent MSGVENT", 8, 8, "", "MSGVENT", ""},
      {"Zone-9 0-0-1-1 9 ALLER:LIEU02 MSGALLER", 9, 9, "", "MSGALLER", "LIEU02"},
      {"Zone-10 0-0-1-1 10 HNM1:intro HNM2:FADE_OUT :OLD Sortie", 10, 10, "", "Sortie", "OLD"},
      {"Zone-11 0-0-1-1 11 rien", 11, 11, "", "", ""},
  };
  for (const Case& c : cases) {
    scene::ZoneRecord r;
    scene::parseZoneLine(c.line, r);
    EXPECT_EQ(r.number, c.number) << c.line;
    EXPECT_EQ(r.type, c.type) << c.line;
    EXPECT_STREQ(r.firstField, c.first) << c.line;
    EXPECT_STREQ(r.textField, c.text) << c.line;
    EXPECT_STREQ(r.targetPlace, c.target) << c.line;
  }
  scene::ZoneRecord r;
  scene::parseZoneLine("Zone-1 10-20-30-40 10 HNM1:intro HNM2:FADE_OUT :OLD", r);
  // The four numbers are read as top, left, height and width, so the row comes before the column.
  EXPECT_EQ(r.top, 10u);
  EXPECT_EQ(r.left, 20u);
  EXPECT_EQ(r.height, 30u);
  EXPECT_EQ(r.width, 40u);
  EXPECT_STREQ(r.sequenceList[0], "intro");
  EXPECT_STREQ(r.sequenceList[1], "FADE_OUT");
  EXPECT_STREQ(r.sequenceList[2], "");
  // The record is reused on purpose: the "intro" from the line before must be gone. NULL is stored
  // as an ordinary target name.
  scene::parseZoneLine("Zone-2 0-0-1-1 10 :NULL", r);
  EXPECT_STREQ(r.sequenceList[0], "");
  EXPECT_STREQ(r.targetPlace, "NULL");
}

// Zone-3 has its top left at x 200, y 100 and is 60 wide and 50 high. Both far edges belong to it,
// so it covers x 200 to 260 and y 100 to 150, and one pixel further only Zone-7 is left.
TEST_F(ZonesTest, HitTestIncludesEveryEdgeAndListsInOrder) {
  // With a flat picture the cases can give pointer positions in the same coordinates as the zones.
  panorama::flatPicture = 1;
  std::string text =
      "Zone-3 100-200-50-60 3 vue\nZone-1 100-200-10-10 3 coin\n  Zone-9 0-0-999-999 3 pas une ligne\n"
      "Zone-7 0-0-480-640 3 tout\n";
  script::setScriptText(text.data(), text.size());
  struct Case {
    int32_t x, y;
    std::vector<uint32_t> zones;
  } cases[] = {
      {200, 100, {3, 7}},  // Zone-1 comes after Zone-3 in the text and is numbered lower
      {260, 150, {3, 7}},
      {261, 150, {7}},
      {260, 151, {7}},
  };
  for (const Case& c : cases) {
    core::pointerX = c.x;
    core::pointerY = c.y;
    scene::collectZonesUnderPointer();
    std::vector<uint32_t> got(scene::zonesUnderPointer, scene::zonesUnderPointer + scene::zonesUnderPointerCount);
    EXPECT_EQ(got, c.zones) << c.x << "," << c.y;
  }
  // The pointer is still at 260,151 from the last case, where zone 7 is the only one.
  EXPECT_EQ(scene::findZoneUnderPointer(0), 7u);
  // Looking a zone up by number does find Zone-1, though the pointer list left it out.
  scene::parseZone(1);
  EXPECT_STREQ(scene::zoneRecord.textField, "coin");
  // The indented Zone-9 does not count as a zone line, and a failed lookup leaves number 0 rather
  // than the record of zone 1.
  scene::parseZone(9);
  EXPECT_EQ(scene::zoneRecord.number, 0u);
  panorama::flatPicture = 0;
}

}  // namespace
