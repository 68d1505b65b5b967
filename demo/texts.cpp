// The demo's texts: the definitions file, the dialogue file, the places' scripts, the
// encyclopedia's three files, the credits and the help.
#include <cstdio>
#include <sstream>

#include "demo/layout.h"
#include "demo/parts.h"
#include "demo/story.h"
#include "demo/world.h"

namespace demo {

namespace {

// ---- the definitions file ----

// Objects after the hand stand in alphabetical order (the engine finds them by a binary search);
// their numbers fit the engine's own tables: 11 (the lamp) shows document 363, 25 (the papyrus)
// the picture ALL\LETTRE, 27 (the seal) document 331. The others belong to the world and wait for
// places to come; eight of them are the engine's own.
const char* const kObjects[][2] = {
    {"MAIN", "La main"},
    {"AIGUIERE", "Une aiguière"},
    {"AMULETTE", "Une amulette"},
    {"BRACELET", "Un bracelet"},
    {"CALAME", "Un calame"},
    {"CollierL", "Un collier large"},
    {"Colonne", "Une colonnette"},
    {"COUPE", "Une coupe"},
    {"DIADEME", "Un diadème"},
    {"ENCRIER", "Un encrier"},
    {"ETOUPE", "De l'étoupe"},
    {"LAMPE", "Une lampe à huile"},
    {"MIROIR", "Un miroir"},
    {"NoeudTit", "Un nœud de ceinture"},
    {"OeilOudj", "Un œil oudjat"},
    {"Ouadj", "Un sceptre ouadj"},
    {"OUTIL", "Un outil"},
    {"PAGAIE", "Une pagaie"},
    {"PAGNE", "Un pagne"},
    {"PALETTE", "Une palette de scribe"},
    {"PALME", "Une palme"},
    {"PANIER", "Un panier"},
    {"PANTHERE", "Une peau de panthère"},
    {"PAON", "Une plume"},
    {"PAPILLON", "Un papillon d'or"},
    {"PAPYRUS", "Un papyrus scellé"},
    {"Scarabe", "Un scarabée"},
    {"SCEAU", "Le sceau du temple"},
    {"Serpent", "Un serpent de bronze"},
    {"Vautour", "Un vautour d'or"},
};

// Name and starting value of each variable. The values of the Objet... entries are positions in
// kObjects counted from 0, the hand being 0: ETOUPE stands at 10, LAMPE at 11, Vautour at 29.
// Adding, removing or moving an object shifts the ones after it, so these numbers must then change
// too, and so must the 27 (SCEAU) that the court's script compares with MAIN. A variable that a
// script here tests or sets should have its line in this table.
const char* const kVariables[][2] = {
    {"Level", "1"}, {"TIMER", "0"}, {"FlagVisite", "0"}, {"FonduWarp", "0"}, {"passwarp", "0"}, {"endgame", "0"},
    {"FlagDialScreen", "0"}, {"FlagMouseVisee", "0"}, {"FlagSablier", "0"}, {"FlagNbButinMontre", "0"},
    {"FlagTeleporteK12", "0"}, {"Etoupe_Sur_Lampe", "0"}, {"ObjetEtoupe", "10"}, {"ObjetLampe", "11"},
    {"ObjetOuadj", "15"}, {"ObjetColonne", "6"}, {"ObjetNoeudTit", "13"}, {"ObjetOeilOudj", "14"},
    {"ObjetScarabe", "26"}, {"ObjetVautour", "29"}, {"ObjetCollierL", "5"}, {"ObjetSerpent", "28"},
    // The story's own.
    {"Mission", "0"}, {"PartieSenet", "0"}, {"SenetJoue", "0"}, {"LampeAllumee", "0"}, {"SceauRendu", "0"},
    {"FinDite", "0"}, {"SalleNettoyee", "0"}, {"QuaiLampe", "0"}, {"QuaiEtoupe", "0"}, {"CoussinVide", "0"},
    {"Visites", "0"},
};

// Messages by number: the first ones are the engine's (clues 0 to 15, menus, options, the
// encyclopedia's categories); named ones follow.
const char* const kNumberedMessages[57] = {
    "Le plan de la salle hypostyle", "Le dessin de la lampe", "Indice", "Indice", "Indice", "Indice", "Indice",
    "Indice", "Indice", "Indice", "Indice", "Indice", "Indice", "Indice", "Indice", "Indice",
    "Nouvelle partie", "Charger une partie", "Visite guidée", "Encyclopédie", "Options", "Quitter",
    "Annuler", "Valider", "Oui", "Non", "Un instant...",
    "Le pays", "Le temple", "Les hommes", "Le pharaon", "Les dieux",
    "Sauvegarder", "Retour au jeu", "Quitter la partie", "Partie sauvegardée", "Aucune partie",
    "Chargement", "Lecture impossible", "Fin de la démonstration",
    "Caméra : normale", "Caméra : rapide", "Caméra : très rapide", "Caméra : lente", "Caméra : très lente",
    "Sous-titres : oui", "Sous-titres : non", "Réglages", "Langue : français", "Démonstration",
    "Musique : oui", "Musique : non", "Aide", "Retour", "Continuer la visite", "Terminer la visite",
    "- libre -",
};

// Key first, then the text. The zone lines quote the key letter for letter and nothing here checks
// that it exists, so rename a key in both places. A few texts end in // and a number, which goes
// out as part of the text; each of them belongs to a zone that a script passes to zoneactive.
const char* const kNamedMessages[][2] = {
    {"MSGCOUR", "La cour du temple"},
    {"MSGQUAI", "Le quai du fleuve"},
    {"MSGVILLAGE", "Le village des artisans//101"},
    {"MSGJCOUR", "La cour du temple//201"},
    {"MSGJQUAI", "Le quai du fleuve//102"},
    {"MSGSALLE", "Vers la salle hypostyle"},
    {"MSGVERSQUAI", "Vers le quai"},
    {"MSGVERSCOUR", "Vers le temple"},
    {"MSGSORTIE", "Vers la carte"},
    {"MSGSENET", "Le plateau de senet"},
    {"MSGBRASERO", "Le brasero"},
    {"MSGRELIEF", "Les bas-reliefs du mur nord"},
    {"MSGPYLONE", "Le pylône//203"},
    {"MSGDONNER", "Donner le sceau au gardien"},
    {"MSGRETOUR", "Retour à la cour"},
    {"MSGSANCTUAIRE", "Le sanctuaire"},
    {"MSGPEINTURE", "Les peintures murales//202"},
    {"MSGALLUMER", "Poser la lampe sur le porte-lampe"},
    {"MSGMECHE", "Cette lampe n'a pas de mèche"},
    {"MSGFLEUVE", "Le fleuve"},
    {"MSGAUTEL", "L'autel du fleuve//102"},
    {"MSGREVENIR", "Revenir dans la salle"},
    {"MSGREPOSER", "Reposer le papyrus"},
    {"MSGREMETTRE", "Rendre le dessin"},
};

// Writes one declaration per line in a fixed order: objects, variables, the person, then the
// messages.
std::string definitions() {
  std::ostringstream s;
  s << "// Definitions of the demo: things, values, people and texts of the game.\n";
  for (auto& o : kObjects) s << "objet " << o[0] << " 0 \"" << o[1] << "\"\n";
  s << "\n";
  for (auto& v : kVariables) s << "variable " << v[0] << " " << v[1] << "\n";
  s << "variable IndiceVisuel 0\n";
  // Numbers below 10 get a leading zero, so the names run from IndiceVisuel01 to IndiceVisuel16,
  // beside the plain IndiceVisuel above. The papyrus's picture script sets IndiceVisuel02 and
  // relies on this spelling.
  for (int k = 1; k <= 16; ++k) s << "variable IndiceVisuel" << (k < 10 ? "0" : "") << k << " 0\n";
  s << "\npersonnage HORI 0 \"Hori, le gardien du temple\"\n\n";
  // These lines carry no number: a message's number is its place in the array, counted from 0. An
  // entry put in the middle would renumber all that follow, which is why spare places keep a text
  // of their own. The named messages come after and are found by key.
  for (const char* m : kNumberedMessages) s << "message " << m << "\n";
  for (auto& m : kNamedMessages) s << "message " << m[0] << " " << m[1] << "\n";
  return s.str();
}

// ---- the dialogue file ----

std::string dialogueFile() {
  std::ostringstream s;
  // Every reply list looks back for the line naming the player's animation.
  s << "COUR\\RAMOSE.flc\n\n";
  // A block is its label with a colon, the spoken line in angle brackets, its statements one per
  // line and an empty line to close it. Blocks keep the order dialogueBlocks() gives them.
  for (const DialogueBlock& b : dialogueBlocks()) {
    s << b.label << ":\n<" << b.line << ">\n";
    for (const std::string& st : b.statements) s << st << "\n";
    s << "\n";
  }
  return s.str();
}

// ---- location scripts ----

std::string zone(int n, const std::string& rect, int type, const std::string& fields) {
  // All the zone lines pass through here. The number n is what the script's zoneclic=n, zoneactive
  // n and aller_warp n refer to, so renumbering a zone means changing the script text below it as
  // well. What the fields must hold depends on the type: type 9 takes a destination and a message,
  // type 3 a plain sentence, type 2 an object's name.
  return "Zone-" + std::to_string(n) + " " + rect + " " + std::to_string(type) + " " + fields + "\n";
}
std::string zone(int n, const ZoneRect& r, int type, const std::string& fields) { return zone(n, r.text(), type, fields); }
// The order is top, left, height, width, so y goes before x: a box at x=10, y=20, 30 wide and 40
// high becomes 20-10-40-30.
std::string zone(int n, const ScreenBox& b, int type, const std::string& fields) {
  return zone(n, std::to_string(b.y) + "-" + std::to_string(b.x) + "-" + std::to_string(b.h) + "-" + std::to_string(b.w),
              type, fields);
}

// Projects the landmark's box, from its corner lo to its corner hi, onto the panorama as seen from
// the spot's eye. Zones computed this way follow the world when a landmark or an eye moves, with
// no rectangle to correct by hand. The margin is larger for things that are hard to hit, such as
// the papyrus with 12.
ZoneRect seen(Spot spot, const char* mark, int margin = 4) {
  Landmark m = landmark(mark);
  return panoramaRect(eyeAt(spot), m.lo, m.hi, margin);
}

// The camera on arrival from a place, looking at a landmark.
std::string centrage(const std::string& from, Spot spot, const char* mark, double pitch) {
  Landmark m = landmark(mark);
  // The middle of the box minus the eye is the direction to look in; its panorama column then
  // gives the yaw. The pitch isn't computed from the landmark: the caller chooses it.
  double column = panoramaColumn((m.lo + m.hi) * 0.5 - eyeAt(spot));
  char line[128];
  std::snprintf(line, sizeof line, "centrage %s=%.3f %.2f\n", from.c_str(), yawForColumn(column), pitch);
  return line;
}

// Both maps have the same three zones, so the numbers 1 to 3 mean the same by day and by night. By
// night a click on 1 or 2 travels there; by day these two go to zoneactive, as the village does on
// both maps, and their messages are the ones with a number at the end.
std::string mapScript(bool day) {
  std::string s = "// " + std::string(day ? "La carte de jour, pour la visite guidée." : "La carte de nuit.") + "\n";
  s += zone(1, kMapCourt, 9, day ? "aller:COUR MSGJCOUR" : "aller:COUR MSGCOUR");
  s += zone(2, kMapQuay, 9, day ? "aller:QUAI MSGJQUAI" : "aller:QUAI MSGQUAI");
  s += zone(3, kMapVillage, 6, "MSGVILLAGE");
  s += "warpinit\n";
  s += day ? "music d1\n" : "music n1\n";
  s += "endinit\n";
  if (day) {
    s += "zoneactive 1\nzoneactive 2\n";
  } else {
    s += "if zoneclic=1 aller_warp 1\nif zoneclic=2 aller_warp 2\n";
  }
  s += "zoneactive 3\nendwarp\n";
  return s;
}

std::string courtScript() {
  const Spot c = Spot::Court;
  std::string s = "// La cour du temple, la nuit.\n";
  for (const char* from : {"NUIT", "JOUR"}) s += centrage(from, c, "keeper", 0.12);
  s += centrage("SALLE", c, "keeper", 0.12);
  s += centrage("QUAI", c, "keeper", 0.12);
  // Two boxes serve twice. The keeper is zone 3, to talk to, and zone 8, to be given the seal; the
  // door is zone 9, to the night map, and zone 10, to the day map. The script picks by naming only
  // the door zone that suits the current mode.
  ZoneRect keeper = seen(c, "keeper", 10), door = seen(c, "eastDoor");
  s += zone(1, seen(c, "gate"), 9, "aller:SALLE MSGSALLE");
  s += zone(2, seen(c, "westOpening"), 10, "HNM:chemin aller:QUAI MSGVERSQUAI");
  s += zone(3, keeper, 1, "HORI-gardien-dvi01");
  s += zone(4, seen(c, "senetTable"), 4, "MSGSENET");
  s += zone(5, seen(c, "stele"), 3, "Une stèle gravée au nom du dieu-lune");
  s += zone(6, seen(c, "relief"), 7, "bas-reliefs MSGRELIEF");
  s += zone(7, seen(c, "brazier"), 8, "son:feu MSGBRASERO");
  s += zone(8, keeper, 5, "SCEAU MSGDONNER");
  s += zone(9, door, 9, "aller:NUIT MSGSORTIE");
  s += zone(10, door, 9, "aller:JOUR MSGSORTIE");
  // The pylon's strip takes its columns from the gate but lies above it. With the gate's top at
  // row 400 it covers rows 250 to 390 and so leaves the way through the gate free. The clamp keeps
  // the top from going negative; a gate starting above row 140 would make the two meet.
  ZoneRect pylon = seen(c, "gate", 0);
  pylon.top = std::max(0, pylon.top - 150);
  pylon.height = 140;
  s += zone(11, pylon, 6, "MSGPYLONE");
  // The visit branches off before any story line, so a tour can neither talk to the keeper nor end
  // the game. The seal's ending takes several steps: a click on zone 8 sets SceauRendu, the next
  // line empties the hand if it still holds object 27, the seal, and the dialogue opens as long as
  // FinDite is 0. This script only reads FinDite; once it is 1, endgame is set. PartieSenet is
  // likewise only read, and until it is 1 the senet table does nothing.
  s += "warpinit\nmusic n1\nlet Visites+=1\nendinit\n"
       "if FlagVisite=1 goto visite\n"
       "fonction 5\n"
       "if zoneclic=1 aller_warp 1\n"
       "if zoneclic=2 aller_hnm_warp 2\n"
       "if zoneclic=3 dialoguer 3\n"
       "if zoneclic=4 and PartieSenet=1 fonction 1 let SenetJoue=1\n"
       "if zoneclic=5 sound gong\n"
       "if zoneclic=6 bmouse\n"
       "if zoneclic=7 sound feu\n"
       "if zoneclic=8 let SceauRendu=1\n"
       "if SceauRendu=1 and MAIN=27 let MAIN=0\n"
       "if SceauRendu=1 and FinDite=0 dialoguer 3\n"
       "if FinDite=1 let endgame=1\n"
       "if zoneclic=9 aller_warp 9\n"
       "zoneactive 11\n"
       "if zone=7 son_3d 7\n"
       "endwarp\n"
       "visite:\n"
       "if zoneclic=1 aller_warp 1\n"
       "if zoneclic=2 aller_hnm_warp 2\n"
       "if zoneclic=5 sound gong\n"
       "if zoneclic=10 aller_warp 10\n"
       "zoneactive 6\n"
       "zoneactive 11\n"
       "endwarp\n";
  return s;
}

// One lamp stand gives three zones and the niche two, so that the same spot answers differently as
// the story advances. Zone 2 lights the lamp, 8 says that the wick is missing and 7 describes the
// empty stand; zone 4 enters the sanctuary, 5 says that it is too dark.
std::string hallScript() {
  const Spot h = Spot::Hall;
  std::string s = "// La salle hypostyle. Le porte-lampe attend la lampe garnie d'étoupe.\n";
  s += centrage("COUR", h, "niche", 0.08);
  s += centrage("NICHE", h, "niche", 0.08);
  s += "editspr 0 4 0\neditspr 4 1 0\n";
  ZoneRect stand = seen(h, "lampStand", 8), niche = seen(h, "niche");
  ZoneRect gate = seen(h, "hallGate");
  // A box on both sides of the seam has its extremes near the two ends of the panorama, so its
  // width comes out as almost the full turn and the exit would cover the whole room. It is cut to
  // the 247 columns from 1800 to 2047; top and height stay as computed.
  if (gate.width > 1000) {  // the gate is behind the player, across column 0: its left part
    gate.left = 1800;
    gate.width = 2047 - 1800;
  }
  s += zone(1, gate, 9, "aller:COUR MSGRETOUR");
  s += zone(2, stand, 5, "LAMPE MSGALLUMER");
  s += zone(3, seen(h, "papyrus", 12), 2, "PAPYRUS");
  s += zone(4, niche, 9, "aller:NICHE MSGSANCTUAIRE");
  s += zone(5, niche, 3, "Il fait trop sombre pour entrer dans le sanctuaire.");
  s += zone(6, seen(h, "painting"), 6, "MSGPEINTURE");
  s += zone(7, stand, 3, "Un porte-lampe de bronze, vide.");
  s += zone(8, stand, 5, "LAMPE MSGMECHE");
  // The order of the tests makes the puzzle. The lit lamp is tested before the wick, so once
  // LampeAllumee is 1 the stand can't be lit again and the niche opens. Without tow on the lamp
  // the script leaves through sansmeche and never reaches the test of zone 2. Taking the papyrus
  // leads to nettoie once, since SalleNettoyee is set there; after decompress the flame is started
  // again if it was burning. In eclaire the flame is replayed each time TIMER passes 8, which then
  // restarts from 0.
  s += "warpinit\nmusic m2\n"
       "if PAPYRUS=0 animspr 2\n"
       "if LampeAllumee=1 animspr 1\n"
       "endinit\n"
       "if FlagVisite=1 goto visite\n"
       "fonction 5\n"
       "if zoneclic=1 aller_warp 1\n"
       "if zoneclic=6 bmouse\n"
       "if PAPYRUS=0 zoneactive 3\n"
       "if PAPYRUS=1 and SalleNettoyee=0 goto nettoie\n"
       "if LampeAllumee=1 goto eclaire\n"
       "if zoneclic=5 bmouse\n"
       "if zoneclic=7 bmouse\n"
       "if Etoupe_Sur_Lampe=0 goto sansmeche\n"
       "if zoneclic=2 goto allume\n"
       "endwarp\n"
       "sansmeche:\n"
       "if zoneclic=8 bmouse\n"
       "endwarp\n"
       "allume:\n"
       "let LampeAllumee=1\n"
       "let MAIN=0\n"
       "sound feu\n"
       "fonction 7\n"
       "animspr 1\n"
       "fonction 6\n"
       "endwarp\n"
       "nettoie:\n"
       "let SalleNettoyee=1\n"
       "decompress\n"
       "if LampeAllumee=1 animspr 1\n"
       "endwarp\n"
       "eclaire:\n"
       "if zoneclic=4 aller_warp 4\n"
       "if TIMER>8 goto flamme\n"
       "endwarp\n"
       "flamme:\n"
       "let TIMER=0\n"
       "animspr 1\n"
       "endwarp\n"
       "visite:\n"
       "if zoneclic=1 aller_warp 1\n"
       "zoneactive 6\n"
       "endwarp\n";
  return s;
}

std::string quayScript() {
  const Spot q = Spot::Quay;
  std::string s = "// Le quai du fleuve : une lampe sur l'autel, de l'étoupe dans la barque.\n";
  for (const char* from : {"NUIT", "JOUR", "COUR"}) s += centrage(from, q, "altar", 0.1);
  s += "editspr 0 1 0\neditspr 1 1 0\n";
  // One box for two exits: zone 6 leads to the night map in the story, zone 7 to the day map in
  // the visit.
  ZoneRect north = seen(q, "quayNorth");
  s += zone(1, seen(q, "quayPath"), 9, "aller:COUR MSGVERSCOUR");
  s += zone(2, seen(q, "altar"), 6, "MSGAUTEL");
  s += zone(3, seen(q, "tow", 6), 2, "ETOUPE");
  s += zone(4, seen(q, "boat"), 3, "Une barque de papyrus, amarrée au quai.");
  s += zone(5, seen(q, "river", 0), 8, "son:eau MSGFLEUVE");
  s += zone(6, north, 9, "aller:NUIT MSGSORTIE");
  s += zone(7, north, 9, "aller:JOUR MSGSORTIE");
  s += zone(8, seen(q, "lamp", 6), 2, "LAMPE");
  // Sprite 1 is the lamp and sprite 2 the tow, each shown only while its object hasn't been taken.
  // Taking the lamp makes LAMPE=1 with QuaiLampe still 0, so nettoie runs: it sets QuaiLampe,
  // calls decompress and shows the tow again if it is still there. The two Quai flags make this
  // happen once per object; without them every pass would go back to nettoie. The visit names
  // neither zone 3 nor zone 8, so nothing can be picked up on a tour.
  s += "warpinit\nmusic s1\nshow quai\n"
       "if LAMPE=0 animspr 1\n"
       "if ETOUPE=0 animspr 2\n"
       "endinit\n"
       "if FlagVisite=1 goto visite\n"
       "fonction 5\n"
       "if zoneclic=1 aller_warp 1\n"
       "zoneactive 2\n"
       "if LAMPE=0 zoneactive 8\n"
       "if ETOUPE=0 zoneactive 3\n"
       "if zoneclic=4 bmouse\n"
       "if zoneclic=5 sound eau\n"
       "if zoneclic=6 aller_warp 6\n"
       "if LAMPE=1 and QuaiLampe=0 goto nettoie\n"
       "if ETOUPE=1 and QuaiEtoupe=0 goto nettoie\n"
       "if TIMER>1500 goto clapotis\n"
       "endwarp\n"
       "nettoie:\n"
       "if LAMPE=1 let QuaiLampe=1\n"
       "if ETOUPE=1 let QuaiEtoupe=1\n"
       "decompress\n"
       "if LAMPE=0 animspr 1\n"
       "if ETOUPE=0 animspr 2\n"
       "endwarp\n"
       "clapotis:\n"
       "let TIMER=0\n"
       "sounds eau\n"
       "endwarp\n"
       "visite:\n"
       "if zoneclic=1 aller_warp 1\n"
       "if zoneclic=7 aller_warp 7\n"
       "zoneactive 2\n"
       "endwarp\n";
  return s;
}

// There is no branch for the visit, because the hall's visit part doesn't offer zone 4, the only
// way in. CoussinVide lets the change of sprite after the seal is taken happen a single time.
std::string nicheScript() {
  std::string s = "// Le sanctuaire, au fond de la salle : le sceau sur son coussin.\n";
  s += "editspr 0 1 0\neditspr 1 1 0\n";
  s += zone(1, kNicheSeal, 2, "SCEAU");
  s += zone(2, kNicheBack, 9, "aller:OLD MSGREVENIR");
  s += zone(3, kNicheChest, 3, "Un coffret scellé, orné de scarabées.");
  s += "warpinit\nstopmusic\n"
       "if SCEAU=0 animspr 1\n"
       "endinit\n"
       "fonction 5\n"
       "if SCEAU=0 zoneactive 1\n"
       "if SCEAU=1 and CoussinVide=0 goto vide\n"
       "if zoneclic=2 aller_warp 2\n"
       "if zoneclic=3 sound gong\n"
       "endwarp\n"
       "vide:\n"
       "let CoussinVide=1\n"
       "animspr 2\n"
       "endwarp\n";
  return s;
}

// A picture shown as a place (an object's picture, a clue): a click anywhere goes back.
std::string pictureScript(const char* what, const char* message, const char* extra) {
  std::string s = std::string("// ") + what + "\n";
  s += zone(1, "0-0-479-639", 9, std::string("aller:OLD ") + message);
  // The extra text lands between warpinit and endinit, so it must be empty or made of whole lines
  // each ending in a newline; otherwise its last line would run into endinit.
  s += "warpinit\n" + std::string(extra) + "endinit\nif zoneclic=1 aller_warp 1\nendwarp\n";
  return s;
}

// ---- the encyclopedia ----

std::string treeFile() {
  std::string s;
  for (const std::string& l : treeLines()) s += l + "\n";
  return s;
}

// An article is a line with its number and title, an optional picture or caption line, the body,
// its links, its labels and an empty line that closes it.
std::string documentsFile() {
  std::ostringstream s;
  for (const Document& d : documents()) {
    s << d.number << ". " << d.title << "\n";
    // Three cases: picture P with caption C gives <P,C>, a caption alone gives <C>, and with
    // neither the line is left out. A picture without a caption keeps its comma, as <P,>.
    if (!d.picture.empty())
      s << "<" << d.picture << "," << d.caption << ">\n";
    else if (!d.caption.empty())
      s << "<" << d.caption << ">\n";
    for (const std::string& line : d.body) s << line << "\n";
    for (int link : d.links) s << "/" << link << "//\n";
    for (const DocumentLabel& l : d.labels) s << "@" << l.kind << " " << l.dx << " " << l.dy << " " << l.text << "\n";
    s << "\n";
  }
  return s.str();
}

// Nothing is sorted here: the alphabetical order the help text promises has to come from
// indexLines().
std::string indexFile() {
  std::string s;
  for (const std::string& l : indexLines()) s += l + "\n";
  return s;
}

// ---- credits and help ----

const char* const kCredits =
    "<<La Lampe du Scribe>>\n"
    "<une démonstration du moteur Zorvat>\n"
    "\n"
    "Une nuit au temple du dieu-lune\n"
    "//---\n"
    "<<Images>>\n"
    "<Lieux, personnages, vidéos>\n"
    "Dessinés et calculés par le générateur de la démo\n"
    "\n"
    "<Polices de caractères>\n"
    "DejaVu\n"
    "//---\n"
    "<<Sons>>\n"
    "<Musiques et bruitages>\n"
    "Composés note à note par le générateur\n"
    "\n"
    "<Voix>\n"
    "Synthétisées à partir du texte\n"
    "//---\n"
    "<<Merci>>\n"
    "Merci d'avoir joué !\n"
    "\n"
    "<Zorvat>\n"
    "Un moteur libre, portable et exact\n"
    "//---\n";

// Neighbouring literals join into one string, so a paragraph stays a single line until its \n. A
// piece that ends in a space continues in the next one; dropping that space would glue two words
// together.
const char* const kHelp =
    "<Comment jouer>\n"
    "Déplacez la souris vers les bords de l'écran pour tourner la tête dans les lieux panoramiques. "
    "Le pointeur change de forme au-dessus de ce que vous pouvez faire : parler, prendre, regarder, aller.\n"
    "\n"
    "<Les objets>\n"
    "Le bouton droit de la souris, ou la barre d'espace, ouvre le bandeau des objets. Cliquez sur un objet "
    "pour le prendre en main, puis sur un lieu ou sur un autre objet pour l'utiliser. Le bouton de gauche du "
    "bandeau montre le document ou l'image de l'objet tenu.\n"
    "\n"
    "<Les conversations>\n"
    "Cliquez sur une réponse pour la choisir. La barre d'espace abrège une phrase.\n"
    "\n"
    "<Le menu>\n"
    "La touche Échap ouvre le menu : sauvegarder, charger, options, quitter.\n"
    "\n"
    "<Le senet>\n"
    "Cliquez sur les baguettes pour les lancer, puis sur le pion à avancer. Échap abandonne la partie.\n"
    "\n"
    "<L'encyclopédie>\n"
    "Les mots en couleur mènent à d'autres articles. Les flèches passent d'un article au suivant, le bouton "
    "de l'index ouvre la liste alphabétique.\n";

}  // namespace

// A place's file name is the name other scripts use to reach it: aller:SALLE and centrage SALLE go
// with SALLE.def. Renaming a file therefore means changing those lines too. OLD has no file, as it
// stands for going back to the place before.
bool makeTexts(GameFiles& files, std::string&) {
  files.addText("ref/FR/Zorvat.def", definitions());
  files.addText("ref/FR/Level.txt", dialogueFile());
  files.addText("ref/FR/NUIT.def", mapScript(false));
  files.addText("ref/FR/JOUR.def", mapScript(true));
  files.addText("ref/FR/COUR.def", courtScript());
  files.addText("ref/FR/SALLE.def", hallScript());
  files.addText("ref/FR/QUAI.def", quayScript());
  files.addText("ref/FR/NICHE.def", nicheScript());
  // Only the papyrus passes an extra line: looking at it records clue 02. The two drawings change
  // no variable.
  files.addText("ref/FR/ALL/LETTRE.def", pictureScript("Le papyrus du grand prêtre.", "MSGREPOSER", "let IndiceVisuel02=1\n"));
  files.addText("ref/FR/ALL/S03CART.def", pictureScript("Le plan de la salle, dessiné par Hori.", "MSGREMETTRE", ""));
  files.addText("ref/FR/ALL/S06DJED.def", pictureScript("Le dessin de la lampe garnie.", "MSGREMETTRE", ""));
  files.addText("ref/FR/EspArbo.txt", treeFile());
  files.addText("ref/FR/EspDoc.txt", documentsFile());
  files.addText("ref/FR/EspIndex.txt", indexFile());
  files.addText("ref/FR/credits.txt", kCredits);
  files.addText("ref/FR/AIDE.TXT", kHelp);
  return true;
}

}  // namespace demo
