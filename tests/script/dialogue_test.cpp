// Dialogue blocks: spoken lines, jumps, reply lists, conditions, animations and errors.
#include "script/dialogue.h"

#include <cstring>

#include "fixture.h"

using namespace script;
using script_test::ScriptTest;

namespace {

// DPT01 to XPT01 are well formed, apart from the missing character of XPT01; each block from DPT04
// on holds one fault. Both CR LF and LF line ends are used.
const char kDialogues[] =
    "DPT01:\r\n"
    "\r\n"
    "<Bonjour.>\r\n"
    "goto DPT02\r\n"
    "DPT02:\n"
    "<Que veux-tu ?>\n"
    "if Level>=2 let Porte=1\n"
    "show Sous-titre>\n"
    "if Level=1 end\n"
    "goto Dra01, Dra02,Dra03\n"
    "ramose_oui.flc\n"
    "Dra01:\n"
    "<Oui.>\n"
    "Dra02:\n"
    "<Non.>\n"
    "ramose_peut.flc\n"
    "Dra03:\n"
    "<Peut-etre.>\n"
    "dpt03:\n"
    "<Au revoir>\n"
    "end\n"
    "XPT01:\n"
    "<Qui ?>\n"
    "end\n"
    "DPT04:\n"
    "Pas de chevron\n"
    "DPT05:\n"
    "<a>\n"
    "if Level=1 show x\n"
    "hop\n"
    "DPT06:\n"
    "<a>\n"
    "goto Dra01,Dra99\n"
    "DPT07:\n"
    "<a>\n"
    "goto Dra01,Dra01,Dra01,Dra01,Dra01,Dra01,Dra01,Dra01,Dra01\n"
    "DPT08:\n"
    "<a>\n"
    "if Level>=1 let Porte/=0\n"
    "DPT09:\n<a>\ngoto DPT0123456789012345678901234567890\n";

class DialogueTest : public ScriptTest {
 protected:
  // The blocks test and set Level and Porte, so these must be declared first. The place name
  // becomes the first part of a speaker's animation path.
  DialogueTest() {
    loadDefinitions("variable Level 1\nvariable Porte 0\n");
    setDialogueText(kDialogues);
    std::strcpy(scene::currentPlace, "TEMPLE");
  }
};

TEST_F(DialogueTest, ABlockSpeaksAndJumpsToTheNext) {
  EXPECT_EQ(dialogueStep("DPT01"), 0);
  EXPECT_STREQ(dialogueSpeaker, "DPT01");
  EXPECT_STREQ(dialogueLine, "Bonjour.");
  EXPECT_STREQ(dialogueAnimation, "TEMPLE\\PENTAOUR");
  // A goto with a single label is a plain jump: the label goes to slot 0 while the count of
  // choices stays 0.
  EXPECT_EQ(choiceCount, 0);
  EXPECT_STREQ(choiceLabels[0], "DPT02");
}

TEST_F(DialogueTest, RepliesConditionsAndShowText) {
  // At level 1 the let is skipped, the show text is stored and "if Level=1 end" makes the step
  // return 1. At level 2 the let runs, the end is passed over and the goto offers its replies.
  EXPECT_EQ(dialogueStep("DPT02"), 1);  // level 1 ends the conversation
  EXPECT_EQ(var("Porte"), 0u);
  EXPECT_STREQ(dialogueShowText, "Sous-titre");

  variables[variableIndex("Level")].value = 2;
  EXPECT_EQ(dialogueStep("DPT02"), 0);
  EXPECT_EQ(var("Porte"), 1u);
  ASSERT_EQ(choiceCount, 3);
  const char* labels[] = {"Dra01", "Dra02", "Dra03"};
  const char* texts[] = {"Oui.", "Non.", "Peut-etre."};
  // A reply takes the nearest .flc line above its label: ramose_oui.flc serves both Dra01 and
  // Dra02, and ramose_peut.flc, which follows Dra02's text, serves Dra03.
  const char* animations[] = {"ramose_oui.flc", "ramose_oui.flc", "ramose_peut.flc"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_STREQ(choiceLabels[i], labels[i]);
    EXPECT_STREQ(choiceTexts[i], texts[i]);
    EXPECT_STREQ(choiceAnimations[i], animations[i]);
  }
}

TEST_F(DialogueTest, LabelsAreExactButTheCharacterTableIsNot) {
  // The block is written dpt03, so this exact spelling finds it, while DPT03 is an unknown
  // reference in the next test. The speaker's prefix still matches PENTAOUR in either case.
  EXPECT_EQ(dialogueStep("dpt03"), 1);
  EXPECT_STREQ(dialogueAnimation, "TEMPLE\\PENTAOUR");
  // A known character without an animation gives the word "NULL"; an unknown one gives a null
  // pointer, which XPT01 turns into a fatal error.
  EXPECT_STREQ(characterAnimation("MCA01"), "NULL");
  EXPECT_EQ(characterAnimation("MZZ01"), nullptr);
}

TEST_F(DialogueTest, FaultsStopWithTheirMessages) {
  struct Case {
    const char* label;
    const char* caption;
    const char* text;
  } cases[] = {
      {"DPT03", "DIALOGUE : Reference inconnue", "DPT03"},
      {"XPT01", "DIALOGUE : Pas de FLC de reference", "XPT01"},
      {"DPT04", "DIALOGUE : Il n'y a pas de <> en debut", "DPT04"},
      {"DPT05", "DIALOGUE : Commande inconnue", "DPT05"},
      {"DPT06", "DIALOGUE : Pas de reference a un GOTO", "Dra99"},
      {"DPT07", "DIALOGUE : Trop de reponses", "DPT07"},
      {"DPT08", "DIALOGUE : Division par ZERO", "DPT08"},
      {"DPT09", "DIALOGUE : Etiquette trop longue", "DPT09"},
  };
  // The box names the block in most cases, but for DPT06 it names the missing label, Dra99. DPT07
  // fails on its nine replies although they all name a label that exists.
  for (const Case& c : cases) {
    auto box = fatal([&] { dialogueStep(c.label); });
    EXPECT_EQ(box.caption, c.caption) << c.label;
    EXPECT_EQ(box.text, c.text) << c.label;
  }
  std::string longLine = "DPT01:\n<" + std::string(1100, 'a') + ">\nend\n";
  setDialogueText(longLine.c_str());
  EXPECT_EQ(fatal([&] { dialogueStep("DPT01"); }).caption, "DIALOGUE : Ligne trop longue");
  // Dra01 has no .flc line above it, so even a goto with a single reply label stops for want of an
  // animation.
  const char noAnimation[] = "DPT01:\n<a>\ngoto Dra01\nDra01:\n<b>\n";
  setDialogueText(noAnimation);
  auto box = fatal([&] { dialogueStep("DPT01"); });
  EXPECT_EQ(box.caption, "DIALOGUE : Pas de FLC de reference");
  EXPECT_EQ(box.text, "");
}

TEST_F(DialogueTest, ConversationFromAZone) {
  // The conversation is the last part of the zone's first field, put into lower case. State 1
  // means that it is set up and no line has been spoken yet.
  std::strcpy(scene::zoneRecord.firstField, "PENTAOUR-x-DPT01");
  startConversationFromZone();
  EXPECT_STREQ(conversationName, "dpt01");
  EXPECT_EQ(scene::dialogueState, 1);
}

}  // namespace
