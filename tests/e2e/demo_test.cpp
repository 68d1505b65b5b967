// The demo game walked through as a player would, with zorvat-headless: the whole story (title,
// new game, map, places, objects, the conversation, the video, save, quit, load, Senet, the
// ending, the encyclopedia, options, help and credits) and the guided visit. Each trace is
// compared with the committed one (tests/e2e/expected/demo/), every feature is looked for in it,
// key frames are compared at a quarter of their size with committed pictures, and the seal's
// sprite is checked pixel by pixel in its niche.
#include <cmath>
#include <filesystem>
#include <vector>

#include "graphics/sprite_file.h"
#include "support/demo_game.h"
#include "support/walk.h"

namespace {

using namespace testing_support;

// The interface panel opens or closes (12 frames of slide).
Walk& panel(Walk& w) {
  return w.click("right").wait(14);
}
constexpr int kSlotY = 458;
int slotX(int slot) {
  return 176 + 46 * slot;
}
// The object in the hand goes into an empty slot, and the panel closes.
Walk& stow(Walk& w, int slot) {
  panel(w).to(slotX(slot), kSlotY).click().to(320, 300).wait(2);
  return panel(w);
}
// The first second of each of n lines of a conversation, each cut short with Space.
Walk& listen(Walk& w, int lines) {
  for (int i = 0; i < lines; ++i) w.wait(30).key("SPACE");
  return w.wait(4);
}

// Turns the view, by radians (positive: left, and down), with the pointer past the edges of the
// dead zone (x 100 to 540, y 100 to 380) for `frames` frames: d pixels past an edge turn the yaw
// by d / 600 and the pitch by d / 800 in all, once the view has glided to a stop. The pointer ends
// at (320, 300), in the dead zone.
Walk& turn(Walk& w, double yaw, double pitch = 0, int frames = 0) {
  if (frames == 0) frames = int(std::abs(yaw) * 600 / 92) + 1;
  int dx = int(std::lround(std::abs(yaw) * 600 / frames)),
      dy = int(std::lround(std::abs(pitch) * 800 / frames));
  int x = yaw > 0 ? 100 - dx : 540 + dx, y = pitch == 0 ? 300 : pitch < 0 ? 100 - dy : 380 + dy;
  return w.to(x, y, frames).to(320, 300).wait(20);
}

// The centres of the Senet board's 30 squares.
constexpr int kSquares[30][2] = {{74, 95},   {130, 96},  {187, 98},  {243, 100}, {297, 99},  {353, 100},
                                 {410, 101}, {464, 102}, {521, 104}, {576, 105}, {581, 143}, {523, 143},
                                 {466, 142}, {410, 141}, {353, 140}, {296, 138}, {239, 138}, {182, 136},
                                 {124, 135}, {67, 134},  {60, 175},  {119, 175}, {177, 176}, {236, 177},
                                 {294, 179}, {352, 180}, {410, 181}, {468, 182}, {527, 182}, {585, 184}};

// The order in which the rounds look at the squares: the pawn nearest the end first, but those on
// 26 to 28, which a wrong throw sends into the water, last.
constexpr int kSweep[30] = {29, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12,
                            11, 10, 9,  8,  7,  6,  5,  4,  3,  2,  1,  0,  26, 27, 28};

// Rounds of the board game, blind: the sticks thrown, then the pointer swept with the button held
// over the squares, 4 frames a square (a step of the board presents 3), so that the first pawn
// that may move does. Space stays held all along: the board ignores it, and once the game is over
// it opens the panel at once, under which the rounds left do nothing. The game takes about 300
// rounds; the frame at which round `noted` begins is returned.
constexpr int kSenetRounds = 480;
int playSenet(Walk& w, int noted) {
  int notedFrame = 0;
  w.event("keydown SPACE");
  for (int round = 0; round < kSenetRounds; ++round) {
    if (round == noted) notedFrame = w.frame();
    w.to(165, 360).click().wait(2);
    w.event("down left", 0);
    for (int s : kSweep) w.to(kSquares[s][0], kSquares[s][1], 4);
    w.event("up left");
  }
  w.event("keyup SPACE");
  return notedFrame;
}

// Each of these, in this order, in the trace of the story's walk: every feature reached.
const char* const kStoryFeatures[] = {"video end shown 44 by end",  // the logo whole
                                      "sequence logo played",
                                      "video end shown 4 by mouse",
                                      "sequence r1 played",
                                      "menu 2",
                                      "place NUIT flat",
                                      "place QUAI hnm",
                                      "take LAMPE",
                                      "slot 0 LAMPE",
                                      "take ETOUPE",
                                      "hand LAMPE",
                                      "encyclopedia open 363",
                                      "encyclopedia state 0",
                                      "slot 1 LAMPE",
                                      "transition dissolve",
                                      "dialogue start dvi01",
                                      "dialogue replies 3",
                                      "dialogue choose 0 dra01",
                                      "dialogue choose 1 dra02",
                                      "dialogue choose 2 dra03",
                                      "dialogue end",
                                      "video play chemin",
                                      "sequence chemin played",
                                      "place QUAI hnm",
                                      "place COUR hnm",
                                      "place SALLE hnm",
                                      "hand LAMPE",
                                      "sound feu",
                                      "hand empty",  // the lamp, with its tow, on the stand
                                      "take PAPYRUS",
                                      "place ALL\\LETTRE flat",
                                      "place SALLE hnm",
                                      "slot 1 PAPYRUS",
                                      "clues open 2",
                                      "place ALL\\S06DJED flat",
                                      "place NICHE flat",
                                      "take SCEAU",
                                      "slot 2 SCEAU",
                                      "place COUR hnm",
                                      "menu 102",
                                      "save 1 ok",
                                      "menu 103",
                                      "menu 101",
                                      "state 0",
                                      "menu 4",
                                      "load 1 ok",
                                      "slot 2 SCEAU",
                                      "senet start",
                                      "senet throw player",
                                      "senet remark",
                                      "senet end",
                                      "panel open",
                                      "hand SCEAU",
                                      "dialogue start dvi30",
                                      "dialogue end",
                                      "state 0",
                                      "encyclopedia state 2",
                                      "encyclopedia open 202",
                                      "encyclopedia link 204",
                                      "encyclopedia open 601",
                                      "encyclopedia state 15",
                                      "encyclopedia state 0",
                                      "menu 6",
                                      "option 2 1",
                                      "option 2 0",
                                      "help open",
                                      "help close",
                                      "config write",
                                      "ending",
                                      "music a1",
                                      "credits page 4",
                                      "exit 0"};

// Each feature's line, in order, in the trace; the first one missing is named.
void expectFeatures(const std::string& trace, const char* const* features, size_t count) {
  size_t at = 0;
  for (size_t i = 0; i < count; ++i) {
    size_t found = trace.find(features[i], at);
    if (found == std::string::npos) {
      ADD_FAILURE() << "not reached (after the line at byte " << at << "): " << features[i];
      return;
    }
    at = trace.find('\n', found);
  }
}

// The first frame from `from` on whose picture was captured (videos and the board present only
// some frames).
int capturedFrom(const WalkRun& run, int from) {
  for (int f = from; f < from + 16; ++f) {
    char name[32];
    std::snprintf(name, sizeof name, "/frame_%05d.png", f);
    if (std::filesystem::exists(run.outDir + name)) return f;
  }
  ADD_FAILURE() << "no picture captured from frame " << from;
  return from;
}

class DemoWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    game_ = demoGameIn(work_);
    ASSERT_FALSE(game_.empty());
  }
  // Notes the frame that shows the walk so far, or a frame and the next ones, for a capture.
  int shot(const Walk& w) { return shot(w.frame(), 0); }
  int shot(int frame, int range) {
    shots_ += (shots_.empty() ? "" : ",") + std::to_string(frame);
    if (range) shots_ += "-" + std::to_string(frame + range);
    return frame;
  }
  WalkRun walk(const Walk& w) {
    WalkRun run = runWalk(game_, w, w.frame() + 2, shots_, work_);
    EXPECT_EQ(run.code, 0) << run.output;
    return run;
  }
  // The seal's sprites (the seal on its cushion, the bare cushion) against a capture of the niche.
  void expectSeal(const WalkRun& run, int frame, bool lying) {
    std::string file = readFileText(game_ + "/SPRITE/level1/NICHE.SPR");
    graphics::SpriteFrame seal, bare;
    ASSERT_TRUE(
        graphics::decodeFrame(reinterpret_cast<const uint8_t*>(file.data()), file.size(), 0, true, seal));
    ASSERT_TRUE(
        graphics::decodeFrame(reinterpret_cast<const uint8_t*>(file.data()), file.size(), 1, true, bare));
    char name[32];
    std::snprintf(name, sizeof name, "/frame_%05d.png", frame);
    graphics::RgbaImage shown;
    std::string error;
    ASSERT_TRUE(graphics::readPng(run.outDir + name, shown, error)) << error;
    int differing = 0;
    for (int y = 0; y < seal.height; ++y)
      for (int x = 0; x < seal.width; ++x) {
        size_t i = size_t(y) * seal.width + x;
        const uint8_t* p = &shown.pixels[(size_t(seal.dy + y) * 640 + seal.dx + x) * 4];
        uint16_t want = lying && seal.opaque[i] ? seal.pixels[i] : bare.pixels[i];
        differing += graphics::rgbToPixel(p[0], p[1], p[2], 16) != want;
      }
    EXPECT_EQ(differing, 0) << (lying ? "the seal on its cushion" : "the bare cushion") << ", frame "
                            << frame;
  }

  TempDir work_;
  std::string game_, shots_;
};

