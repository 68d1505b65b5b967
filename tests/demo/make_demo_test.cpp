// zorvat-tool make-demo: the demo game holds what the engine reads, passes the checker, shows
// its panoramas the right way up, comes out byte for byte the same on every run, and never
// writes over a folder of other files.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "graphics/png_file.h"
#include "support/capture.h"
#include "support/process.h"

using testing_support::readFileText;
using testing_support::runTool;
using testing_support::TempDir;

namespace {

namespace fs = std::filesystem;

// Every file below a folder, by its path relative to it.
std::map<std::string, std::string> filesBelow(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file()) files[fs::relative(e.path(), dir).string()] = readFileText(e.path().string());
  return files;
}

std::string fileIn(const std::string& dir, const std::string& relative) { return readFileText(dir + "/" + relative); }

// The mean colour of the engine's own view of a panorama.
struct Mean {
  double r = 0, g = 0, b = 0;
  double sum() const { return r + g + b; }
};
Mean viewMean(const std::string& panorama, const std::string& png, const char* pitch) {
  auto v = runTool("view " + panorama + " " + png + " --yaw 0.8 --pitch " + pitch);
  EXPECT_EQ(v.code, 0) << v.output();
  graphics::RgbaImage img;
  std::string error;
  EXPECT_TRUE(graphics::readPng(png, img, error)) << error;
  Mean m;
  size_t n = img.pixels.size() / 4;
  for (size_t i = 0; i < n; ++i) {
    m.r += img.pixels[i * 4] / double(n);
    m.g += img.pixels[i * 4 + 1] / double(n);
    m.b += img.pixels[i * 4 + 2] / double(n);
  }
  return m;
}

// Under the sanitizers the generator runs once (to find its memory faults); the second run, which
// only shows that the bytes are the same, is left to the plain build, since it takes a while.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSecondRun = false;
#else
constexpr bool kSecondRun = true;
#endif

