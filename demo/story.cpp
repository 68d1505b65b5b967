// The conversation with Hori, the Senet remarks and the encyclopedia of the demo.
#include "demo/story.h"

namespace demo {

// Holds the demo's text as four constant tables, each built inside its own function on the first
// call and handed out by const reference afterwards. The tables refer to one another by plain
// keys: a dialogue statement names the label of another block, while the tree, the index and the
// links of a document name document numbers. Nothing here checks those keys, so renaming a label
// or renumbering a document means following it through the statements, links, tree and index by
// hand. The speaker of a line is not stored either, but read from the spelling of its label.
const std::vector<DialogueBlock>& dialogueBlocks() {
  // Read from the top, the statements of dvi01 test the returned seal before the running mission.
  // The order matters because dvi03 sets Mission=1 and no block clears it: with the tests swapped,
  // a player who has brought the seal back would still get the reminder dvi10 and not reach dvi30.
  // Every block finishes on a goto or an end, and every goto names a label in this table. The
  // conversation leaves through dvi99, while each Senet remark is a single block that ends at
  // once.
  static const std::vector<DialogueBlock> blocks = {
      {"dvi01",
       "Qui vient troubler la veille du vieil Hori ? Ah, c'est toi, petit scribe. La nuit est longue, et j'ai bien "
       "des soucis.",
       {"if SceauRendu=1 goto dvi30", "if Mission=1 goto dvi10", "goto dra01, dra02, dra03"}},
      {"dra01", "Quels soucis, vénérable Hori ?", {"goto dvi02"}},
      {"dvi02",
       "La lampe du sanctuaire s'est éteinte, et le sceau du temple est resté dans le noir, au fond de la salle. "
       "Sans lui, point de fête à l'aube !",
       {"goto dvi03"}},
      {"dvi03",
       "Trouve une lampe et de l'étoupe, du côté du quai. Garnis la lampe, pose-la près de la porte du sanctuaire, "
       "et rapporte-moi le sceau avant que le sablier ne soit vide.",
       {"let Mission=1", "let IndiceVisuel01=1", "if FlagSablier=0 let FlagSablier=1", "goto dra01, dra02, dra03"}},
      {"dra02", "Voulez-vous jouer une partie de senet ?", {"goto dvi04"}},
      {"dvi04",
       "Une partie ? Volontiers ! Le plateau est prêt sur la table. Touche-le quand tu voudras jouer contre moi.",
       {"let PartieSenet=1", "goto dra01, dra02, dra03"}},
      {"dra03", "Je reviendrai plus tard.", {"goto dvi05"}},
      {"dvi05", "Va, et que la lune éclaire tes pas.", {"goto dvi99"}},
      {"dvi10", "As-tu trouvé le sceau ? Le sable du sablier s'écoule, ne tarde pas.", {"goto dra01, dra02, dra03"}},
      {"dvi30",
       "Le sceau du temple ! Tu l'as retrouvé. Grâce à toi, la fête de l'aube pourra commencer.",
       {"let FlagNbButinMontre=2", "goto dvi31"}},
      {"dvi31", "Va te reposer, jeune scribe. Tu as bien mérité ton titre.", {"let FinDite=1", "goto dvi99"}},
      {"dvi99", "...", {"end"}},
      // The Senet remarks: said by the keeper as he plays.
      {"mpa4504", "Joli coup ! Un de tes pions quitte le plateau.", {"end"}},
      {"mpa4505", "Les dieux sourient aux audacieux.", {"end"}},
      {"mpa4506", "Quelle série ! Les baguettes t'obéissent ce soir.", {"end"}},
      {"mpa4507", "Encore un pion sauvé. Tu apprends vite, petit scribe.", {"end"}},
      {"mpa4508", "Hé hé, la partie n'est pas finie !", {"end"}},
      {"mpa4509", "Voilà qui est bien joué... pour moi !", {"end"}},
      {"mpa4510", "Allons, lance donc les baguettes.", {"end"}},
      {"mpa4511", "Par la barbe du dieu-lune, quel coup !", {"end"}},
      {"mpa4512", "Tu réfléchis trop, la lune va se coucher.", {"end"}},
      {"mca4591", "La nuit est douce pour une partie de senet.", {"end"}},
      {"mcb4592", "Mon maître jouait déjà à ce jeu quand j'étais enfant.", {"end"}},
      {"mcc4593", "On dit que le senet ouvre les portes du monde d'en bas.", {"end"}},
      {"mcd4594", "Écoute le fleuve : il murmure des conseils aux joueurs.", {"end"}},
  };
  // The table lives until the program ends, so callers may keep references or pointers to its
  // blocks.
  return blocks;
}

// Decides from the letters of the label alone, so a new block must follow the spelling of its
// neighbours to get the right voice. For example dra02 gives 'p', dvi02 gives 'k' and mpa4504 or
// mcb4592 gives 'r'.
char speakerOf(const std::string& label) {
  // The size test comes first because the second and third letters are read next. This test also
  // goes before the one on 'm', so a label with "ra" in those two places counts as the player's
  // whatever its first letter.
  if (label.size() >= 3 && label[1] == 'r' && label[2] == 'a') return 'p';
  // Everything that is left falls to the keeper, including a label with an unknown first letter.
  // An empty label ends here too: reading position 0 of an empty const string yields a null
  // character, which is not 'm'.
  return label[0] == 'm' ? 'r' : 'k';
}

// Gives the encyclopedia's documents in reading order, not in numeric order: 3810 stands between
// 363 and 400. A lookup by number therefore has to scan the list or build its own map, since a
// binary search would miss entries.
const std::vector<Document>& documents() {
  // Where a body marks a word between # signs, its target is the entry at the same place in the
  // links: "#quai#" in 102 leads to 201, and "#senet#" in 601 leads to 3810. Commas need care.
  // Neighbouring string literals join without a space, so a piece that continues a sentence keeps
  // its own trailing blank, and a lost comma between two body lines would silently merge them. The
  // festivals 231 to 233 pack three fields into their second line, split by &: the time, the place
  // and what happens.
  static const std::vector<Document> docs = {
      {100, "Le pays", "", "", {"Le temple se dresse au bord du fleuve, entre les champs et le désert.",
                                "Voici ses alentours : le village, le fleuve et les sables."}, {}, {}},
      {101, "Le village des artisans", "Fvillage", "Les maisons du village, au nord du temple.",
       {"Au nord du temple vivent les #artisans# qui le servent : tailleurs de pierre, peintres, potiers et "
        "menuisiers.",
        "Leurs maisons de brique crue ont un toit plat où l'on dort pendant les nuits chaudes."},
       {212}, {{1, 40, 36, "Maisons"}, {1, 190, 120, "Atelier"}}},
      {102, "Le fleuve", "Fquai", "Le quai du temple à la tombée de la nuit.",
       {"Le fleuve donne la vie au pays. Chaque année, sa crue dépose sur les champs un limon noir et fertile.",
        "Les barques du temple sont amarrées au #quai#, où l'on décharge les offrandes."},
       {201}, {}},
      {103, "Le désert", "Fdesert", "",
       {"À l'est, au-delà des champs, commence le désert : le pays rouge, domaine des vents et des chacals.",
        "Les caravanes qui le traversent s'arrêtent au temple pour y boire et y prier."},
       {}, {}},
      {200, "Le temple", "", "", {"La demeure du dieu : une cour, une salle de colonnes et un sanctuaire."}, {}, {}},
      {201, "La cour du temple", "Fcour", "La cour et ses portiques, vus en plein jour.",
       {"Derrière le #pylône#, la cour est entourée de portiques aux colonnes peintes.",
        "C'est là que le peuple attend les processions, et que les gardiens veillent la nuit auprès d'un brasero."},
       {203}, {{2, 12, 10, "La cour"}, {0, 150, 150, "Portique"}}},
      {202, "La salle hypostyle", "Fsalle", "Une forêt de colonnes sous un plafond étoilé.",
       {"La salle hypostyle est une forêt de colonnes qui soutiennent un plafond peint de bleu et d'étoiles d'or.",
        "Au fond, une porte basse mène au #sanctuaire#."},
       {204}, {{2, 100, 20, "Plafond étoilé"}, {2, 100, 37, "peint de bleu et d'or"}}},
      {203, "Le pylône", "Fpylone", "",
       {"Le pylône est la porte monumentale du temple : deux tours de pierre encadrent un passage.",
        "Sur sa face, de grandes figures gravées montrent le roi qui protège le temple."},
       {}, {}},
      {204, "Le sanctuaire", "", "Seuls les prêtres entrent dans le sanctuaire, une lampe à la main.",
       {}, {}, {}},
      {210, "Les gens du temple", "", "", {"Fêtes et métiers : la vie du temple au fil de l'année."}, {}, {}},
      {211, "Les fêtes du temple", "", "", {"Les fêtes du temple au fil de l'année."}, {}, {}},
      {212, "Les métiers du temple", "", "", {"Ceux qui font vivre le temple."}, {}, {}},
      {231, "La fête de l'aube", "", "",
       {"Premier jour de la crue", "À l'aube&Dans la cour&Le sceau du temple est porté en procession jusqu'au fleuve."},
       {}, {}},
      {232, "La fête de la lune", "", "",
       {"Nuit de la pleine lune", "La nuit&Dans la salle&Les lampes sont allumées devant le sanctuaire."}, {}, {}},
      {233, "La fête des moissons", "", "",
       {"Saison des récoltes", "À midi&Aux champs&On offre au dieu les premières gerbes de blé."}, {}, {}},
      {241, "Le scribe", "", "",
       {"Il écrit et il compte.", "Le scribe tient les registres du temple : offrandes, salaires et inventaires. Il "
                                 "apprend son métier dès l'enfance, à l'école de la Maison de Vie."},
       {}, {}},
      {242, "Le prêtre", "", "",
       {"Il sert le dieu.", "Chaque matin, le prêtre ouvre le sanctuaire, lave et habille la statue du dieu et lui "
                            "présente les offrandes."},
       {}, {}},
      {243, "Le gardien", "", "",
       {"Il veille la nuit.", "Le gardien surveille les portes et les trésors du temple. Le plus vieux d'entre eux, "
                              "Hori, connaît chaque pierre de la cour."},
       {}, {}},
      {300, "Les hommes", "", "", {"La vie de tous les jours, des objets les plus simples aux jeux."}, {}, {}},
      {301, "La vie quotidienne", "", "", {"Les objets de tous les jours."}, {}, {}},
      {302, "L'écriture", "", "", {"Les signes sacrés et leur support."}, {}, {}},
      {303, "Les hiéroglyphes", "", "",
       {"Les hiéroglyphes sont les signes sacrés gravés sur les murs des temples.",
        "Certains notent des sons, d'autres des idées : un oiseau, une vague, une croix de vie."},
       {}, {}},
      {304, "Le papyrus", "", "Une feuille de papyrus roulée et scellée.",
       {"Le papyrus est une plante des marais. Ses tiges, coupées en lamelles et pressées, donnent des feuilles "
        "souples sur lesquelles écrit le #scribe#."},
       {241}, {}},
      {331, "Les sceaux", "Fsceau", "Le sceau du temple, en pierre verte.",
       {"Un sceau imprime dans l'argile la marque de son propriétaire.",
        "Celui du temple ferme les coffres des offrandes : le jour de la fête, on le porte au fleuve en procession."},
       {231}, {{0, 18, 18, "Scarabée"}}},
      {332, "Les amulettes", "", "",
       {"Petits objets de pierre ou de faïence, les amulettes protègent ceux qui les portent."}, {}, {}},
      {363, "La lampe à huile", "Flampe", "Une lampe de terre cuite.",
       {"La lampe est une coupelle de terre cuite remplie d'huile, où trempe une mèche d'étoupe.",
        "Sans mèche, l'huile ne brûle pas : il faut de l'étoupe pour la garnir."},
       {}, {{2, 16, 16, "Mèche d'étoupe"}}},
      {3810, "Le senet", "Fsenet", "Le plateau de trente cases.",
       {"Le senet se joue à deux sur un plateau de trente cases. On lance quatre baguettes pour savoir de combien "
        "avancer ses pions.",
        "La case de l'eau renvoie en arrière ; celle de la beauté doit être atteinte exactement. Le gardien #Hori# "
        "est un joueur redoutable."},
       {601}, {{1, 10, 10, "Départ"}, {1, 200, 120, "Case de l'eau"}}},
      {400, "Le pharaon", "", "", {"Le roi, fils des dieux, bâtit et entretient les temples."}, {}, {}},
      {401, "Le roi et les dieux", "", "",
       {"Le roi est le seul qui puisse parler aux dieux au nom de tous. Dans chaque temple, les prêtres agissent "
        "en son nom."},
       {}, {}},
      {402, "Les offrandes royales", "", "",
       {"Pain, bière, fleurs et encens : chaque jour, le roi offre aux dieux de quoi vivre, par la main des "
        "prêtres."},
       {}, {}},
      {500, "Les dieux", "", "", {"Les dieux du temple et du fleuve."}, {}, {}},
      {501, "Le dieu-lune", "", "",
       {"Le dieu-lune compte le temps et veille sur les scribes. On le montre avec un croissant de lune sur la "
        "tête.", "C'est à lui que le temple est dédié."},
       {}, {}},
      {502, "Le dieu du fleuve", "", "",
       {"Il apporte la crue. On le représente comme un homme ventru, couronné de plantes des marais."}, {}, {}},
      {503, "La déesse du ciel", "", "",
       {"Son corps, semé d'étoiles, forme la voûte du ciel. Chaque soir elle avale le soleil, et chaque matin elle "
        "le remet au monde."},
       {}, {}},
      {601, "Hori, le gardien", "Fhori", "Hori, gardien du temple depuis cinquante crues.",
       {"Hori garde le temple depuis qu'il est enfant. Il connaît les légendes de chaque pierre et ne perd "
        "presque jamais au #senet#."},
       {3810}, {}},
  };
  // As with the dialogue, one shared copy serves all callers, and it cannot be changed through
  // this reference.
  return docs;
}

// Describes the encyclopedia's hierarchy, one line for each node that has children. Node 0 is the
// root and has no document of its own; every other number here is that of a document. To reach
// 231, for instance, one goes from 0 to 200, then 210, then 211.
const std::vector<std::string>& treeLines() {
  // Each node's line comes after the line that lists it as a child, and no number is listed as a
  // child twice, so the lines form a tree without loops. The order of the children is chosen by
  // hand: 210 stands between 201 and 202. Document 601 is left out on purpose of the tree's shape
  // and is reached through the link in 3810 or through the index.
  static const std::vector<std::string> lines = {
      "0: 100 200 300 400 500",
      "100: 101 102 103",
      "200: 201 210 202 203 204",
      "210: 211 212",
      "211: 231 232 233",
      "212: 241 242 243",
      "300: 301 302 3810",
      "301: 331 332 363",
      "302: 303 304",
      "400: 401 402",
      "500: 501 502 503",
  };
  return lines;
}

// Mixes two sorts of line: a semicolon and a letter open a section, and the lines after it give a
// wording and a document number with // between them. The wording need not be the document's
// title, as "Aube (fête de l')" for 231 shows.
const std::vector<std::string>& indexLines() {
  // Entries are sorted by hand with accents ignored, so "Désert" comes before "Dieu-lune", and
  // only letters that have entries get a section. One document may appear under several wordings:
  // 101 is found under both A and V. A new entry has to go in its sorted place, because nothing
  // sorts the list later.
  static const std::vector<std::string> lines = {
      ";A", "Amulettes//332", "Artisans//101", "Aube (fête de l')//231",
      ";C", "Cour du temple//201", ";D", "Déesse du ciel//503", "Désert//103", "Dieu-lune//501",
      ";F", "Fleuve//102", ";G", "Gardien//243", ";H", "Hiéroglyphes//303", "Hori//601",
      ";L", "Lampe à huile//363", "Lune (fête de la)//232", ";M", "Moissons (fête des)//233",
      ";P", "Papyrus//304", "Pharaon//401", "Prêtre//242", "Pylône//203",
      ";S", "Salle hypostyle//202", "Sanctuaire//204", "Sceaux//331", "Scribe//241", "Senet//3810",
      ";V", "Village des artisans//101",
  };
  return lines;
}

}  // namespace demo
