// The dialogue screen on the headless backend: lips following the lip-sync file, blinks, Space,
// subtitles, replies, the animation cache and the ways a conversation ends.
#include <gtest/gtest.h>

#include <map>

#include "dialogue_fixture.h"
#include "encyclopedia/wrapped_text.h"
#include "graphics/fades.h"

namespace {

using namespace dialogue_test;
using testing_support::ProcessExit;

// Plays short conversations through the dialogue screen and compares pixels and trace lines with
// what the text, voices and lip-sync data call for. A typical test puts pictures and voices on the
// fixture's disc, calls start, then run, whose limit is a total frame count, so successive runs
// carry on from one another. Pictures and bank frames are flat colours, so a single pixel tells
// which one is on screen. Two tests bypass that loop: one feeds checkLipSync directly, the other
// calls the screen's step itself.
const uint16_t kPentaour555 = 0x2529, kRamose555 = 0x1CE7;
uint16_t loaded(uint16_t colour555) {
  return graphics::rgb555To565(colour555);
}
// Gets the expected colour from tintRect itself on a single pixel, so the tests check where the
// tinted band lies, not the tint's arithmetic.
uint16_t tinted(uint16_t colour) {
  uint16_t out = 0;
  graphics::tintRect(&colour, &out, 1, 1, 30, 25, 18);
  return out;
}

// The mouth frame shown, -1 for none (the picture shows through).
int mouthShown(uint16_t pixel) {
  for (int f = 0; f < 12; ++f)
    if (pixel == mouthColour(f)) return f;
  return -1;
}
// Here -1 means open eyes: the lids are drawn over the picture only during a blink.
int eyesShown(uint16_t pixel) {
  for (int f = 0; f < 4; ++f)
    if (pixel == eyeColour(f)) return f;
  return -1;
}

TEST(LipSync, CheckMovesThroughTheEntriesThatFellDue) {
  using scene::SyncEntry;
  struct Case {
    const char* what;
    // Times carry a shift of 290 ms, so an entry at 790 falls due at clock 500: not yet at 400,
    // but at 510. The last entry gives the rest frame 2 whatever its shape, as the 24 at time 220
    // shows, which would otherwise give 5.
    std::vector<SyncEntry> entries;
    // Bytes of 0xFF added after the entries; 6 of them are too few for a whole entry.
    size_t trailing;
    // Successive checks on the same LipSync, each going on from the entry the one before reached.
    // That is why clock 500 three times gives 3, 4 and 2.
    std::vector<std::pair<uint32_t, int>> clockAndFrame;
  } cases[] = {
      {"due entries passed over in one check",
       {{290, 8, 0}, {300, 17, 0}, {310, 24, 0}, {1000, 3, 0}, {1000, 0, 0}},
       0,
       {{5, 3}, {100, 5}, {200, 5}, {800, 2}}},
      {"times below 290 are not passed over",
       {{200, 8, 0}, {210, 17, 0}, {220, 24, 0}},
       0,
       {{500, 3}, {500, 4}, {500, 2}}},
      {"an entry not yet due changes nothing",
       {{790, 8, 0}, {900, 0, 0}, {900, 0, 0}},
       0,
       {{400, 2}, {510, 3}}},
      {"shape 6 draws no mouth, an unknown shape rests",
       {{290, 6, 0}, {390, 30, 0}, {490, 0, 0}},
       0,
       {{10, 11}, {110, 2}}},
      {"a partial entry at the end is not read", {{290, 8, 0}}, 6, {{10, 2}}},
      {"no data", {}, 0, {{10, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bytes = scene::writeSyncFile(c.entries);
    bytes.resize(bytes.size() + c.trailing, 0xFF);
    // Keeps a bare pointer into bytes, which must therefore outlive it.
    scene::LipSync sync{bytes.data(), c.entries.empty() ? 0 : uint32_t(bytes.size())};
    int32_t mouth = scene::kRestMouth;
    for (auto [clock, frame] : c.clockAndFrame) {
      scene::checkLipSync(sync, clock, mouth);
      EXPECT_EQ(mouth, frame) << "at " << clock;
    }
  }
}

TEST_F(DialogueScreenTest, MouthFollowsTheLipSyncEntriesOverTime) {
  character("PENTAOUR", kPentaour555, true);
  voice("dpt01", 1600);
  onDisc("syc/FR/dpt01.syc", syncOf({{0, 8}, {400, 17}, {800, 6}, {1100, 24}, {1400, 1}, {1400, 0}}));
  start("dpt01:\n<Bonjour.>\ngoto dpt02\ndpt02:\n<>\nend\n", "dpt01");
  struct Window {
    // Each window opens about 100 ms after its entry falls due, which keeps frames near the change
    // out of the comparison. Shape 6 expects -1 although the bank has a frame 11, so that frame
    // must not be drawn.
    uint32_t from, to;
    int frame;
    int seen;
  } windows[] = {
      {100, 400, 3, 0}, {500, 800, 4, 0}, {900, 1100, -1, 0}, {1200, 1400, 5, 0}, {1500, 1590, 2, 0}};
  run(200, [&] {
    if (scene::dialogueState == 0) return;
    if (frames < 3) {  // the first two steps draw nothing
      EXPECT_EQ(mouthShown(shown(kMouthY + 1, kBankX + 1)), -1);
      return;
    }
    for (Window& w : windows)
      if (stepClock >= w.from && stepClock < w.to) {
        EXPECT_EQ(mouthShown(shown(kMouthY + 1, kBankX + 1)), w.frame) << "at " << stepClock << " ms";
        ++w.seen;
      }
  });
  // Without this count a window that no frame fell into would pass unchecked. The shortest, 90 ms,
  // holds about five frames.
  for (const Window& w : windows) EXPECT_GT(w.seen, 3) << w.from;
  EXPECT_EQ(dialogueLines()[1], "dialogue line dpt01 anim LIEU01\\PENTAOUR voice 1600");
  int end = frameOf("dialogue end");
  // A frame lasts 16 or 17 ms, so a voice of 1600 ms ends between frames 94 and 102.
  EXPECT_GE(end, 1600 / 17);
  EXPECT_LE(end, 1600 / 16 + 2);
  EXPECT_NE(frameOf("sound dpt01 channel 1"), -1);
}

TEST_F(DialogueScreenTest, BlinksLastTheirLengthAndComeBackAfterTheirPause) {
  character("PENTAOUR", kPentaour555, true);
  voice("dpt01", 7000);
  start("dpt01:\n<Bonjour.>\ngoto dpt02\ndpt02:\n<>\nend\n", "dpt01");
  struct Blink {
    uint32_t first = 0, last = 0;
    std::vector<int> frames;
  };
  std::vector<Blink> blinks;
  bool open = true;
  // 7000 ms is about 420 frames, so the conversation ends by itself before the limit.
  run(500, [&] {
    if (frames < 3 || scene::dialogueState == 0) return;
    int eye = eyesShown(shown(kEyesY + 1, kBankX + 1));
    if (eye < 0) {
      open = true;
      return;
    }
    // Only the first closed frame after open eyes starts a new record; the following ones extend
    // it.
    if (open) blinks.emplace_back().first = stepClock;
    open = false;
    blinks.back().last = stepClock;
    blinks.back().frames.push_back(eye);
  });
  // The longest blink and pause together take about 2.2 s, so 7 s hold at least three starts. The
  // assertion also protects the indexing below.
  ASSERT_GE(blinks.size(), 3u);
  EXPECT_LT(blinks[0].first, 100u);  // the first one comes at once
  // The last blink is left out: it has no following one to measure the pause to, and the end of
  // the line may cut it short.
  for (size_t i = 0; i + 1 < blinks.size(); ++i) {
    SCOPED_TRACE(i);
    // last is the clock of the last closed frame seen, so one frame of 17 ms is added for the time
    // it stayed on screen.
    uint32_t length = blinks[i].last - blinks[i].first + 17;
    EXPECT_GE(length, 180u - 20);
    EXPECT_LE(length, 434u + 5);
    uint32_t pause = blinks[i + 1].first - blinks[i].last;
    EXPECT_GE(pause, 1200u);
    EXPECT_LE(pause, 1711u + 51);
    // The lids close to frame 3 and open again.
    const std::vector<int>& f = blinks[i].frames;
    // The clock is sampled once a frame, so lid frame 0 may be missed at either end.
    EXPECT_LE(f.front(), 1);
    EXPECT_LE(f.back(), 1);
    EXPECT_EQ(*std::max_element(f.begin(), f.end()), 3);
  }
}

class Depth15Test : public DialogueScreenTest {
 protected:
  // The depth goes through the base constructor because that is where the backend is made and the
  // display opened.
  Depth15Test() : DialogueScreenTest("", 15) {}
};

TEST_F(Depth15Test, PictureAndBanksInTheDisplaysFormat) {
  character("PENTAOUR", kPentaour555, true);
  voice("dpt01", 500);
  start("dpt01:\n<Bonjour.>\ngoto dpt02\ndpt02:\n<>\nend\n", "dpt01");
  run(5);
  // The picture file is already in 555 and must arrive unchanged, while the banks are in 565 and
  // must be converted. The mouth shows frame 2, at rest, since the line has no lip-sync file.
  EXPECT_EQ(shown(10, 10), kPentaour555);
  EXPECT_EQ(shown(kMouthY + 1, kBankX + 1), graphics::rgb565To555(mouthColour(2)));
}

class SpaceTest : public DialogueScreenTest {
 protected:
  // Space tapped within the first 100 ms, then held at about 330 ms.
  SpaceTest() : DialogueScreenTest("2 keydown SPACE\n4 keyup SPACE\n20 keydown SPACE\n24 keyup SPACE\n") {}
};

TEST_F(SpaceTest, SkipsALineOnlyAfterItsFirstHundredMilliseconds) {
  character("PENTAOUR", kPentaour555, true);
  voice("dpt01", 2000);
  voice("dpt02", 2000);
  start("dpt01:\n<Bonjour.>\ngoto dpt02\ndpt02:\n<Au revoir.>\ngoto dpt03\ndpt03:\n<>\nend\n", "dpt01");
  run(20);
  EXPECT_EQ(frameOf("dialogue skip"), -1);
  EXPECT_TRUE(platform::soundDevice->mixer().playing(audio::channelBuffer[1]));
  // Ten more frames, up to frame 30 in all.
  run(30);
  int skip = frameOf("dialogue skip");
  // Input is polled after the step within a frame, so a key pressed at 20 is acted on a little
  // later.
  EXPECT_GE(skip, 20);
  EXPECT_LE(skip, 22);
  EXPECT_EQ(frameOf("dialogue line dpt02"), skip);  // the next line starts at once
  // The second line plays on.
  run(60);
  // Start, first line, skip and second line. Space stays down until 24, still within the second
  // line's first 100 ms, so it must not skip that line too.
  EXPECT_EQ(dialogueLines().size(), 4u);
  EXPECT_NE(scene::dialogueState, 0);
}

TEST_F(DialogueScreenTest, SubtitlesAtTheBottomAndForThePlayersLinesAtTheTop) {
  const char* text =
      "dpt01:\n<Bonjour.>\ngoto dra01\nramose.flc\ndra01:\n<Salut.>\ngoto dpt02\ndpt02:\n<>\nend\n";
  character("PENTAOUR", kPentaour555, true);
  character("RAMOSE", kRamose555, false);
  voice("dpt01", 500);
  voice("dra01", 500);
  int h = 0;
  for (uint32_t option : {0u, 1u}) {
    SCOPED_TRACE(option);
    saves::subtitlesOption = option;
    // The events and the frame count start afresh, because both run's limit and frameOf count from
    // the start of the conversation.
    events.clear();
    frames = 0;
    start(text, "dpt01");
    h = encyclopedia::measureWrappedText(630, "Bonjour.", 9);
    std::map<std::string, std::vector<uint16_t>> seen;
    run(100, [&] {
      for (auto it = events.rbegin(); it != events.rend(); ++it)
        if (it->second.rfind("dialogue line ", 0) == 0) {
          // Copies the screen 15 frames into each line, about 250 ms of its 500 ms voice. frames -
          // 1 is the frame just run.
          if (frames - 1 == it->first + 15) {
            // The label is the five characters after the 14 of "dialogue line ".
            std::string label = it->second.substr(14, 5);
            seen[label].assign(backend.backSurface(), backend.backSurface() + 640 * 480);
          }
          break;
        }
    });
    // Both labels must be there, since operator[] would otherwise add an empty screen and the
    // pixel reads would run past it.
    ASSERT_EQ(seen.size(), 2u);
    auto white = [&](const std::vector<uint16_t>& s, int top, int bottom) {
      int n = 0;
      for (int y = top; y < bottom; ++y)
        for (int x = 4; x < 100; ++x) n += s[y * 640 + x] == core::colourWhite;
      return n;
    };
    const std::vector<uint16_t>& bottom = seen["dpt01"];
    // Option 0 shows subtitles over a tinted band and option 1 leaves the picture as it is. Column
    // 600 lies beyond the short text, so it shows the band alone.
    uint16_t p = loaded(kPentaour555), band = option == 0 ? tinted(p) : p;
    // The band covers h + 4 rows, from 476 - h to 479; row 475 - h is still plain picture.
    EXPECT_EQ(bottom[(476 - h) * 640 + 600], band);
    EXPECT_EQ(bottom[479 * 640 + 600], band);
    EXPECT_EQ(bottom[(475 - h) * 640 + 600], p);
    EXPECT_EQ(bottom[600], p);
    EXPECT_EQ(white(bottom, 480 - h, 480) > 0, option == 0);
    const std::vector<uint16_t>& top = seen["dra01"];
    uint16_t r = loaded(kRamose555);
    EXPECT_EQ(top[600], option == 0 ? tinted(r) : r);
    EXPECT_EQ(top[(h + 3) * 640 + 600], option == 0 ? tinted(r) : r);
    EXPECT_EQ(top[(h + 4) * 640 + 600], r);
    EXPECT_EQ(top[479 * 640 + 600], r);
    EXPECT_EQ(white(top, 0, h + 4) > 0, option == 0);
    // The one reply was taken without asking.
    EXPECT_EQ(frameOf("dialogue replies"), -1);
    EXPECT_NE(frameOf("dialogue line dra01 anim LIEU01\\RAMOSE voice 500"), -1);
  }
}

class ReplyTest : public DialogueScreenTest {
 protected:
  ReplyTest() : DialogueScreenTest("40 click left\n") {}
};

TEST_F(ReplyTest, TheReplyUnderThePointerIsWhiteAndAClickChoosesIt) {
  character("PENTAOUR", kPentaour555, true);
  voice("dpt01", 300);
  voice("Dra02", 300);
  start(
      "dpt01:\n<Que veux-tu ?>\ngoto Dra01, Dra02\nramose.flc\nDra01:\n<Oui.>\nend\n"
      "Dra02:\n<Non.>\ngoto dpt02\ndpt02:\n<Bien.>\nend\n",
      "dpt01");
  run(1);
  core::setPointer(470, 100);
  // The 300 ms voice is over by then and the replies are up, but the click at 40 has not come.
  run(35);
  ASSERT_NE(frameOf("dialogue replies 2"), -1);
  int h = encyclopedia::measureWrappedText(630, "Oui.", 9);
  // Each reply takes h + 2 rows. The second starts at row 479 - h, so the pointer's row 470 is in
  // it when h is at least 9.
  int top = 481 - 2 * (h + 2);
  auto count = [&](uint16_t colour, int from, int to) {
    int n = 0;
    for (int y = from; y < to; ++y)
      for (int x = 0; x < 640; ++x) n += shown(y, x) == colour;
    return n;
  };
  ASSERT_GE(470, top + h + 2);  // the pointer is over the second reply
  EXPECT_GT(count(core::colourAmber, top, top + h), 0);
  EXPECT_EQ(count(core::colourWhite, top, top + h), 0);
  EXPECT_GT(count(core::colourWhite, top + h + 2, 480), 0);
  EXPECT_EQ(count(core::colourAmber, top + h + 2, 480), 0);
  uint16_t p = loaded(kPentaour555);
  EXPECT_EQ(shown(top - 3, 600), tinted(p));
  EXPECT_EQ(shown(top - 4, 600), p);
  run(100);
  std::vector<std::string> lines = dialogueLines();
  // Start, first line, replies, choice, chosen line and end. Replies are numbered from 0, so Dra02
  // is 1.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[3], "dialogue choose 1 Dra02");
  EXPECT_EQ(lines[4], "dialogue line Dra02 anim LIEU01\\RAMOSE voice 300");
  // The block dpt02 closes with end, so the conversation stops there and its "Bien." is never
  // spoken.
  EXPECT_EQ(lines[5], "dialogue end");
  EXPECT_GE(frameOf("dialogue choose"), 40);
}

TEST_F(DialogueScreenTest, AFourthAnimationKeepsTheThirdOnesPicture) {
  const uint16_t colours[] = {0x0421, 0x0842, 0x0C63, 0x1084};
  const char* names[] = {"PENTAOUR", "IMENAKHT", "MONTOUME", "OUVRIERE"};
  for (int i = 0; i < 4; ++i) character(names[i], colours[i], false);
  start(
      "dpt01:\n<a>\ngoto dim01\ndim01:\n<b>\ngoto dmt01\ndmt01:\n<c>\ngoto dou01\ndou01:\n<d>\ngoto dpt02\n"
      "dpt02:\n<e>\ngoto dpt03\ndpt03:\n<>\nend\n",
      "dpt01");
  uint8_t* before = core::arenaTop;
  std::vector<uint16_t> pictures;
  std::vector<size_t> used;
  // Lines without a voice last one frame each, so the five lines give five pictures.
  run(20, [&] {
    if (scene::dialogueState == 0) return;
    pictures.push_back(scene::dialoguePicture[0]);
    used.push_back(size_t(core::arenaTop - before));
  });
  // Three pictures are kept. The fourth character finds no room and shows the third's, and the
  // fifth line gets the first one back from memory.
  std::vector<uint16_t> expected = {loaded(colours[0]), loaded(colours[1]), loaded(colours[2]),
                                    loaded(colours[2]), loaded(colours[0])};
  EXPECT_EQ(pictures, expected);
  EXPECT_EQ(used.back(), 3 * core::kScreenBytes);
  EXPECT_EQ(core::arenaTop, before);
}

TEST_F(DialogueScreenTest, EndsAtItsEndBlockAfterAShowLineAndOnABlockLoop) {
  struct Case {
    const char* what;
    const char* text;
    std::vector<std::string> lines;
    // Calls of the step until the state is 0, the last call included.
    int steps;
    // Caption of the box shown before the process exits, or null when the conversation must end
    // normally.
    const char* fatal;
  } cases[] = {
      {"at its first block",
       "dpt01:\n<Bonjour.>\nend\n",
       {"dialogue start dpt01", "dialogue end"},
       1,
       nullptr},
      {"after a show line",
       "dpt01:\n<Bonjour.>\nshow Il est parti.>\ngoto dpt01\n",
       {"dialogue start dpt01", "dialogue show Il est parti.", "dialogue end"},
       2,
       nullptr},
      {"blocks without a line that go round",
       "dpt01:\n<>\ngoto dpt02\ndpt02:\n<>\ngoto dpt01\n",
       {},
       1,
       "DIALOGUE : Boucle sans ligne"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    events.clear();
    capture->boxes.clear();
    frames = 0;
    start(c.text, "dpt01");
    uint8_t* before = core::arenaTop;
    // As a place's script runs it while the place loads.
    core::workScreen = core::toScreen;
    int steps = 0;
    try {
      // The limit of 10 stops a conversation that would never end.
      while (scene::dialogueState != 0 && steps < 10) {
        scene::dialogueScreenStep();
        ++steps;
      }
    } catch (const ProcessExit&) {
      ASSERT_TRUE(c.fatal);
      ASSERT_EQ(capture->boxes.size(), 1u);
      EXPECT_EQ(capture->boxes[0].caption, c.fatal);
      EXPECT_EQ(capture->boxes[0].text.substr(0, 4), "dpt0");
      // A fatal case skips the checks below and the clearing of the trace lines, so a case placed
      // after it would still see its lines.
      continue;
    }
    EXPECT_FALSE(c.fatal);
    EXPECT_EQ(steps, c.steps);
    std::vector<std::string> lines;
    for (auto& line : capture->lines)
      if (line.rfind("dialogue ", 0) == 0) lines.push_back(line);
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(core::arenaTop, before);
    // The step must leave workScreen as the caller had set it, here toScreen.
    EXPECT_EQ(core::workScreen, core::toScreen);
    // No picture was loaded: the place view is on every screen.
    for (uint16_t* s : {core::toScreen, core::fromScreen, backend.backSurface()})
      EXPECT_EQ(s[640 * 240 + 320], kPlaceColour);
    capture->lines.clear();
  }
}

}  // namespace
