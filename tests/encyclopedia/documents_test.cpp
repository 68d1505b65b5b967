// The encyclopedia files: tree, directory, index, document records, title search and tree walks.
#include "encyclopedia/documents.h"

#include <cstring>

#include "platform/paths.h"
#include "support/capture.h"

using namespace encyclopedia;

namespace {

// Checks how the encyclopedia loader turns the tree, document and index texts into tables, and how
// lookups and tree walks read those tables back. The tests share global state: the tables,
// currentDocument, scratchDocument and encyclopediaWarnings. Each test therefore starts with a
// Fresh, which resets that state on entry and again on exit, even when an ASSERT leaves the test
// early. Loading comes first, since it fills the directory that loadDocument, openDocument and the
// title search depend on. Expected values follow from the small texts written in each test, so a
// changed text needs its numbers worked out again.
struct Fresh {
  Fresh() { resetEncyclopedia(); }
  ~Fresh() { resetEncyclopedia(); }
};

// Without an index argument the loader gets a pointer to an empty text, not a null pointer; null
// stands for a missing file and is tested separately. The strings are often temporaries that die
// when the calling statement ends, while the tests read documents later, so the loader must not
// depend on these pointers after it returns.
void load(const std::string& tree, const std::string& docs, const std::string& index = "") {
  loadEncyclopediaFromMemory(&tree, &docs, &index);
}

TEST(EncyclopediaFiles, LoadsTheThreeFilesFromTheGameFolderAsText) {
  Fresh fresh;
  testing_support::TempDir game;
  // The files use CRLF line ends, so the expected titles and bodies also show that no CR is left
  // in them.
  game.write("ref/FR/EspArbo.txt", "0: 100 200\r\n100: 211, 212\r\n");
  game.write("ref/FR/EspDoc.txt",
             "211. Le Nil :\r\nPremiere ligne\r\n  seconde ligne  \r\n\r\n212. Thebes\r\n\tcorps\r\n");
  game.write("ref/FR/EspIndex.txt", ";  b\r\nNil//211\r\n");
  platform::PathRoots roots;
  roots.gameDir = game.path();
  platform::setPathRoots(roots);
  loadEncyclopediaFiles();
  // The roots are cleared before any document is opened, so the reads below must work without
  // finding the path again. The folder itself lives until the test ends.
  platform::setPathRoots({});

  EXPECT_TRUE(encyclopediaFilesLoaded);
  ASSERT_EQ(treeNodeCount, 2);
  EXPECT_EQ(documentTree[1].number, 100);
  ASSERT_EQ(documentTree[1].childCount, 2);
  // A comma followed by a blank separates children: "211, 212" gives both numbers. Without the
  // blank the second is lost, as the sibling test shows with "110,120".
  EXPECT_EQ(documentTree[1].children[1], 212);
  ASSERT_EQ(directoryCount, 2);
  // The header "211. Le Nil :" loses its final colon and the blank before it.
  EXPECT_STREQ(documentTitle(211), "Le Nil");
  EXPECT_EQ(openDocument("", 211), 211);
  // Body lines are trimmed of spaces and joined with "$"; the blank line ends the document.
  EXPECT_STREQ(currentDocument.body, "Premiere ligne$seconde ligne");
  EXPECT_EQ(currentDocument.category, 1);  // "FicheTem"
  ASSERT_EQ(loadDocument(212, scratchDocument), 1);
  EXPECT_STREQ(scratchDocument.body, "\tcorps");  // tabs are not trimmed
  EXPECT_EQ(scratchDocument.category, 1);
  ASSERT_EQ(indexEntryCount(), 2);
  EXPECT_STREQ(indexEntryText(0), "-b-");
  EXPECT_EQ(indexEntryNumber(1), 211);
  EXPECT_TRUE(encyclopediaWarnings.empty());
}

TEST(EncyclopediaFiles, MissingFilesLeaveTheirTablesEmpty) {
  Fresh fresh;
  std::string tree = "0: 1\n", docs = "1. Un\ntexte\n", index = "A//1\n";
  // A null tree stops the whole load, even though documents and an index are supplied. The next
  // call shows that null documents do not stop the index: its one entry is still read.
  loadEncyclopediaFromMemory(nullptr, &docs, &index);
  EXPECT_EQ(directoryCount, 0);  // no tree file: nothing at all
  EXPECT_EQ(indexEntryCount(), 0);
  loadEncyclopediaFromMemory(&tree, nullptr, &index);
  EXPECT_EQ(treeNodeCount, 1);
  EXPECT_EQ(directoryCount, 0);
  EXPECT_EQ(loadDocument(1, currentDocument), 0);
  EXPECT_EQ(indexEntryCount(), 1);
  std::string headerless = "du texte\nsans titre\n";
  loadEncyclopediaFromMemory(&tree, &headerless, nullptr);
  EXPECT_EQ(documentsFile, nullptr);  // a documents file with no document is closed
}

// Both headers give number 12, because the blank inside "1 2." is skipped. Of two equal titles the
// later one wins if it has content, otherwise the first is kept: "un" and "deux" choose entry 1,
// two empty bodies choose entry 0.
TEST(EncyclopediaDocuments, EqualTitlesAreChosenByContent) {
  Fresh fresh;
  struct Case {
    const char* first;
    const char* second;
    int expected;
  } cases[] = {
      {"", "contenu", 1},
      {"", "", 0},
      {"contenu", "", 0},
      {"un", "deux", 1},
  };
  for (auto& c : cases) {
    std::string docs = std::string("12. Meme titre\n") + c.first + "\n\n1 2. Meme titre\n" + c.second + "\n";
    load("0: 12\n", docs);
    ASSERT_EQ(directoryCount, 2);
    EXPECT_EQ(documentDirectory[0].number, 12);
    EXPECT_EQ(documentDirectory[1].number, 12);
    // The result is a position in documentDirectory, not a document number; the number 12 could
    // not tell the two apart. Case is ignored.
    EXPECT_EQ(findDocumentByTitle("MEME TITRE"), c.expected) << c.first << "|" << c.second;
    EXPECT_EQ(openDocument("meme titre", 0), 12);
    // The body shows which of the two was opened, since openDocument returns 12 for either.
    EXPECT_STREQ(currentDocument.body, c.expected ? c.second : c.first);
  }
}

TEST(EncyclopediaDocuments, TitleWithParenthesisFoundByItsFirstPart) {
  Fresh fresh;
  load("0: 1\n", "1. Osiris (dieu)\nvide ?\n\n2. Osiris  (vide)\n\n3. Isis (deesse)\ntexte\n\n4. Isis\n\n");
  // "osiris" matches the part before the parenthesis in entries 0 and 1; entry 0 is chosen because
  // the other has no content.
  EXPECT_EQ(findDocumentByTitle("osiris"), 0);
  EXPECT_EQ(findDocumentByTitle("Isis"), 3);  // a title equal to the text wins, even empty
  EXPECT_EQ(findDocumentByTitle("Horus"), -1);
  // 77 is not in the directory, so getting it back can only mean that the failed lookups kept the
  // current number.
  currentDocument.number = 77;
  EXPECT_EQ(openDocument("Horus", 0), 77);  // nothing found: the document shown stays
  EXPECT_EQ(openDocument("", 99), 77);
}

TEST(EncyclopediaDocuments, ReadsPictureLinkLabelAndBodyLines) {
  Fresh fresh;
  // Lines holding a link, label or picture stay out of the body, so only "a/b/c" and "fin" remain.
  // "/ 4 0 //" gives link 40, while "/mot//" has no number and gives neither link nor text. "@2 10
  // 20" has no text and makes no label. The first blank line closes the record, so "apres la fin"
  // is not read into it.
  load("0: 311\n",
       "311. Temple\n"
       "<PCD12-3,caption>\n"
       "Le texte  avec */352//* un lien\n"
       "a/b/c\n"
       "/ 4 0 //\n"
       "@2 10 20\n"
       "@1 -5 7   Sur l'image  \n"
       "@2\t10 \t20\tAvec tabulations\n"
       "/mot//\n"
       "fin\n"
       "\n"
       "apres la fin\n"
       "\n"
       "312. Seul\n"
       "<caption>\n");
  ASSERT_EQ(loadDocument(311, currentDocument), 1);
  EXPECT_STREQ(currentDocument.title, "Temple");
  EXPECT_STREQ(currentDocument.pictureName, "12_3");
  EXPECT_STREQ(currentDocument.caption, "caption");
  EXPECT_STREQ(currentDocument.body, "a/b/c$fin");
  ASSERT_EQ(currentDocument.linkCount, 2);
  EXPECT_EQ(currentDocument.links[0], 352);
  EXPECT_EQ(currentDocument.links[1], 40);
  ASSERT_EQ(currentDocument.labelCount, 2);
  EXPECT_EQ(currentDocument.labels[0].kind, 1);
  EXPECT_EQ(currentDocument.labels[0].dx, -5);
  EXPECT_EQ(currentDocument.labels[0].dy, 7);
  EXPECT_STREQ(currentDocument.labels[0].text, "Sur l'image");
  EXPECT_EQ(currentDocument.labels[1].kind, 2);  // tabs are blanks too
  EXPECT_EQ(currentDocument.labels[1].dx, 10);
  EXPECT_EQ(currentDocument.labels[1].dy, 20);
  EXPECT_STREQ(currentDocument.labels[1].text, "Avec tabulations");
  EXPECT_EQ(currentDocument.category, 2);
  ASSERT_EQ(loadDocument(312, currentDocument), 1);
  // Without a comma the whole bracket is the caption and there is no picture. A caption alone is
  // enough for the document not to count as empty.
  EXPECT_STREQ(currentDocument.pictureName, "");
  EXPECT_STREQ(currentDocument.caption, "caption");
  EXPECT_FALSE(documentIsEmpty(currentDocument));
}

// The last bracket on the line decides: "<PCD1,a> puis <CD2,b>" gives "2" and "b". The "PCD" or
// "CD" prefix is dropped in either case, "-" becomes "_", and only the first comma splits, so
// "<F-a,b,c>" keeps "b,c". "Xyz" is not taken as a picture name, so that bracket becomes caption
// as a whole.
TEST(EncyclopediaDocuments, PictureLineForms) {
  Fresh fresh;
  struct Case {
    const char* line;
    const char* name;
    const char* caption;
  } cases[] = {
      {"<pcd 7-1 , Un vase >", "7_1", "Un vase"},
      {"<CD4-5,c>", "4_5", "c"},
      {"<fleur-1, une fleur>", "fleur_1", "une fleur"},
      {"texte <F2,x> <Xyz,legende>", "", "Xyz,legende"},
      {"<PCD1,a> puis <CD2,b>", "2", "b"},
      {"<F-a,b,c>", "F_a", "b,c"},
  };
  for (auto& c : cases) {
    load("0: 1\n", std::string("1. Doc\n") + c.line + "\n");
    ASSERT_EQ(loadDocument(1, currentDocument), 1);
    EXPECT_STREQ(currentDocument.pictureName, c.name) << c.line;
    EXPECT_STREQ(currentDocument.caption, c.caption) << c.line;
    EXPECT_STREQ(currentDocument.body, "") << c.line;
  }
}

TEST(EncyclopediaDocuments, FailedLoadLeavesTheRecordUntouched) {
  Fresh fresh;
  load("0: 1\n", "1. Un\ntexte\n");
  std::memset(&scratchDocument, 0, sizeof scratchDocument);
  // Marker values: number 2 is not in the directory, so a load that cleared or partly filled the
  // record before failing would change them.
  scratchDocument.number = 5;
  std::strcpy(scratchDocument.body, "avant");
  EXPECT_EQ(loadDocument(2, scratchDocument), 0);
  EXPECT_EQ(scratchDocument.number, 5);
  EXPECT_STREQ(scratchDocument.body, "avant");
}

TEST(EncyclopediaIndex, HeadingsEntriesAndLongReads) {
  Fresh fresh;
  // 4,095 characters fill exactly one read. That piece has no "//" and makes no entry, and the
  // next read starts at "Thot//9", which becomes entry 4.
  std::string longLine(4095, 'x');
  load("0: 1\n", "1. Un\n",
       ";  b\n"
       "; \n"
       "Senet//3810\n"
       " Le Nil //211\n"
       "sans/numero\n"
       "commentaire\n" +
           longLine + "Thot//9\n");
  ASSERT_EQ(indexEntryCount(), 5);
  EXPECT_STREQ(indexEntryText(0), "-b-");
  EXPECT_EQ(indexEntryNumber(0), 0);
  EXPECT_STREQ(indexEntryText(1), "-");
  EXPECT_STREQ(indexEntryText(2), "Senet");
  EXPECT_EQ(indexEntryNumber(2), 3810);
  // The leading blank is dropped but the one before "//" stays.
  EXPECT_STREQ(indexEntryText(3), "Le Nil ");
  EXPECT_STREQ(indexEntryText(4), "Thot");  // 4,095 characters per read: the rest is a line of its own
  EXPECT_EQ(indexEntryNumber(4), 9);
  // Position 5 is one past the last entry and gives an empty text.
  EXPECT_STREQ(indexEntryText(5), "");
}

TEST(EncyclopediaTree, SiblingsChildrenAndTitles) {
  Fresh fresh;
  load("  0: 100 200 300\n100:  110,120 130\n110: 111\n200:\n",
       "100. Terre\n\n110. Le Nil\ntexte\n\n130. Un titre bien trop long\n\n200. Temps\n\n");
  EXPECT_EQ(nextSibling(100), 200);
  EXPECT_EQ(previousSibling(200), 100);
  EXPECT_EQ(nextSibling(300), -1);
  EXPECT_EQ(previousSibling(100), -1);
  EXPECT_EQ(nextSibling(120), -1);  // "110,120 130": the comma hides 120
  EXPECT_EQ(nextSibling(110), 130);
  EXPECT_EQ(nextSibling(999), -1);
  // The step back also loads the document it finds, which the body on the next line confirms.
  EXPECT_EQ(previousDocument(130), 110);
  EXPECT_STREQ(currentDocument.body, "texte");

  int32_t out[kMaxChildren];
  // Each path element is a child position, not a document number, and the first argument says how
  // many are used. Depth 1 goes from the root to 100, depth 2 on to 110, depth 3 on to 111.
  int path[] = {0, 0, 0};
  EXPECT_EQ(childrenOfPath(0, path, out), 3);
  EXPECT_EQ(childrenOfPath(1, path, out), 2);
  EXPECT_EQ(out[1], 130);
  EXPECT_EQ(childrenOfPath(2, path, out), 1);
  EXPECT_EQ(out[0], 111);
  EXPECT_EQ(childrenOfPath(3, path, out), 0);  // 111 has no node
  // -1 and 3 lie outside the root's three children, at positions 0 to 2.
  for (int bad : {-1, 3, 2}) {                 // 300 has no node
    int p[] = {bad};
    EXPECT_EQ(childrenOfPath(1, p, out), 0) << bad;
  }
  char titles[kMaxChildren][8];
  ASSERT_EQ(childTitles(1, path, &titles[0][0], 8), 2);
  EXPECT_STREQ(titles[0], "Le Nil");
  // Rows are 8 bytes wide, so a title keeps 7 characters and its terminator.
  EXPECT_STREQ(titles[1], "Un titr");
  ASSERT_EQ(childTitles(0, path, &titles[0][0], 8), 3);
  EXPECT_STREQ(titles[2], "");  // 300 names no document
}

TEST(EncyclopediaLimits, CutAtTheTablesWithAWarning) {
  Fresh fresh;
  std::string tree;
  for (int i = 0; i < 33; ++i) tree += std::to_string(i) + ":\n";
  tree += "99: 1\n";
  std::string docs = "1. " + std::string(130, 't') + "\n";
  for (int i = 0; i < 13; ++i) docs += "/" + std::to_string(100 + i) + "//\n";
  for (int i = 0; i < 31; ++i) docs += "@0 1 2 label\n";
  docs += "@0 1 2 " + std::string(70, 'l') + "\n";
  docs += "@0 1 2 label\n";
  docs += "<PCD" + std::string(70, 'p') + "," + std::string(600, 'c') + ">\n";
  // Two lines and the "$" between them take 2,001 characters; another "$" and 45 characters of the
  // third line reach the limit of 2,047.
  for (int i = 0; i < 3; ++i) docs += std::string(1000, 'b') + "\n";
  docs += "\n";
  // Document 1 and numbers 2 to 256 fill the 256 places, so 257 is the one refused.
  for (int i = 2; i <= 257; ++i) docs += std::to_string(i) + ". D\n\n";
  std::string index;
  for (int i = 0; i < 201; ++i) index += std::string(i == 0 ? 70 : 1, 'e') + "//1\n";
  load(tree, docs, index);

  EXPECT_EQ(treeNodeCount, 32);
  EXPECT_EQ(directoryCount, 256);
  EXPECT_EQ(std::strlen(documentDirectory[0].title), 127u);
  EXPECT_EQ(indexEntryCount(), 200);
  EXPECT_EQ(std::strlen(indexEntryText(0)), 63u);
  ASSERT_EQ(loadDocument(1, currentDocument), 1);
  EXPECT_EQ(currentDocument.linkCount, 12);
  EXPECT_EQ(currentDocument.links[11], 111);
  EXPECT_EQ(currentDocument.labelCount, 32);
  EXPECT_EQ(std::strlen(currentDocument.pictureName), 63u);
  EXPECT_EQ(std::strlen(currentDocument.caption), 511u);
  EXPECT_EQ(std::strlen(currentDocument.body), 2047u);

  auto has = [&](const std::string& part) {
    for (auto& w : encyclopediaWarnings)
      if (w.toString().find(part) != std::string::npos) return true;
    return false;
  };
  EXPECT_EQ(std::strlen(currentDocument.labels[31].text), 63u);
  for (const char* w : {"EspArbo.txt:33: more than 32 nodes", "EspDoc.txt:1: title longer than 127",
                        "EspDoc.txt:563: more than 256 documents", "EspIndex.txt:1: entry text longer",
                        "EspIndex.txt:201: more than 200 entries", "EspDoc.txt:14: more than 12 links",
                        "EspDoc.txt:46: label longer", "EspDoc.txt:47: more than 32 labels",
                        "EspDoc.txt:48: picture name longer", "EspDoc.txt:48: caption longer",
                        "EspDoc.txt:51: body longer"})
    EXPECT_TRUE(has(w)) << w;
}

TEST(EncyclopediaLimits, TooManyChildrenAreDropped) {
  Fresh fresh;
  std::string tree = "0:";
  for (int i = 0; i < 40; ++i) tree += " " + std::to_string(i + 1);
  load(tree + "\n", "1. Un\n\n");
  EXPECT_EQ(documentTree[0].childCount, 32);
  EXPECT_EQ(documentTree[0].children[31], 32);
  // Eight children are dropped, but the line is reported once.
  ASSERT_EQ(encyclopediaWarnings.size(), 1u);
  EXPECT_EQ(encyclopediaWarnings[0].toString(), "EspArbo.txt:1: more than 32 children, the rest dropped");
}

}  // namespace
