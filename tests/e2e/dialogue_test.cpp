// A conversation end to end: started from SALLE's zone 1 and played by zorvat-headless through the
// scene engine, with the lips following the lip-sync file, a blink, the voices, the subtitles, a
// reply list answered twice by clicks, and the place given back at its end.
#include "graphics/fades.h"
#include "support/play_game.h"

namespace {

using namespace testing_support;

constexpr uint16_t kWhite = 0xFFFF;

uint16_t tinted(uint16_t colour) {
  uint16_t out = 0;
  graphics::tintRect(&colour, &out, 1, 1, 30, 25, 18);
  return out;
}
const uint16_t kPentaour = graphics::rgb555To565(kPentaour555), kRamose = graphics::rgb555To565(kRamose555);

// The bank frame a pixel shows, -1 for none (the character's picture shows through).
template <class Colour>
int bankFrame(uint16_t pixel, int frames, Colour colour) {
  for (int f = 0; f < frames; ++f)
    if (pixel == colour(f)) return f;
  return -1;
}

// Frames in a row showing the same thing: its value and its first frame.
struct Stretch {
  int value, from;
  bool operator==(const Stretch&) const = default;
};
std::vector<Stretch> stretchesOf(const std::vector<std::pair<int, int>>& seen) {
  std::vector<Stretch> out;
  for (auto [frame, value] : seen)
    if (out.empty() || out.back().value != value) out.push_back({value, frame});
  return out;
}

// The stretches of sound in the recording after `from` seconds, in milliseconds (gaps of 10 ms
// and more part them).
std::vector<double> soundStretches(const audio::WavSound& sound, double from) {
  std::vector<double> out;
  size_t start = 0, last = 0;
  for (size_t i = size_t(from * 22050); i < sound.frames(); ++i) {
    if (sound.samples[i * 2] == 0) continue;
    if (start && i - last > 220) out.push_back((last - start) * 1000.0 / 22050), start = 0;
    if (!start) start = i;
    last = i;
  }
  if (start) out.push_back((last - start) * 1000.0 / 22050);
  return out;
}

using DialogueWalk = PlayWalk;

TEST_F(DialogueWalk, AConversationFromAZoneSpeaksRepliesAndGivesThePlaceBack) {
  Walk w;
  newGame(pastOpening(w)).click().wait(4);  // SALLE
  int before = w.frame();
  w.to(kSpots[0].x, kSpots[0].y).click();  // zone 1: the conversation
  int start = w.frame();
  w.wait(150).centred();   // its first two lines, then the question's replies
  w.to(320, 458).wait(4);  // over the first reply
  int hovered = w.frame();
  w.click().wait(100);              // "Qui es-tu ?", the answer, and the question again
  w.to(320, 472).click().wait(70);  // "Adieu.": the last line, and the end
  int after = w.centred().frame();
  w.to(kSpots[8].x, kSpots[8].y).click().wait(4);  // play goes on: zone 9 leads to COUR
  std::string shots = std::to_string(before) + "," + std::to_string(hovered) + "," + std::to_string(after);
  shots += "," + std::to_string(start) + "-" + std::to_string(start + 110);
  shots += "," + std::to_string(hovered + 1) + "-" + std::to_string(hovered + 14);
  WalkRun run = walk(w, shots);
  expectTrace("dialogue", "conversation", run.trace);

  int line = frameOf(run, "dialogue line dpt01 ");
  int next = frameOf(run, "dialogue line dpt04 ");
  ASSERT_GE(line, start - 2);
  ASSERT_GT(next, line);
  std::vector<std::pair<int, int>> mouth, eyes;
  std::vector<uint16_t> subtitle, band, aboveBand;
  for (int f = line + 2; f < next; ++f) {
    std::vector<uint16_t> p = capturedPicture(run, f);
    if (p.empty()) continue;
    mouth.emplace_back(f, bankFrame(p[(kMouthY + 1) * 640 + kBankX + 1], 12, dialogue_test::mouthColour));
    eyes.emplace_back(f, bankFrame(p[(kEyesY + 1) * 640 + kBankX + 1], 4, dialogue_test::eyeColour));
    subtitle.push_back(p[470 * 640 + 5]);
    band.push_back(p[464 * 640 + 630]);
    aboveBand.push_back(p[463 * 640 + 630]);
  }
  ASSERT_GT(mouth.size(), 40u);

  // The mouth at rest, then the lip-sync entries' frames (shape 6 draws none), each from its time
  // on (the file is checked every 70 ms).
  std::vector<Stretch> lips = stretchesOf(mouth);
  std::vector<int> shapes;
  for (const Stretch& r : lips) shapes.push_back(r.value);
  EXPECT_EQ(shapes, (std::vector<int>{2, 3, 4, -1, 5, 2}));
  for (size_t i = 1; i < lips.size() && i < firstLineSync().size(); ++i) {
    double ms = (lips[i].from - line) * 1000.0 / 60;
    EXPECT_GE(ms, firstLineSync()[i - 1].first) << "mouth change " << i;
    EXPECT_LE(ms, firstLineSync()[i - 1].first + 120) << "mouth change " << i;
  }
  // A blink at once: the eyelids close and open through the bank's frames, and stay open for
  // at least 1.2 s after.
  std::vector<Stretch> blinks = stretchesOf(eyes);
  std::vector<int> lids;
  for (const Stretch& r : blinks) lids.push_back(r.value);
  ASSERT_GE(lids.size(), 9u);
  EXPECT_EQ(std::vector<int>(lids.begin(), lids.begin() + 9),
            (std::vector<int>{-1, 0, 1, 2, 3, 2, 1, 0, -1}));
  EXPECT_LT((blinks[1].from - line) * 1000 / 60, 150);
  double closed = (blinks[8].from - blinks[1].from) * 1000.0 / 60;
  EXPECT_GE(closed, 180 - 40);
  EXPECT_LE(closed, 435 + 40);
  if (blinks.size() > 9) {
    EXPECT_GE((blinks[9].from - blinks[8].from) * 1000 / 60, 1200);
  }
  // The subtitle at the bottom in a darkened band of one line.
  EXPECT_EQ(std::count(subtitle.begin(), subtitle.end(), kWhite), std::ptrdiff_t(subtitle.size()));
  EXPECT_EQ(std::count(band.begin(), band.end(), tinted(kPentaour)), std::ptrdiff_t(band.size()));
  EXPECT_EQ(std::count(aboveBand.begin(), aboveBand.end(), kPentaour), std::ptrdiff_t(aboveBand.size()));

  // The replies in the band, the one under the pointer white, the other amber.
  EXPECT_EQ(run.pixel(hovered, 5, 456), kWhite);
  EXPECT_EQ(run.pixel(hovered, 5, 470), core::colourAmber);
  EXPECT_EQ(run.pixel(hovered, 630, 451), tinted(kPentaour));
  EXPECT_LT(frameOf(run, "dialogue choose 0 dra01"), frameOf(run, "dialogue choose 1 dra02"));
  // The chosen reply is the player character's line: his picture, the subtitle at the top.
  int reply = frameOf(run, "dialogue line dra01 anim SALLE\\RAMOSE");
  ASSERT_GT(reply, hovered);
  ASSERT_LE(reply + 4, hovered + 14);
  EXPECT_EQ(run.pixel(reply + 4, 5, 3), kWhite);
  EXPECT_EQ(run.pixel(reply + 4, 630, 15), tinted(kRamose));
  EXPECT_EQ(run.pixel(reply + 4, 630, 16), kRamose);
  EXPECT_EQ(run.pixel(reply + 4, 630, 470), kRamose);

  // The voices, each heard for its length: the first line alone, then the others.
  std::vector<double> heard = soundStretches(recordedSound(run), 1.5);  // after the opening videos
  ASSERT_FALSE(heard.empty());
  EXPECT_NEAR(heard[0], kFirstLineMs, 30);
  double spoken = 0, voices = 0;
  for (double h : heard) spoken += h;
  for (const char* label : {"dpt01", "dpt04", "dra01", "dpt05", "dpt04", "dra02", "dpt06"})
    for (const Voice& v : kVoices)
      if (std::string(v.label) == label) voices += v.ms;
  EXPECT_NEAR(spoken, voices, 100);

  // The end gives the place back: SALLE's view as it was, and its zones at work.
  int end = frameOf(run, "dialogue end");
  ASSERT_GT(end, 0);
  EXPECT_LT(end, after);
  std::vector<uint16_t> back = capturedPicture(run, after);
  ASSERT_FALSE(back.empty());
  EXPECT_TRUE(back == capturedPicture(run, before)) << "the view is not as it was";
  EXPECT_GT(frameOf(run, "go COUR"), end);
}

}  // namespace
