// The scene game (scene_game.h) with what the walks through videos, conversations and Senet need:
// the opening videos "logo" and "r1" and a longer "intro" for SALLE's sequence zone, all with
// sound; a speaking character behind SALLE's zone 1 (its picture, eye and mouth banks, voices and
// a lip-sync file) in a conversation with a reply list; and the place TEMPLE, reached from NUIT's
// zone 3, whose zone 1 starts a game of Senet and puts the key in the hand once the game is over.
#pragma once
#include <cmath>
#include <deque>
#include <sstream>
#include <string>
#include <vector>

#include "audio/wav_file.h"
#include "scene/dialogue_fixture.h"
#include "senet/senet_fixture.h"
#include "support/process.h"
#include "support/scene_game.h"
#include "support/walk.h"

namespace testing_support {

// A video: its name, its length and the tone of its sound track. Its frame k is a flat colour
// with a box at column 32 k of the rows 224 to 255 (a small change from frame to frame keeps the
// coding quick).
struct PlayVideo {
  const char* name;
  int frames;
  double tone;  // Hz
};
constexpr PlayVideo kPlayVideos[] = {{"logo", 12, 440}, {"r1", 12, 660}, {"intro", 16, 330}};
constexpr int kVideoRow = 240;

// Row kVideoRow of every picture of every video as the codec decodes it, by video and frame.
using VideoRows = std::vector<std::vector<std::vector<uint16_t>>>;

// The character's picture (RGB 555 in its file), where its banks draw, and the conversation.
constexpr uint16_t kPentaour555 = 0x2529, kRamose555 = 0x1CE7;
constexpr int kMouthY = dialogue_test::kMouthY, kEyesY = dialogue_test::kEyesY,
              kBankX = dialogue_test::kBankX;
// The first line's lip-sync entries: milliseconds from its start, mouth shape.
inline const std::vector<std::pair<uint32_t, uint32_t>>& firstLineSync() {
  static const std::vector<std::pair<uint32_t, uint32_t>> entries = {{0, 8},     {400, 17}, {800, 6},
                                                                     {1100, 24}, {1400, 1}, {1400, 0}};
  return entries;
}
constexpr int kFirstLineMs = 1600;
// dpt01 speaks, dpt04 asks with two replies; dra01 "Qui es-tu ?" leads through dpt05 back to
// the question, dra02 "Adieu." through dpt06 to the end.
inline const char* conversationText() {
  return "dpt01:\r\n<Bonjour, voyageur.>\r\ngoto dpt04\r\n"
         "dpt04:\r\n<Que veux-tu ?>\r\ngoto dra01, dra02\r\nramose.flc\r\n"
         "dra01:\r\n<Qui es-tu ?>\r\ngoto dpt05\r\n"
         "dra02:\r\n<Adieu.>\r\ngoto dpt06\r\n"
         "dpt05:\r\n<Le gardien.>\r\ngoto dpt04\r\n"
         "dpt06:\r\n<Bon voyage.>\r\ngoto dpt07\r\n"
         "dpt07:\r\n<>\r\nend\r\n";
}
// Voices of the conversation's lines (milliseconds).
struct Voice {
  const char* label;
  int ms;
};
constexpr Voice kVoices[] = {{"dpt01", kFirstLineMs}, {"dpt04", 400}, {"dra01", 300},
                             {"dra02", 300},          {"dpt05", 300}, {"dpt06", 300}};

// TEMPLE's zone 1 lies in the middle, where the pointer is when a flat place shows; NUIT's zone 3
// leads there.
constexpr int kTempleZoneX = 320, kTempleZoneY = 240;
inline uint16_t templePicture(int x, int y) {
  return placeColour(7, 10 + y / 40, x / 40);
}
constexpr int kNuitZone3X = 520, kNuitZone3Y = 420;

inline std::vector<int16_t> tone(double hz, size_t samples) {
  std::vector<int16_t> out(samples);
  for (size_t i = 0; i < samples; ++i) out[i] = int16_t(8000 * std::sin(2 * M_PI * hz * double(i) / 22050));
  return out;
}

inline VideoRows writeVideos(const GameTree& tree) {
  VideoRows rows;
  for (int v = 0; v < int(std::size(kPlayVideos)); ++v) {
    const PlayVideo& p = kPlayVideos[v];
    size_t samples = size_t(video::soundFramesPerVideoFrame(22050)) * (p.frames + video::soundPreroll);
    video::VideoWriter writer({}, tone(p.tone, samples));
    rows.emplace_back();
    for (int k = 0; k < p.frames; ++k) {
      std::vector<uint16_t> frame(640 * 480, placeColour(4 + 4 * v, 20, 6 + v));
      for (int y = 224; y < 256; ++y)
        for (int x = 32 * k; x < 32 * k + 32; ++x) frame[size_t(y) * 640 + x] = placeColour(15, 60, 30);
      writer.addFrame(frame.data());
      const uint16_t* row = writer.lastDecoded().data() + kVideoRow * 640;
      rows.back().emplace_back(row, row + 640);
    }
    tree.write(std::string("HNM/") + p.name + ".hns", writer.finish());
  }
  return rows;
}

inline void writeConversation(const GameTree& tree) {
  using namespace dialogue_test;
  for (auto [name, colour] : {std::pair{"PENTAOUR", kPentaour555}, std::pair{"RAMOSE", kRamose555}}) {
    std::vector<uint16_t> pixels(640 * 480, colour);
    std::string base = std::string("SPRITE/level1/SALLE/") + name;
    tree.write(base + ".TGA", graphics::writeTga(pixels.data(), 640, 480));
    tree.write(base + ".SPA", bankAt(4, kEyesY, kBankX, eyeColour));
    tree.write(base + ".SPB", bankAt(12, kMouthY, kBankX, mouthColour));
  }
  for (const Voice& v : kVoices) tree.write(std::string("sound/FR/") + v.label + ".apc", voiceOf(v.ms));
  tree.write("syc/FR/dpt01.syc", syncOf(firstLineSync()));
}

inline void writeTemple(const GameTree& tree) {
  std::string nuit = readFileText(tree.path() + "/ref/FR/NUIT.def");
  nuit.insert(nuit.find("warpinit"),
              flatZone(3, kNuitZone3Y - 20, kNuitZone3X - 20, 40, 40, "9 ALLER:TEMPLE Vers le temple"));
  nuit.insert(nuit.find("endwarp"), "zoneactive 3\r\n");
  tree.script("NUIT", nuit);

  tree.flatPicture("TEMPLE", templePicture);
  // The key comes into the hand only where the script goes on after its game.
  tree.script("TEMPLE", flatZone(1, kTempleZoneY - 40, kTempleZoneX - 40, 80, 80, "4 Jouer") +
                            "warpinit\r\nendinit\r\nif zoneclic=1 fonction 1 let MAIN=9\r\nendwarp\r\n");
  std::vector<uint16_t> board(640 * 480, senet_test::kBoardPixel);
  tree.write("SPRITE/senet.TGA", graphics::writeTga(board.data(), 640, 480));
  tree.write("SPRITE/Senet.SPR", senet_test::senetSheet());
  std::vector<int16_t> voice = tone(220, 11025);
  for (const char* name : senet::kRemarkNames)
    tree.write(std::string("music/") + name + ".apc",
               audio::apcEncode(voice.data(), voice.size(), 22050, false));
}

// The whole game; the videos' decoded rows are returned for the tests to compare with.
inline VideoRows writePlayGame(const GameTree& tree) {
  writeSceneGame(tree);
  VideoRows rows = writeVideos(tree);
  writeConversation(tree);
  writeTemple(tree);
  // The conversation (GARDE's arrival has it too), the block of SALLE's zone 15 and the remarks.
  tree.write("ref/FR/Level.txt",
             std::string(conversationText()) + "dpt03:\r\n<Adieu.>\r\nend\r\n" + senet_test::remarkBlocks());
  return rows;
}

// The walks' fixture: the game made once per suite, each run in a folder of its own.
class PlayWalk : public ::testing::Test {
 public:
  inline static GameTree* game = nullptr;
  inline static VideoRows videoRows;