// Making the demo takes seconds, so one test makes it twice and looks at everything.
TEST(MakeDemo, IsWholeChecksCleanLooksRightAndComesOutTheSameOverAnEarlierDemo) {
  TempDir dir;
  const std::string game = dir.path() + "/game";
  auto made = runTool("make-demo " + game);
  ASSERT_EQ(made.code, 0) << made.output();
  {
    SCOPED_TRACE("every file the engine looks up, and the checker");
    // One of each kind the engine opens by name (fonts, sprite fonts, the title, videos, music,
    // the encyclopedia's backgrounds, a place of each kind, a voice and its lip sync).
    for (const char* path :
         {"ref/FR/Zorvat.def", "ref/FR/Level.txt", "ref/FR/EspArbo.txt", "ref/FR/EspDoc.txt", "ref/FR/EspIndex.txt",
          "ref/FR/credits.txt", "ref/FR/AIDE.TXT", "ref/FR/NUIT.def", "ref/FR/JOUR.def", "SPRITE/interfac.SPR",
          "SPRITE/font01.crf", "SPRITE/font11.crf", "SPRITE/font2.spr", "SPRITE/acc_fr.TGA", "SPRITE/credit.TGA",
          "SPRITE/sommaire.TGA", "SPRITE/FicheTer.TGA", "SPRITE/FichePer.TGA", "SPRITE/senet.TGA", "SPRITE/Senet.SPR",
          "SPRITE/level1/NUIT.TGA", "SPRITE/level1/JOUR.TGA", "SPRITE/level1/NICHE.TGA",
          "SPRITE/level1/ALL/LETTRE.TGA", "SPRITE/level1/COUR/VIEUX.TGA", "SPRITE/level1/COUR/VIEUX.SPA",
          "SPRITE/level1/COUR/VIEUX.SPB", "WARP/COUR_24.hnm", "WARP/SALLE_24.hnm", "WARP/QUAI_24.hnm",
          "HNM/logo.hns", "HNM/r1.hns", "HNM/chemin.hns", "music/a1.wav", "music/gong.apc", "music/FR/mpa4504.apc",
          "sound/FR/dvi01.apc", "syc/FR/dvi01.syc", "sound/FR/null.syc"})
      EXPECT_FALSE(fileIn(game, path).empty()) << path;
    auto check = runTool("check " + game);
    EXPECT_EQ(check.code, 0) << check.output();
    EXPECT_NE(check.out.find("0 error(s), 0 warning(s)"), std::string::npos) << check.output();
  }
  {
    SCOPED_TRACE("the walk to the quay wraps the video ring and has one frame without sound");
    EXPECT_GT(fileIn(game, "HNM/chemin.hns").size(), 524288u);
    auto info = runTool("hnm info " + game + "/HNM/chemin.hns");
    ASSERT_EQ(info.code, 0) << info.output();
    size_t silent = 0;
    for (size_t at = info.out.find("  frame "); at != std::string::npos; at = info.out.find("  frame ", at + 1)) {
      std::string line = info.out.substr(at, info.out.find('\n', at) - at);
      if (line.find(" IV ") != std::string::npos && line.find(" AA ") == std::string::npos &&
          line.find(" BB ") == std::string::npos)
        ++silent;
    }
    EXPECT_EQ(silent, 1u) << info.out;
  }
  for (const char* place : {"COUR", "QUAI"}) {
    SCOPED_TRACE(std::string(place) + ": the engine's view shows the sky above, the floor below");
    std::string pano = game + "/WARP/" + place + "_24.hnm", png = dir.path() + "/view.png";
    Mean up = viewMean(pano, png, "-0.7"), down = viewMean(pano, png, "0.7");
    EXPECT_GT(up.b / up.sum(), down.b / down.sum());
    EXPECT_GT(down.sum(), up.sum());
  }
  if (kSecondRun) {
    // The second run goes over a copy of the first demo with a saved game and a file an older
    // generator left: the save stays, the old file goes, every other byte is the same.
    SCOPED_TRACE("a second run over an earlier demo");
    std::string again = dir.path() + "/again";
    fs::copy(game, again, fs::copy_options::recursive);
    std::string save = dir.write("again/GAME/GAME0.SAV", "a saved game");
    std::string stale = dir.write("again/WARP/OLD_24.hnm", "from an older demo");
    auto second = runTool("make-demo " + again);
    ASSERT_EQ(second.code, 0) << second.output();
    EXPECT_EQ(readFileText(save), "a saved game");
    EXPECT_FALSE(fs::exists(stale));
    fs::remove_all(again + "/GAME");
    auto first = filesBelow(game), other = filesBelow(again);
    ASSERT_EQ(first.size(), other.size());
    for (auto& [path, bytes] : first) {
      auto it = other.find(path);
      ASSERT_NE(it, other.end()) << path;
      EXPECT_TRUE(it->second == bytes) << path << " differs between two runs";
    }
  }
}

TEST(MakeDemoFolder, RefusesAFolderOfOtherFilesAFileAndAWrongCommandLine) {
  TempDir dir;
  dir.write("notes.txt", "mine");
  auto refused = runTool("make-demo " + dir.path());
  EXPECT_EQ(refused.code, 1);
  EXPECT_NE(refused.err.find("not an earlier demo"), std::string::npos) << refused.output();
  EXPECT_EQ(readFileText(dir.path() + "/notes.txt"), "mine");

  auto onFile = runTool("make-demo " + dir.path() + "/notes.txt");
  EXPECT_EQ(onFile.code, 1);
  EXPECT_NE(onFile.err.find("not a folder"), std::string::npos) << onFile.output();

  auto usage = runTool("make-demo");
  EXPECT_EQ(usage.code, 2);
  EXPECT_NE(usage.err.find("usage: zorvat-tool make-demo DIR"), std::string::npos);
}

}  // namespace
