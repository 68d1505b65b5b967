// The scene engine end to end: walks through the scene game with zorvat-headless, the traces
// compared with the committed ones (tests/e2e/expected/scene/), and the pixels that the panel, the
// labels and the pointers fix checked in captured frames.
#include "support/scene_game.h"
#include "support/walk.h"

namespace {

using namespace testing_support;

constexpr uint16_t kWhite = 0xFFFF, kBlack = 0;
uint16_t frameColour(int k) {
  return interfaceFrameColour(k);
}

// A pixel halved toward the panel colour (30, 25, 18) in RGB 565.
uint16_t darkened(uint16_t p) {
  int r = ((p >> 11) + 3) >> 1, g = (((p >> 5) & 63) + 6) >> 1, b = ((p & 31) + 2) >> 1;
  return static_cast<uint16_t>(r << 11 | g << 5 | b);
}
uint16_t cave(int x, int y) {
  return shownFlat(cavePicture(x, y));
}

class SceneWalk : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    game = new GameTree;
    writeSceneGame(*game);
  }
  static void TearDownTestSuite() {
    delete game;
    game = nullptr;
  }
  // Runs the walk two frames past its end, capturing the frames noted with shot().
  WalkRun walk(const Walk& w, const std::string& options = "") {
    WalkRun run = runWalk(game->path(), w, w.frame() + 2, shots_, work_, options);
    EXPECT_EQ(run.code, 0) << run.output;
    return run;
  }
  // Notes the frame that shows the walk so far, for a capture.
  int shot(const Walk& w) {
    shots_ += (shots_.empty() ? "" : ",") + std::to_string(w.frame());
    return w.frame();
  }
  static GameTree* game;

 private:
  std::string shots_;
  TempDir work_;
};
GameTree* SceneWalk::game = nullptr;

Walk& toSpot(Walk& w, int spot) {
  return w.to(kSpots[spot].x, kSpots[spot].y);
}
Walk& clickSpot(Walk& w, int spot, int wait) {
  return toSpot(w, spot).click().wait(wait);
}

// The title's new game (the night map, the pointer in the middle), then NUIT zone 1: SALLE.
Walk intoSalle() {
  Walk w;
  newGame(w).click().wait(4);
  return w;
}
// On to CAVE through COUR (a dissolve, then a cut), the pointer in the middle.
Walk intoCave() {
  Walk w = intoSalle();
  clickSpot(w, 8, 60);
  clickSpot(w, 9, 8).centred();
  return w;
}

TEST_F(SceneWalk, PlacesCutAndDissolve) {
  Walk w = intoSalle();
  clickSpot(w, 10, 4);   // a sequence zone without videos to NULL: nothing happens
  clickSpot(w, 9, 90);   // fade out, the video, fade in, COUR without a transition
  clickSpot(w, 5, 60);   // COUR zone 1 leads back (OLD): panorama to panorama dissolves
  clickSpot(w, 8, 60);   // and again
  toSpot(w, 9).click();  // COUR to the flat CAVE: a cut, the new place at once
  int caveShown = shot(w);
  w.wait(8).centred();
  w.to(120, 320).click().wait(8);  // CAVE to COUR: a flat place to a panorama cuts
  clickSpot(w, 9, 8).centred();
  w.to(420, 320).click().wait(4);   // FonduWarp set
  w.to(120, 320).click().wait(60);  // now it dissolves
  clickSpot(w, 7, 80).centred();    // GARDE, whose arrival starts a conversation of a second
  w.click().wait(30);               // back to COUR
  WalkRun run = walk(w);
  expectTrace("scene", "places", run.trace);
  EXPECT_EQ(run.pixel(caveShown, 600, 20), cave(600, 20));
  EXPECT_EQ(run.pixel(caveShown, 10, 300), cave(10, 300));
}