 protected:
  static void SetUpTestSuite() {
    game = new GameTree;
    videoRows = writePlayGame(*game);
  }
  static void TearDownTestSuite() {
    delete game;
    game = nullptr;
  }
  // Runs the walk `after` frames past its end, capturing the frames listed, its sound recorded
  // when asked for.
  WalkRun walk(const Walk& w, const std::string& capture = "", int after = 2, bool sound = true) {
    const TempDir& work = runs_.emplace_back();
    std::string options = sound ? "--sound " + work.path() + "/sound.wav" : "";
    WalkRun run = runWalk(game->path(), w, w.frame() + after, capture, work, options);
    EXPECT_EQ(run.code, 0) << run.output;
    return run;
  }
  // The sound the run recorded, beside its output folder: the WAV file's bytes, and its sound.
  static std::string soundOf(const WalkRun& run) { return readFileText(run.outDir + "/../sound.wav"); }
  static audio::WavSound recordedSound(const WalkRun& run) {
    std::string wav = soundOf(run);
    audio::WavSound sound;
    std::string error;
    EXPECT_TRUE(audio::parseWav(reinterpret_cast<const uint8_t*>(wav.data()), wav.size(), sound, error))
        << error;
    return sound;
  }
  // The frame of the first trace line whose event begins with `event`, -1 when there is none.
  static int frameOf(const WalkRun& run, const std::string& event) {
    std::istringstream lines(run.trace);
    for (std::string line; std::getline(lines, line);) {
      size_t space = line.find(' ');
      if (space != std::string::npos && line.compare(space + 1, event.size(), event) == 0)
        return std::stoi(line);
    }
    return -1;
  }

 private:
  std::deque<TempDir> runs_;
};

// The captured picture of a frame in RGB 565, empty when the frame was not captured (only the
// frames that present a picture are).
inline std::vector<uint16_t> capturedPicture(const WalkRun& run, int frame) {
  char name[32];
  std::snprintf(name, sizeof name, "/frame_%05d.png", frame);
  graphics::RgbaImage image;
  std::string error;
  if (!std::filesystem::exists(run.outDir + name) || !graphics::readPng(run.outDir + name, image, error))
    return {};
  std::vector<uint16_t> picture(640 * 480);
  for (size_t i = 0; i < picture.size(); ++i) {
    const uint8_t* p = &image.pixels[i * 4];
    picture[i] = graphics::rgbToPixel(p[0], p[1], p[2], 16);
  }
  return picture;
}

// The opening videos have played and the title shows.
inline Walk& pastOpening(Walk& w) {
  return w.wait(90);
}

}  // namespace testing_support
