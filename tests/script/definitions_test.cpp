// The definitions file: records, keywords anywhere, errors, lookups, the search and the timer.
#include "script/definitions.h"

#include "fixture.h"

using namespace script;
using script_test::ScriptTest;

namespace {

using DefinitionsTest = ScriptTest;

// The records also cover the line ends: CR LF, LF, CR alone and LF CR each end a record. Words
// after the closing quote of a description are ignored.
TEST_F(DefinitionsTest, ReadsEveryRecordKindWithValuesTakenAtDeclaration) {
  loadDefinitions(
      "objet Main 0 \"la main\"\r\n"
      "objet clef 7 \"une clef\" reste ignore\n"
      "variable B 5\r"
      "variable A B\n\r"
      "personnage Pentaour 3 \"le pretre\"\n"
      "variable B2 clef\n"
      "message MSGPORTE La porte est fermee / a revoir\n"
      "message Voir le papyrus//12\n"
      "message MSGVIDE\n");
  EXPECT_EQ(objectCount, 2);
  EXPECT_STREQ(objects[1].name, "CLEF");
  EXPECT_STREQ(objects[1].description, "une clef");
  // A was declared with the name B as its value and holds B's number, 5. B2 got 7 from the object
  // clef in the same way, so a value may name any earlier variable or object.
  EXPECT_EQ(variableValue("a"), 5u);
  EXPECT_EQ(variableValue("B2"), 7u);
  EXPECT_EQ(characterValue("pentaour"), 3u);
  EXPECT_STREQ(characters[0].description, "le pretre");
  EXPECT_EQ(objectValue("main"), 0u);
  // An object's number is its position in the file, from 0, and is separate from its value: clef
  // has number 1 and value 7.
  EXPECT_EQ(objectNumber("CLEF"), 1u);
  EXPECT_EQ(objectNumber("MAIN"), 0u);
  // Leading digits are read as a number and the rest is dropped. A word that is neither a number
  // nor a declared name gives kNotFound.
  EXPECT_EQ(valueOf("12abc"), 12u);
  EXPECT_EQ(valueOf("inconnu"), kNotFound);

  // A single slash ends the text, and the space before it stays. The double slash of "//12" does
  // not cut.
  EXPECT_STREQ(messageText("MSGPORTE"), "La porte est fermee ");
  // A name that does not begin with MSG in capitals comes back as its own text, while an unknown
  // one that does gives the fixed "Message INCONNU".
  EXPECT_STREQ(messageText("msgporte"), "msgporte");
  EXPECT_STREQ(messageText("MSGAUTRE"), "Message INCONNU");
  EXPECT_STREQ(messageText(""), "");
  // A message without an MSG name is stored with an empty name, so it is reached by its index.
  EXPECT_STREQ(messageByIndex(1), "Voir le papyrus//12");
  EXPECT_STREQ(messages[1].name, "");
  EXPECT_STREQ(messageByIndex(2), "");
}

// A keyword is found in the middle of a word. In "objets 4" the name is what follows "objet", the
// letter s, stored in capitals.
TEST_F(DefinitionsTest, FindsKeywordsInsideWords) {
  loadDefinitions("objet Main 0 \"\"\n// les objets 4 \"z\"\ntexte sans mot cle\n");
  EXPECT_EQ(objectCount, 2);
  EXPECT_STREQ(objects[1].name, "S");
  // Here the name is again the s and the value is the word "ici", which is no number and no
  // declared name, so the load ends.
  auto box = fatal([&] { loadDefinitions("// deux variables ici\n"); });
  EXPECT_EQ(box.caption, "Erreur dans la valeur de la variable");
  EXPECT_EQ(box.text, "// deux variables ici");
}

// Each case is loaded by itself and must end in a fatal box whose text is the offending line, the
// last one unless the case says otherwise.
TEST_F(DefinitionsTest, EveryLoaderErrorNamesTheLine) {
  struct Case {
    const char* line;
    const char* caption;
    const char* text = nullptr;  // the offending line when it is not the last one
  } cases[] = {
      {"objet", "Erreur dans la definition d'objet"},
      {"objet ABCDEFGHIJKLMNOPQRSTUVWXYZ012345 1 \"x\"", "Erreur nom de l'objet trop long"},
      {"objet 3Clef 1 \"x\"", "Erreur nom deja utilise"},
      {"objet Clef", "Erreur dans la valeur d'objet"},
      {"objet Clef Zut \"x\"", "Erreur dans la valeur de l'objet"},
      {"objet Clef 1", "Erreur dans la description d'objet"},
      {"objet Clef 1 x", "Erreur dans la description d'objet"},
      {"objet Clef 1 \"ouverte", "Erreur nom de description d'objet trop long"},
      {"objet Clef 1 \"0123456789012345678901234567890123456789\"", "Erreur nom de description d'objet trop long"},
      {"variable", "Erreur dans la definition de la variable"},
      {"variable ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUV 1", "Erreur nom de la variable trop long"},
      {"variable Porte 1\nvariable porte 2", "Erreur nom d\xE9ja utilis\xE9"},
      {"variable Plus_tard A\nvariable A 1", "Erreur dans la valeur de la variable", "variable Plus_tard A"},
      {"personnage", "Erreur dans la definition du personnage"},
      {"personnage ABCDEFGHIJKLMNOPQRSTUVWXYZ012345 1 \"x\"", "Erreur nom du personnage trop long"},
      {"personnage Porte 1 \"x\"\npersonnage PORTE 1 \"x\"", "Erreur nom deja utilise"},
      {"personnage Pt", "Erreur dans la valeur du personnage"},
      {"personnage Pt 1", "Erreur dans la description du personnage"},
      {"personnage Pt 1 \t", "Erreur dans la description de personnage"},
      {"personnage Pt 1 \"x", "Erreur nom de description de personnage trop long"},
      {"message  \t", "Erreur dans la definition du message"},
  };
  for (const Case& c : cases) {
    auto box = fatal([&] { loadDefinitions(c.line); });
    EXPECT_EQ(box.caption, c.caption) << c.line;
    std::string line = c.line;
    // With no line break in the text rfind gives npos, and adding 1 wraps to 0, so substr returns
    // the whole line.
    EXPECT_EQ(box.text, c.text ? c.text : line.substr(line.rfind('\n') + 1)) << c.line;
  }
}

// Capacity minus one records load without an error, and one more is fatal. The message case must
// stay last, since the check after the loop reads the count it leaves.
TEST_F(DefinitionsTest, TablesFillToOneBelowTheirCapacity) {
  struct Case {
    const char* format;
    int capacity;
    const char* caption;
  } cases[] = {
      {"objet O%03d 1 \"\"\n", kObjectCapacity, "Erreur MAXI_OBJET depasse"},
      {"variable V%03d 1\n", kVariableCapacity, "Erreur MAXI_VARIABLE depasse"},
      {"personnage P%03d 1 \"\"\n", kCharacterCapacity, "Erreur MAXI_PERSONNAGE depasse"},
      {"message MSG%03d t\n", kMessageCapacity, "Erreur MAXI_MESSAGE depasse"},
  };
  for (const Case& c : cases) {
    std::string text;
    char line[64];
    for (int i = 0; i < c.capacity - 1; ++i) {
      std::snprintf(line, sizeof line, c.format, i);
      text += line;
    }
    loadDefinitions(text);
    std::snprintf(line, sizeof line, c.format, c.capacity - 1);
    auto box = fatal([&] { loadDefinitions(text + line); });
    EXPECT_EQ(box.caption, c.caption);
    EXPECT_EQ(box.text, "");
  }
  EXPECT_EQ(messageCount, kMessageCapacity);  // the last one was stored before the error
}

TEST_F(DefinitionsTest, SortedTablesFindEveryNameAndObjectsNeedFileOrder) {
  loadDefinitions("variable ZETA 1\nvariable ALPHA 2\nvariable MU 3\n");
  EXPECT_EQ(variableIndex("zeta"), 2u);
  EXPECT_EQ(variableIndex("ALPHA"), 0u);
  EXPECT_EQ(variableIndex("Mu"), 1u);

  // The names are written from the highest to the lowest, the reverse of the table's order, so
  // each index i expected below depends on the sort.
  std::string text;
  for (int i = kVariableCapacity - 2; i >= 0; --i) text += "variable V" + std::to_string(1000 + i * 7) + " 1\n";
  // A load starts from empty tables: with the three variables of the previous text still there,
  // this one would go past the capacity.
  loadDefinitions(text);
  for (int i = 0; i < kVariableCapacity - 1; ++i)
    EXPECT_EQ(variableIndex(("V" + std::to_string(1000 + i * 7)).c_str()), static_cast<uint32_t>(i));

  std::string sortedObjects = "objet Main 0 \"\"\n";
  for (int i = 1; i < kObjectCapacity - 1; ++i) sortedObjects += "objet O" + std::to_string(100 + i) + " 1 \"\"\n";
  loadDefinitions(sortedObjects);
  for (int i = 1; i < kObjectCapacity - 1; ++i)
    EXPECT_EQ(objectNumber(("O" + std::to_string(100 + i)).c_str()), static_cast<uint32_t>(i));

  // Objects are not sorted, because their position is their number. A comes after C here, so the
  // search looks for it before B and gives up.
  loadDefinitions("objet Main 0 \"\"\nobjet B 1 \"\"\nobjet C 1 \"\"\nobjet A 1 \"\"\n");
  EXPECT_EQ(objectNumber("A"), kNotFound);  // out of order: the search cannot reach it
}

// The first second passes before the reset and must not count. Then 1,230,000 ticks of one
// microsecond make 123 hundredths.
TEST_F(DefinitionsTest, TimerCountsHundredthsOnStopwatchOne) {
  loadDefinitions("variable TIMER 0\n");
  panorama::stopwatchStart(1);
  clock.now += 1'000'000;
  timerReset();
  EXPECT_EQ(var("TIMER"), 0u);
  clock.now += 1'230'000;
  timerRefresh();
  EXPECT_EQ(var("TIMER"), 123u);
  // The stopwatch now reads less than at the reset, and the result is held at 0 instead of
  // wrapping to a huge unsigned number.
  panorama::stopwatchStart(1);  // restarted since the reset: a negative difference
  timerRefresh();
  EXPECT_EQ(var("TIMER"), 0u);
}

// The timer looks its variable up by name, so a definitions file without TIMER stops at the first
// refresh and not at the load.
TEST_F(DefinitionsTest, MissingEngineNameStopsWithItsName) {
  loadDefinitions("variable Level 1\n");
  auto box = fatal([&] { timerRefresh(); });
  EXPECT_EQ(box.caption, "Erreur variable non declaree");
  EXPECT_EQ(box.text, "TIMER");
}

}  // namespace
