// The encyclopedia, the credits and the help end to end: browsed from the title, opened from a
// place and closed with the place back, the help from the options, the credits at the end of a
// game; traces compared with tests/e2e/expected/encyclopedia/, pixels of captured frames checked.
#include "support/menu_game.h"
#include "support/walk.h"

namespace {

using namespace testing_support;

constexpr uint16_t kWhite = 0xFFFF, kAmber = 0xE380;

class EncyclopediaWalk : public ::testing::Test {
 protected:
  void SetUp() override { writeMenuGame(game_); }
  // Runs the walk two frames past its end (or to the end of the game), capturing the frames noted.
  WalkRun walk(const Walk& w) {
    WalkRun run = runWalk(game_.path(), w, w.frame() + 2, shots_, work_);
    EXPECT_EQ(run.code, 0) << run.output;
    return run;
  }
  int shot(int frame) {
    shots_ += (shots_.empty() ? "" : ",") + std::to_string(frame);
    return frame;
  }
  int shot(const Walk& w) { return shot(w.frame()); }
  GameTree game_;

 private:
  std::string shots_;
  TempDir work_;
};

// A backdrop's colour as the game shows it (away from its grid lines).
uint16_t backdrop(const char* name) {
  for (const Backdrop& b : kBackdrops)
    if (std::string(name) == b.name) return shownFlat(b.colour);
  ADD_FAILURE() << name;
  return 0;
}

// Ctrl+C held for a few frames, as a player presses it.
Walk& controlC(Walk& w) {
  return w.together({"keydown CTRL", "keydown C"}).wait(4).together({"keyup CTRL", "keyup C"});
}

TEST_F(EncyclopediaWalk, BrowsedFromTheTitle) {
  Walk w;
  w.wait(4).to(300, 374).click().wait(4);  // the title's fourth button
  int contents = shot(w);
  w.to(104, 58).click().wait(2);                                  // "Les terres": its entries from row 57
  w.to(234, 63).click().wait(2);                                  // "Le fleuve": its sub-entries beside it
  w.to(250 + boxTextWidth("Le fleuve") + 4, 63).click().wait(4);  // "Les sources"
  int sources = shot(w);
  w.key("ESCAPE").wait(4);  // back to the contents
  w.to(104, 58).click().wait(2);
  w.to(234, 79).click().wait(4);  // "Le delta", an entry without sub-entries
  int delta = shot(w);
  w.to(20, 104).click().wait(4);  // its link, the first word of its body
  int river = shot(w);
  w.to(604, 14).click().wait(2);  // the index: 8 rows from row 302
  int index = shot(w);
  w.to(635, 302 + 16 * 5 + 4).click().wait(4);  // "Rochers"
  w.key("ESCAPE").wait(4);
  w.to(10, 470).click().wait(8);  // the close button: the title again
  int title = shot(w);
  WalkRun run = walk(w);
  expectTrace("encyclopedia", "title", run.trace);

  EXPECT_EQ(run.pixel(contents, 40, 30), backdrop("sommaire"));
  EXPECT_EQ(run.pixel(contents, 102, 54), kWhite);  // "Les terres"
  EXPECT_EQ(run.pixel(sources, 40, 30), backdrop("FicheTer"));
  EXPECT_EQ(run.pixel(delta, 17, 102), kAmber);  // the link
  // "Le fleuve": its picture (200 x 150 pixels) at column 318, centred with its caption.
  EXPECT_EQ(run.pixel(river, 318 + 100, 143 + 75), shownFlat(placeColour(100 / 16, 75 / 4, 20)));
  EXPECT_EQ(run.pixel(river, 318 + 100, 142), backdrop("FicheTer"));
  // The index's tinted panel, and the title's picture at the end.
  EXPECT_NE(run.pixel(index, 600, 420), run.pixel(river, 600, 420));
  EXPECT_EQ(run.pixel(index, 600, 290), run.pixel(river, 600, 290));
  EXPECT_EQ(run.pixel(title, 10, 10), shownFlat(placeColour(0, 0, 8)));
}

TEST_F(EncyclopediaWalk, OpenedFromAPlaceAndClosedWithThePlaceBack) {
  Walk w;
  newGame(w);
  w.to(150, 130).click().wait(4);  // NUIT's zone 2 shows document 331
  int stele = shot(w);
  w.key("ESCAPE").wait(8);  // closed, and the same press opens no menu
  int night = shot(w);
  w.centred().click().wait(4);
  w.to(kSpots[8].x, kSpots[8].y).click().wait(60);
  w.to(kSpots[9].x, kSpots[9].y).click().wait(8).centred();
  w.to(420, 120).click();  // CAVE: the stele in the hand
  w.click("right").wait(24);
  w.to(138, 458).click().wait(4);  // the view button: its document, 363
  int lamp = shot(w);
  w.to(10, 470).click().wait(30);  // the close button; the panel closes after
  int cave = shot(w);
  // Ctrl+C ends the game with the credits; pressed again while they run, nothing more.
  controlC(w).wait(60);
  controlC(w).wait(400);
  WalkRun run = walk(w);
  expectTrace("encyclopedia", "in_game", run.trace);

  EXPECT_EQ(run.pixel(stele, 40, 30), backdrop("FicheHom"));
  EXPECT_EQ(run.pixel(night, 40, 30), shownFlat(nuitPicture(40, 30)));
  EXPECT_EQ(run.pixel(lamp, 318 + 60, 138 + 80), shownFlat(placeColour(14, 60 / 4, 80 / 8)));
  EXPECT_EQ(run.pixel(cave, 40, 30), shownFlat(cavePicture(40, 30)));
  EXPECT_EQ(run.pixel(cave, 40, 470), shownFlat(cavePicture(40, 470)));
}

TEST_F(EncyclopediaWalk, HelpFromTheOptionsAndTheCreditsOnQuitting) {
  Walk w;
  w.wait(4).to(300, 404).click().wait(4);  // the title's options
  w.to(230, 404).click().wait(4);          // their help entry
  int help = shot(w);
  w.key("DOWN").wait(8);  // one line down
  int scrolled = shot(w);
  w.to(300, 466).click().wait(4);  // the close label
  int options = shot(w);
  w.to(230, 464).click().wait(4);  // the way out of the options
  w.to(300, 434).click();          // quit: the ending and its credits
  int page = shot(w.frame() + 128);
  w.wait(400);
  WalkRun run = walk(w);
  expectTrace("encyclopedia", "help_credits", run.trace);

  // The help: its lines from row 230 (the heading in amber), the "..." marks and the close label.
  EXPECT_EQ(run.pixel(help, 22, 232), kAmber);
  EXPECT_EQ(run.pixel(help, 22, 248), kWhite);
  EXPECT_NE(run.pixel(help, 22, 216), kWhite);
  EXPECT_EQ(run.pixel(help, 22, 462), kWhite);
  EXPECT_EQ(run.pixel(help, 272, 462), kWhite);
  EXPECT_EQ(run.pixel(scrolled, 22, 216), kWhite);  // a line above: the upper "..."
  EXPECT_EQ(run.pixel(scrolled, 22, 232), kWhite);
  // The options again, the way out under the pointer.
  EXPECT_EQ(run.pixel(options, 250, 308), kWhite);
  EXPECT_EQ(run.pixel(options, 250, 458), kAmber);
  // The first page of the credits, centred on column 315 from row 218 over their picture.
  EXPECT_EQ(run.pixel(page, 40, 30), backdrop("credit"));
  EXPECT_EQ(run.pixel(page, 315 - boxTextWidth("Zorvat") / 2 + 2, 220), kWhite);
  EXPECT_EQ(run.pixel(page, 315 - boxTextWidth("Programme") / 2 + 2, 245), kAmber);
}

}  // namespace