TEST_F(DemoWalk, TheStory) {
  Walk w;
  // The logo plays to its end; a press cuts the second video short.
  w.wait(190).event("down left", 6).event("up left").wait(10);
  int title = shot(w);
  w.to(300, 284).click().wait(4).centred();  // "Nouvelle partie": the night map
  w.to(140, 230).click().wait(10);           // the quay
  int quay = shot(w);

  // The quay: the lamp on the altar, the tow in the boat; the tow goes on the lamp, whose
  // document the panel's view button shows.
  w.to(314, 278).click().wait(4);
  stow(w, 0);
  turn(w, -2.454);  // to the boat
  w.to(348, 290).click().wait(4);
  panel(w).to(slotX(0), kSlotY);
  int towOnLamp = shot(w);
  w.click().to(320, 300).wait(16);  // the tow on the lamp: the panel closes
  panel(w).to(slotX(0), kSlotY).click().to(138, 458).click().wait(10);  // the lamp's document
  int document = shot(w);
  w.key("ESCAPE").wait(4).centred().to(320, 300).wait(4);
  stow(w, 1);
  turn(w, -2.63).to(320, 270).click().wait(60);  // the path to the court

  // The court: Hori, three questions and the way back to them.
  int court = shot(w);
  w.to(320, 270).click().centred();
  listen(w, 1);
  w.to(150, 433);
  int replies = shot(w);
  w.click().to(320, 300);
  listen(w, 3);
  w.to(150, 451).click().to(320, 300);
  listen(w, 2);
  w.to(150, 470).click().to(320, 300);
  listen(w, 2);
  w.wait(10).centred();

  // The walk to the quay is a video; then back to the court and into the hall.
  turn(w, -2.371).to(320, 200).click().wait(80);
  int video = shot(w.frame(), 8);
  w.wait(320);
  turn(w, 1.199).to(320, 270).click().wait(60);
  turn(w, -0.80).to(320, 240).click().wait(60);

  // The hall: the lamp on its stand, the papyrus and its picture, a clue's picture, the
  // sanctuary and the seal in it.
  panel(w).to(slotX(1), kSlotY).click().to(386, 242).wait(20).click().wait(120);
  int lit = shot(w);
  w.to(518, 266).click().wait(4);
  panel(w).to(138, 458).click().wait(30).centred();
  w.click().wait(60);
  stow(w, 1);
  panel(w).to(627, 458).click().wait(2).to(600, 420).wait(2).click().wait(20).centred();
  w.click().wait(20);
  w.to(314, 206).click().wait(10).centred().to(320, 420);  // the pointer off the seal
  int niche = shot(w);
  w.to(322, 285).click().wait(4);
  stow(w, 2);
  w.to(320, 420).wait(2);
  int bare = shot(w);
  w.to(320, 460).click().wait(4).to(320, 300).wait(20);
  turn(w, -2.537).to(320, 240).click().wait(60);  // back to the court

  // Saved in slot 1 as "NUIT"; the load page looked at; back to the title, and the game loaded.
  w.key("ESCAPE").wait(4).to(300, 282).click().wait(4).to(300, 280).click().wait(4);
  for (const char* k : {"N", "U", "I", "T"}) w.key(k).wait(2);
  int saving = shot(w);
  w.key("RETURN").wait(10);
  w.key("ESCAPE").wait(4).to(300, 312).click().wait(4).to(300, 456).click().wait(4);  // load, cancel
  w.to(300, 372).click().wait(10).centred();                                          // quit the game
  w.to(300, 312).click().wait(4).to(300, 280).click().wait(30);                       // load slot 1

  // Senet at Hori's table. A game loaded from the title has the camera that the title leaves (no
  // place came before it to set one): turned up and to the table.
  turn(w, 2.373, -0.300, 16).to(218, 266).click().wait(10);
  int senet = shot(playSenet(w, 40), 12);

  // The seal from the panel that the end of the game opened, given to Hori: the end.
  w.to(slotX(2), kSlotY).click().to(278, 242).wait(20).click().centred();
  listen(w, 3).wait(60).centred();

  // From the title: the encyclopedia (a document, a link, the index, a list page), the options
  // with the help, and the credits.
  w.to(300, 372).click().wait(20).to(150, 122).click().wait(10).to(270, 154).click().wait(10);
  w.to(45, 177).click().wait(10);
  int link = shot(w);
  w.to(608, 460).click().wait(10).to(530, 310).click().wait(10);
  w.to(12, 470).click().wait(10).to(150, 122).click().wait(10).to(270, 138).click().wait(10);
  w.to(440, 138).click().wait(10).to(100, 145).wait(4);
  int list = shot(w);
  w.to(12, 470).click().wait(10).to(12, 470).click().wait(10).centred();
  w.to(300, 402).click().wait(10).to(260, 372).click().wait(10).click().wait(10);
  w.to(260, 402).click().wait(30).key("ESCAPE").wait(10).to(260, 462).click().wait(10);
  w.to(300, 432).click().wait(100);
  int credits = shot(w);
  w.wait(620);

  WalkRun run = walk(w);
  expectTrace("demo", "story", run.trace);
  expectFeatures(run.trace, kStoryFeatures, std::size(kStoryFeatures));
  EXPECT_TRUE(std::filesystem::exists(game_ + "/GAME/GAME0.SAV"));
  expectSeal(run, niche, true);
  expectSeal(run, bare, false);
  const std::pair<const char*, int> pictures[] = {{"title", title},
                                                  {"quay", quay},
                                                  {"tow-on-lamp", towOnLamp},
                                                  {"document", document},
                                                  {"court", court},
                                                  {"replies", replies},
                                                  {"video", capturedFrom(run, video)},
                                                  {"lamp-lit", lit},
                                                  {"niche", niche},
                                                  {"saving", saving},
                                                  {"senet", capturedFrom(run, senet)},
                                                  {"link", link},
                                                  {"list", list},
                                                  {"credits", credits}};
  for (const auto& [name, frame] : pictures) expectPicture("demo", name, run, frame);
}