TEST_F(SceneWalk, ZonesLabelsAndPointers) {
  Walk w = intoSalle();
  // The pointer kind over each of SALLE's zones (the look pointer of zone 12 over zone 3's), and
  // the ordinary pointer where there is none.
  struct Kind {
    int spot, kind;
  };
  const Kind kinds[] = {{2, 10}, {0, 8},  {1, 9},  {3, 9},   {4, 13},  {5, 12}, {6, 12},
                        {7, 13}, {8, 11}, {9, 11}, {10, 11}, {14, 13}, {11, 8}, {12, 9}};
  std::vector<int> kindShots;
  for (const Kind& k : kinds) kindShots.push_back(shot(toSpot(w, k.spot)));
  for (int spot : {2, 3, 5, 6, 7}) clickSpot(w, spot, 2);  // look, operate, message, document, sound
  // Conversations put the pointer back in the middle.
  clickSpot(w, 13, 4).centred();  // a conversation that ends at once: its frame ends, the click used once
  clickSpot(w, 0, 80).centred();  // a conversation of a second
  clickSpot(w, 1, 2);                                      // the key into the hand
  int matching = shot(toSpot(w, 4));                       // the key over the lock that takes it
  w.click().wait(2);
  int holding = shot(toSpot(w, 14));
  // The turn arrows at the edges, the corners winning.
  struct Edge {
    int x, y, kind;
  };
  const Edge edges[] = {{320, 50, 0},  {600, 50, 1},  {600, 240, 2}, {600, 420, 3},
                        {320, 420, 4}, {50, 420, 5},  {50, 240, 6},  {50, 50, 7},
                        {540, 100, 2}, {100, 100, 7}, {632, 469, 3}, {100, 380, 6}};
  std::vector<int> edgeShots;
  for (const Edge& e : edges) edgeShots.push_back(shot(w.to(e.x, e.y)));
  WalkRun run = walk(w);
  expectTrace("scene", "zones", run.trace);

  for (size_t i = 0; i < std::size(kinds); ++i) {
    const Spot& s = kSpots[kinds[i].spot];
    EXPECT_EQ(run.pixel(kindShots[i], s.x, s.y), frameColour(kinds[i].kind)) << "spot " << kinds[i].spot;
  }
  EXPECT_EQ(run.pixel(matching, kSpots[4].x, kSpots[4].y), frameColour(89 + kClef));
  EXPECT_EQ(run.pixel(holding, kSpots[14].x, kSpots[14].y), frameColour(32 + kClef));
  for (size_t i = 0; i < std::size(edges); ++i)
    EXPECT_EQ(run.pixel(edgeShots[i], edges[i].x, edges[i].y), frameColour(edges[i].kind))
        << edges[i].x << ", " << edges[i].y;

  // The label band of "Detail" (6 letters of 10 pixels, and 4): rows 464 to 479, columns 0 to 63
  // darkened, the text from column 2; the frame without a label shows the same view. A character
  // or an object that is not declared is labelled with its name (7 letters).
  int label = kindShots[0], none = kindShots[11];
  for (int y : {464, 470, 479}) {
    EXPECT_EQ(run.pixel(label, 63, y), darkened(run.pixel(none, 63, y))) << y;
    EXPECT_EQ(run.pixel(label, 64, y), run.pixel(none, 64, y)) << y;
  }
  for (int shot : {kindShots[12], kindShots[13]}) {
    EXPECT_EQ(run.pixel(shot, 73, 470), darkened(run.pixel(none, 73, 470)));
    EXPECT_EQ(run.pixel(shot, 74, 470), run.pixel(none, 74, 470));
  }
  EXPECT_EQ(run.pixel(label, 2, 466), kWhite);
  EXPECT_EQ(run.pixel(label, 1, 466), darkened(run.pixel(none, 1, 466)));
  EXPECT_EQ(run.pixel(label, 2, 463), run.pixel(none, 2, 463));

  // The go label above the go pointer at spot 8: "Vers la cour" (108 pixels) centred on the
  // pointer's frame, 20 rows above it, white over a black shadow in a darkened box.
  int go = kindShots[8], x = kSpots[8].x - 54, y = kSpots[8].y - 8 - 20;
  EXPECT_EQ(run.pixel(go, x, y), kWhite);
  EXPECT_EQ(run.pixel(go, x + 8, y + 4), kBlack);
  EXPECT_EQ(run.pixel(go, x - 1, y - 1), darkened(run.pixel(none, x - 1, y - 1)));
  EXPECT_EQ(run.pixel(go, x - 2, y - 1), run.pixel(none, x - 2, y - 1));
}

