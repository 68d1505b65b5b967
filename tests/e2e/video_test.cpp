// Videos end to end: the opening videos and a sequence zone's video played by zorvat-headless
// through the scene engine with their sound, the same on every run, and skipped by the mouse.
#include <cmath>
#include <utility>

#include "support/play_game.h"

namespace {

using namespace testing_support;

Walk& toSpot(Walk& w, int spot) {
  return w.to(kSpots[spot].x, kSpots[spot].y);
}

// From the title into SALLE (through NUIT's zone 1 in the middle).
Walk& intoSalle(Walk& w) {
  return newGame(w).click().wait(4);
}

// The trace's lines as (frame, event).
std::vector<std::pair<int, std::string>> events(const std::string& trace) {
  std::vector<std::pair<int, std::string>> out;
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    size_t space = line.find(' ');
    out.emplace_back(std::stoi(line), line.substr(space + 1));
  }
  return out;
}

struct Played {
  int video = -1;
  int from = 0, to = 0;  // the frames of its "video play" and "video end" lines
  std::string end;       // the "video end" event
};

// The videos played, in their order.
std::vector<Played> videosPlayed(const std::string& trace) {
  std::vector<Played> out;
  for (auto& [frame, event] : events(trace)) {
    for (int v = 0; v < int(std::size(kPlayVideos)); ++v)
      if (event.rfind(std::string("video play ") + kPlayVideos[v].name + " ", 0) == 0)
        out.push_back({v, frame, frame, ""});
    if (event.rfind("video end ", 0) == 0 && !out.empty()) out.back().to = frame, out.back().end = event;
  }
  return out;
}

// The video frames shown between the play and the end of a video, by their index in the file
// (-1 for a picture that is none of the video's).
std::vector<int> framesShown(const WalkRun& run, const Played& p) {
  std::vector<int> shown;
  const auto& rows = PlayWalk::videoRows[p.video];
  for (int f = p.from + 1; f <= p.to; ++f) {
    std::vector<uint16_t> picture = capturedPicture(run, f);
    if (picture.empty()) continue;
    std::vector<uint16_t> row(picture.begin() + kVideoRow * 640, picture.begin() + (kVideoRow + 1) * 640);
    int k = int(rows.size()) - 1;
    while (k >= 0 && rows[k] != row) --k;
    shown.push_back(k);
  }
  return shown;
}

// A stretch of the recorded sound that holds one of the videos' tones.
struct Heard {
  double tone;
  double from, to;  // seconds
};

// The stretches of the recorded sound (its left channel) in each of the videos' tones, from the
// periods between its rising zero crossings.
std::vector<Heard> tonesHeard(const audio::WavSound& wav) {
  std::vector<Heard> heard;
  size_t last = 0;
  for (size_t i = 1; i < wav.frames(); ++i) {
    if (!(wav.samples[(i - 1) * 2] < 0 && wav.samples[i * 2] >= 0)) continue;
    double tone = 0, hz = last ? 22050.0 / double(i - last) : 0;
    for (const PlayVideo& v : kPlayVideos)
      if (std::abs(hz - v.tone) < v.tone * 0.05) tone = v.tone;
    if (tone && !heard.empty() && heard.back().tone == tone && heard.back().to == double(last) / 22050)
      heard.back().to = double(i) / 22050;
    else if (tone)
      heard.push_back({tone, double(last) / 22050, double(i) / 22050});
    last = i;
  }
  std::erase_if(heard, [](const Heard& h) { return h.to - h.from < 0.05; });
  return heard;
}

using VideoWalk = PlayWalk;

TEST_F(VideoWalk, OpeningVideosAndASequenceZonePlayWithTheirSoundTheSameOnEveryRun) {
  Walk w;
  intoSalle(pastOpening(w));
  toSpot(w, 9).click().wait(120);  // zone 10: fade out, intro, fade in, COUR
  std::string all = "1-" + std::to_string(w.frame());
  WalkRun first = walk(w, all), second = walk(w, all);
  expectTrace("video", "opening", first.trace);
  EXPECT_EQ(second.trace, first.trace);
  for (int f = 1; f <= w.frame(); ++f) {
    char name[32];
    std::snprintf(name, sizeof name, "/frame_%05d.png", f);
    ASSERT_EQ(readFileText(second.outDir + name), readFileText(first.outDir + name)) << "frame " << f;
  }
  std::string wav = soundOf(first);
  EXPECT_EQ(soundOf(second), wav);

  std::vector<Played> played = videosPlayed(first.trace);
  ASSERT_EQ(played.size(), 3u);
  for (int v = 0; v < 3; ++v) {
    SCOPED_TRACE(kPlayVideos[v].name);
    EXPECT_EQ(played[v].video, v);
    // Every picture but the last (each shows while the next one is decoded), once each, in order.
    std::vector<int> expected(kPlayVideos[v].frames - 1);
    for (int k = 0; k < int(expected.size()); ++k) expected[k] = k;
    EXPECT_EQ(framesShown(first, played[v]), expected);
    EXPECT_EQ(played[v].end, "video end shown " + std::to_string(expected.size()) + " by end");
  }

  // Each video's tone is heard as long as its pictures show (15 a second), and nothing else: the
  // sound begins and ends with the video.
  std::vector<Heard> heard = tonesHeard(recordedSound(first));
  ASSERT_EQ(heard.size(), 3u);
  for (int v = 0; v < 3; ++v) {
    SCOPED_TRACE(kPlayVideos[v].name);
    EXPECT_EQ(heard[v].tone, kPlayVideos[v].tone);
    EXPECT_NEAR(heard[v].to - heard[v].from, (kPlayVideos[v].frames - 1) / 15.0, 0.04);
    EXPECT_NEAR(heard[v].to - heard[v].from, (played[v].to - played[v].from) / 60.0, 0.04);
  }
  EXPECT_NEAR(heard[1].from - heard[0].to, 0, 0.01);  // r1 follows logo at once
  EXPECT_NEAR(heard[2].from - heard[1].to, (played[2].from - played[1].to) / 60.0, 0.15);
}

// A press held for a few frames, as a hand makes it (a video reads the buttons once a picture).
Walk& press(Walk& w) {
  return w.together({"down left"}).wait(6).together({"up left"});
}

TEST_F(VideoWalk, AMousePressSkipsAVideoAndAButtonHeldFromBeforeOneDoesNot) {
  Walk w;
  w.wait(19).together({"down left"});  // during logo, held on while r1 starts
  w.wait(38).together({"up left"});
  pastOpening(w);
  intoSalle(w);
  toSpot(w, 9).click().wait(30);  // intro has begun
  press(w).wait(40);
  WalkRun run = walk(w);
  expectTrace("video", "skips", run.trace);
  std::vector<Played> played = videosPlayed(run.trace);
  ASSERT_EQ(played.size(), 3u);
  EXPECT_NE(played[0].end.find(" by mouse"), std::string::npos) << played[0].end;
  EXPECT_EQ(played[1].end, "video end shown 11 by end");
  EXPECT_NE(played[2].end.find(" by mouse"), std::string::npos) << played[2].end;
  EXPECT_GT(frameOf(run, "place COUR"), played[2].to);
}

}  // namespace
