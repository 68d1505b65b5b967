// `zorvat-tool check` on a small sound data tree and on one with planted faults.
#include <string>

#include "support/capture.h"
#include "support/process.h"

using testing_support::TempDir;

namespace {

// These are 35 lines, a count the planted faults below rely on. After Main the objects stand in
// alphabetical order, which the lookup by name needs.
const char kDefinitions[] =
    "objet Main 0 \"la main\"\n"
    "objet Clef 0 \"une clef\"\n"
    "objet CollierL 0 \"\"\nobjet Colonne 0 \"\"\nobjet NoeudTit 0 \"\"\nobjet OeilOudj 0 \"\"\n"
    "objet Ouadj 0 \"\"\nobjet Scarabe 0 \"\"\nobjet Serpent 0 \"\"\nobjet Vautour 0 \"\"\n"
    "variable Level 1\nvariable TIMER 0\nvariable FlagVisite 0\nvariable FonduWarp 0\nvariable passwarp 0\n"
    "variable endgame 0\nvariable FlagDialScreen 0\nvariable FlagMouseVisee 0\nvariable FlagSablier 0\n"
    "variable FlagNbButinMontre 0\nvariable FlagTeleporteK12 0\nvariable IndiceVisuel 0\n"
    "variable Etoupe_Sur_Lampe 0\nvariable ObjetLampe 0\nvariable ObjetEtoupe 0\nvariable ObjetOuadj 0\n"
    "variable ObjetColonne 0\nvariable ObjetNoeudTit 0\nvariable ObjetOeilOudj 0\nvariable ObjetScarabe 0\n"
    "variable ObjetVautour 0\nvariable ObjetCollierL 0\nvariable ObjetSerpent 0\n"
    "personnage Pentaour 1 \"le pretre\"\n"
    "message MSGPORTE La porte est fermee\n";

const char kDialogues[] =
    "dpt01:\n<Bonjour.>\nif Level>=1 goto Dra01, Dra02\nramose.flc\nDra01:\n<Oui.>\nend\nDra02:\n<Non.>\nend\n";

// Each reference here has its target in the sound tree: PENTAOUR, dpt01 and MSGPORTE are declared,
// LIEU02 has a file of its own, and both zone numbers used by the script have a zone line. Ten
// lines in all.
const char kPlace[] =
    "Zone-1 0-0-10-10 1 PENTAOUR-x-dpt01 MSGPORTE\n"
    "Zone-2 0-20-10-10 9 :LIEU02\n"
    "centrage LIEU02=1.0\n"
    "warpinit\nendinit\n"
    "debut:\n"
    "if zoneclic=2 aller_warp 2\n"
    "if zone=1 dialoguer 1\n"
    "if TIMER<10 goto debut\n"
    "endwarp\n";

testing_support::CommandResult runCheck(const std::string& dir) { return testing_support::runTool("check " + dir); }

// The tree spreads its places over ref/FR and SPRITE/Level1 and gives the three encyclopedia files
// the same entry, 211, so that no cross reference is left open.
TEST(CheckTool, PassesASoundDataTree) {
  TempDir dir;
  dir.write("ref/FR/Zorvat.def", kDefinitions);
  dir.write("ref/FR/Level.txt", kDialogues);
  dir.write("ref/FR/LIEU01.def", kPlace);
  dir.write("SPRITE/Level1/LIEU02.def", "Zone-1 0-0-9-9 9 :OLD\nwarpinit\nendinit\nif zoneclic=1 aller_warp 1\nendwarp\n");
  dir.write("ref/FR/EspArbo.txt", "0: 211\r\n");
  dir.write("ref/FR/EspDoc.txt", "211. Le Nil\r\ncorps\r\n");
  dir.write("ref/FR/EspIndex.txt", "Nil//211\r\n");
  auto r = runCheck(dir.path());
  EXPECT_EQ(r.code, 0) << r.output();
  // The totals are checked besides the exit code, so a warning alone is enough to fail the test.
  EXPECT_NE(r.output().find("0 error(s), 0 warning(s)"), std::string::npos) << r.output();
}

// The line numbers expected below count from the top of the joined text. Adding or removing a line
// in one of the three constants shifts them.
TEST(CheckTool, ReportsEveryPlantedFaultWithItsLine) {
  TempDir dir;
  dir.write("ref/FR/Zorvat.def", std::string(kDefinitions) +
                                     "\n\r\n"
                                     "variable Porte 1\n"
                                     "variable porte 2\n"
                                     "objet Anneau 1\n"
                                     "objet Arbre 0 \"\"\n");
  dir.write(
      "ref/FR/Level.txt",
      std::string(kDialogues) + "XPT01:\n<Qui ?>\nend\nDPT02:\nsans chevron\nDPT03:\n<Va.>\ngoto DPT99\n");
  dir.write("ref/FR/LIEU01.def", std::string("Zone-3 0-0-1-1 2 Cle MSGABSENT\nZone-4 0-0-1-1 1 PT-x-dpt09\n") + kPlace +
                                     "warpinit\nif zone=42 goto nulle\nif zone=1 aller_warp 99\n");
  dir.write("ref/FR/LIEU04.def", "warpinit\nlet Level=1\nendinit\nif Level=1 lett Level=2\nendwarp\n");
  dir.write("SPRITE/level2/LIEU03.def", "warpinit\nendinit\n");
  dir.write("ref/FR/ALL/IMAGE.def", "warpinit\nendinit\n");  // a picture shown as a place, one folder down
  auto r = runCheck(dir.path());
  EXPECT_NE(r.code, 0);
  const char* expected[] = {
      "error: ref/FR/Zorvat.def:39: Erreur nom d\xC3\xA9ja utilis\xC3\xA9: variable porte 2",
      "error: ref/FR/Zorvat.def:40: Erreur dans la description d'objet: objet Anneau 1",
      "warning: ref/FR/Zorvat.def:41: objet introuvable par son nom",
      "warning: ref/FR/Level.txt:11: DIALOGUE : personnage absent de la table: XPT01",
      "error: ref/FR/Level.txt:15: DIALOGUE : Il n'y a pas de <> en debut: DPT02",
      "error: ref/FR/Level.txt:18: DIALOGUE : Reference inconnue: DPT99",
      "warning: ref/FR/LIEU01.def:1: message non declare: MSGABSENT",
      "warning: ref/FR/LIEU01.def:1: objet non declare: Cle",
      "warning: ref/FR/LIEU01.def:2: DIALOGUE : Reference inconnue: dpt09",
      "warning: ref/FR/LIEU01.def:14: zone sans ligne Zone-: 42",
      "warning: ref/FR/LIEU01.def:14: SCRIPT : Pas de reference a un GOTO: nulle",
      "error: ref/FR/LIEU01.def:15: SCRIPT : Numero zone inconnue: Zone-99",
      "warning: ref/FR/LIEU04.def:4: SCRIPT : Commande inconnue en fin de IF (en entrant): ",
      "error: ref/FR/ALL/IMAGE.def:1: Script sans les 3 Inits: ",
      "error: SPRITE/level2/LIEU03.def:1: Script sans les 3 Inits: ",
      "warning: ref/FR/EspDoc.txt:1: encyclopedia: absent, so empty",
      "7 error(s), 11 warning(s)",
  };
  // Each line is looked for anywhere in the output, so the order of the report is free. The list
  // spells out all 7 errors but 9 of the 11 warnings; the total covers the rest.
  for (const char* line : expected) EXPECT_NE(r.output().find(line), std::string::npos) << line << "\n" << r.output();
}

// The object right after MAIN is looked up by the same binary search as the others.
TEST(CheckTool, ReportsAnObjectOutOfOrderRightAfterMain) {
  // With Zebre in place of Clef the second object sorts after all those that follow it, so the
  // search by name moves to the wrong half and misses it.
  TempDir dir;
  std::string definitions = kDefinitions;
  // The 10 characters replaced are "objet Clef"; the value and the description stay, which leaves
  // the order as the one fault.
  definitions.replace(definitions.find("objet Clef"), 10, "objet Zebre");
  dir.write("ref/FR/Zorvat.def", definitions);
  auto r = runCheck(dir.path());
  EXPECT_NE(r.output().find("warning: ref/FR/Zorvat.def:2: objet introuvable par son nom"), std::string::npos)
      << r.output();
}

}  // namespace