TEST_F(DemoWalk, TheGuidedVisit) {
  Walk w;
  w.wait(190).event("down left", 6).event("up left").wait(10);
  w.to(300, 342).click().wait(4).centred();  // "Visite guidée": the day map
  w.to(548, 90).click().wait(10);            // the village: its document
  w.key("ESCAPE").wait(4).centred();
  // Over the court, the go pointer and the document pointer take turns, 2 seconds each.
  w.to(386, 218).wait(60);
  int goPointer = shot(w);
  w.wait(120);
  int documentPointer = shot(w);
  w.click().wait(10).key("ESCAPE").wait(4).centred();      // the court's document
  w.to(386, 218).wait(100).click().wait(60);               // with the go pointer: the court
  turn(w, -0.80, -0.47, 8).to(320, 150).click().wait(10);  // the pylon's document
  w.key("ESCAPE").wait(4).centred().to(320, 300).wait(2);
  int court = shot(w);
  w.to(10, 470).click().wait(4).to(300, 312).click().wait(10);  // the return button: "Terminer la visite"

  WalkRun run = walk(w);
  expectTrace("demo", "visit", run.trace);
  static const char* const features[] = {"menu 2",
                                         "place JOUR flat",
                                         "zone 3 type 6",
                                         "encyclopedia open 101",
                                         "encyclopedia state 0",
                                         "encyclopedia open 201",
                                         "go COUR",
                                         "place COUR hnm",
                                         "zone 11 type 6",
                                         "encyclopedia open 203",
                                         "menu 101",
                                         "state 0",
                                         "menu 2"};
  expectFeatures(run.trace, features, std::size(features));
  const std::pair<const char*, int> pictures[] = {
      {"visit-go", goPointer}, {"visit-document", documentPointer}, {"visit-court", court}};
  for (const auto& [name, frame] : pictures) expectPicture("demo", name, run, frame);
}

}  // namespace