TEST_F(SceneWalk, PanelAndInventory) {
  Walk w = intoCave();
  w.to(120, 120).click();  // take the lamp
  w.click("right");        // open the panel
  int opening = shot(w);   // its first frame: 4 rows
  w.wait(24);
  int open = shot(w);
  w.to(176, 458).click();                             // slot 0 takes the lamp
  w.key("SPACE").wait(24);                            // closed
  w.to(220, 120).click();                             // take the tow
  w.together({"click right", "key SPACE"}).wait(24);  // opens once
  w.to(176, 458).click().wait(24);  // the tow goes on the lamp: the panel closes, nothing moves
  w.click("right").wait(24);
  w.click().wait(2);        // the second time the two change places
  w.to(176, 300).wait(20);  // leaving the panel with an object closes it
  w.click("right").wait(24);
  w.to(222, 458).click();          // slot 1 takes the lamp
  w.to(627, 458).click().wait(2);  // the clue button: clues 0 and 4, from the next frame
  int clues = shot(w);
  w.to(40, 405);  // the first clue, amber
  int hovered = shot(w);
  w.click().wait(8);            // the first clue's picture
  w.centred().click().wait(8);  // back to CAVE
  w.to(320, 120).click();       // take the hypocephalus
  w.click("right").wait(24);
  int viewable = shot(w);
  w.to(138, 458).click().wait(8);  // the view button shows its picture as a place
  w.centred().click().wait(8);     // with the object in the hand its zone does nothing
  w.click("right").wait(24);
  w.to(268, 458).click();            // slot 2 takes it
  w.to(10, 470).click().wait(4);     // the menu button closes the panel at once
  w.to(300, 344).click().wait(4);    // the in-game menu's third button: back to the game
  w.click().wait(8);                 // back to CAVE
  w.centred().to(520, 320).click();  // an object that does not exist in the hand
  w.click("right").wait(24);
  w.to(314, 458).click().wait(2);  // and into slot 3
  WalkRun run = walk(w);
  expectTrace("scene", "panel", run.trace);

  // Sliding: the first frame shows the band's last 4 rows; the view stands above.
  EXPECT_EQ(run.pixel(opening, 150, 476), darkened(cave(150, 476)));
  EXPECT_EQ(run.pixel(opening, 150, 475), cave(150, 475));
  // Open: rows 432 to 479 the darkened view with the buttons and slots.
  EXPECT_EQ(run.pixel(open, 150, 432), darkened(cave(150, 432)));
  EXPECT_EQ(run.pixel(open, 150, 479), darkened(cave(150, 479)));
  EXPECT_EQ(run.pixel(open, 150, 431), cave(150, 431));
  EXPECT_EQ(run.pixel(open, 130, 450), frameColour(16));  // the lamp has no document
  EXPECT_EQ(run.pixel(open, 620, 450), frameColour(18));
  EXPECT_EQ(run.pixel(open, 161, 444), frameColour(15));  // empty slots
  EXPECT_EQ(run.pixel(open, 574, 472), frameColour(15));
  EXPECT_EQ(run.pixel(open, 2, 465), frameColour(19));
  EXPECT_EQ(run.pixel(viewable, 130, 450), frameColour(17));
  EXPECT_EQ(run.pixel(viewable, 161, 444), frameColour(146 + kEtoupe));
  EXPECT_EQ(run.pixel(viewable, 207, 444), frameColour(146 + kLampe));
  // The clue list: two rows from row 400, in white, the first amber under the pointer; clue 4 is
  // wider than the screen, so the box takes the whole width above the panel and the texts start
  // at column 6.
  EXPECT_EQ(run.pixel(clues, 6, 400), kWhite);
  EXPECT_EQ(run.pixel(clues, 6, 416), kWhite);
  EXPECT_EQ(run.pixel(clues, 0, 397), darkened(cave(0, 397)));
  EXPECT_EQ(run.pixel(clues, 639, 397), darkened(cave(639, 397)));
  EXPECT_EQ(run.pixel(clues, 639, 396), cave(639, 396));
  EXPECT_EQ(run.pixel(hovered, 6, 400), 0xE380);  // amber
  EXPECT_EQ(run.pixel(hovered, 6, 416), kWhite);
}

