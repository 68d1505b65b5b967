// The Windows path resolver: case, separators, drives, the GAME folder and escapes.
#include "platform/paths.h"

#include "support/capture.h"

using testing_support::TempDir;

namespace {

struct Roots {
  TempDir game, disc, saves;
  Roots() {
    game.write("SPRITE/Level2/Fond.TGA", "x");
    game.write("ref/FR/Zorvat.def", "x");
    disc.write("zorvat.exe", "x");
    platform::PathRoots r;
    r.gameDir = game.path();
    r.drives['E'] = disc.path();
    r.writableGameDir = saves.path();
    platform::setPathRoots(r);
  }
  ~Roots() { platform::setPathRoots({}); }
};

TEST(PathResolver, MatchesEveryComponentIgnoringCase) {
  Roots roots;
  struct Case {
    const char* windows;
    std::string expected;
  } cases[] = {
      {"SPRITE\\level2\\fond.tga", roots.game.path() + "/SPRITE/Level2/Fond.TGA"},
      {"sprite\\Level2\\FOND.TGA", roots.game.path() + "/SPRITE/Level2/Fond.TGA"},
      {".\\REF\\fr\\zorvat.DEF", roots.game.path() + "/ref/FR/Zorvat.def"},
      {"ref/FR/new.txt", roots.game.path() + "/ref/FR/new.txt"},
      {"e:ZORVAT.EXE", roots.disc.path() + "/zorvat.exe"},
      {"E:\\zorvat.exe", roots.disc.path() + "/zorvat.exe"},
      {"GAME\\GAME1.SAV", roots.saves.path() + "/GAME1.SAV"},
      {"\\ref\\FR\\..\\FR\\zorvat.def", roots.game.path() + "/ref/FR/Zorvat.def"},
  };
  for (auto& c : cases) {
    auto resolved = platform::resolvePath(c.windows);
    ASSERT_TRUE(resolved) << c.windows;
    EXPECT_EQ(*resolved, c.expected) << c.windows;
  }
}

TEST(PathResolver, RefusesPathsThatLeaveTheirRootOrNameAnUnmappedDrive) {
  Roots roots;
  std::filesystem::create_symlink("/etc", roots.game.path() + "/outside");
  for (const char* bad : {"..\\secret", "ref\\..\\..\\x", "F:zorvat.exe", "e:..\\x", "outside\\passwd",
                          "GAME\\..\\..\\x"}) {
    EXPECT_FALSE(platform::resolvePath(bad)) << bad;
  }
  EXPECT_EQ(platform::openFile("..\\secret", "rb"), nullptr);
}

}  // namespace