TEST_F(SceneWalk, VisitModeAndTheDayMap) {
  Walk w = intoCave();
  w.to(220, 320).click();  // visit mode
  int label = shot(w.to(120, 120));
  w.click("right").wait(4);                  // no panel in visit mode
  int wide = shot(w.to(520, 120));           // a label wider than the screen
  w.to(320, 320).click().wait(8).centred();  // the day map
  // Over a place on the day map the go pointer and the document pointer take turns, 2 seconds
  // each; a click while the document pointer shows opens the place's document.
  std::vector<int> turns;
  for (int i = 0; i < 6; ++i) turns.push_back(shot(w.wait(60)));
  w.click().wait(8);
  WalkRun run = walk(w);
  expectTrace("scene", "visit", run.trace);
  EXPECT_EQ(run.pixel(label, 10, 470), frameColour(19));  // the return button
  EXPECT_EQ(run.pixel(label, 25, 466), kWhite);           // the label from column 22
  EXPECT_EQ(run.pixel(label, 30, 470), darkened(cave(30, 470)));
  EXPECT_EQ(run.pixel(label, 107, 470), darkened(cave(107, 470)));  // "une lampe" and 24
  EXPECT_EQ(run.pixel(label, 108, 470), cave(108, 470));
  EXPECT_EQ(run.pixel(wide, 639, 479), darkened(cave(639, 479)));
  std::vector<uint16_t> seen;
  for (int f : turns) seen.push_back(run.pixel(f, 320, 240));
  EXPECT_EQ(seen, (std::vector<uint16_t>{frameColour(12), frameColour(12), frameColour(11), frameColour(11),
                                         frameColour(12), frameColour(12)}));
}

TEST_F(SceneWalk, LevelJumpAndEndOfGame) {
  Walk w = intoSalle();
  for (const char* k : {"Z", "R", "O", "V"}) w.key(k);  // out of order
  w.key("F2").wait(4);
  w.keys({"Z", "O", "R", "V"});  // all at once
  w.key("F2").wait(4);
  w.key("Z").wait(60);  // more than 50 frames from the first key to the last
  for (const char* k : {"O", "R", "V"}) w.key(k);
  w.key("F2").wait(4);
  for (const char* k : {"Z", "O", "R", "V"}) w.key(k);
  w.key("F2").wait(8);  // armed: the first place of level 2
  int hourglass = shot(w);
  w.centred().click().wait(8);  // D01 zone 1 ends the game: the title
  newGame(w).wait(4);           // a new game from the reloaded definitions
  WalkRun run = walk(w);
  expectTrace("scene", "levels", run.trace);
  EXPECT_EQ(run.pixel(hourglass, 608, 12), frameColour(11 + 21));
}

TEST_F(SceneWalk, InterfaceSpritesAtDepth15) {
  Walk w;
  newGame(w).wait(8);  // the go pointer over NUIT zone 1 in the middle
  int map = shot(w);
  WalkRun run = walk(w, "--depth 15");
  uint16_t go = frameColour(11);
  EXPECT_EQ(run.pixel(map, 320, 240, 15), ((go >> 1) & 0x7FE0) | (go & 0x1F));
}

}  // namespace
