// zorvat-headless, zorvat-tool check and their folders: missing, a file in their place, missing
// parents, files that cannot be created.
#include <filesystem>
#include <string>

#include "support/capture.h"
#include "support/process.h"

namespace {

using testing_support::CommandResult;
using testing_support::runCommand;

// Runs the two programs as separate processes on a fresh temporary folder for each test, and
// judges them by exit code and a fragment of their output. SetUp lays down one plain file and one
// empty folder, which the cases then pass where the other kind, or a filled folder, is expected.
// Fragments are searched for, not compared whole, so the wording around them may change.
class WrongFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.write("notes.txt", "some words\n");
    std::filesystem::create_directory(path("folder"));
  }
  std::string path(const std::string& name) const { return dir.path() + "/" + name; }
  CommandResult tool(const std::string& args) const { return testing_support::runTool(args); }

  testing_support::TempDir dir;
};

// zorvat-headless and check refuse what is missing or wrong instead of running on nothing.
TEST_F(WrongFolders, RunnersAndCheckRefuseThem) {
  std::string headless = std::string(ZORVAT_BUILD_DIR) + "/zorvat-headless --frames 2 ";
  std::string input = dir.write("input.txt", "0 move 1 1\n");
  // Code 2 goes with a bad data folder or input file, code 1 with an output that cannot be made.
  // "notes.txt/out" fails because a plain file cannot be a parent folder.
  struct Case {
    std::string args;
    int code;
    std::string said;
  } cases[] = {
      {"--data " + path("none") + " --input " + input, 2, "--data " + path("none") + ": no such folder"},
      {"--data " + path("notes.txt") + " --input " + input, 2, "is a file, not a folder"},
      {"--data " + path("folder") + " --input " + path("folder"), 2,
       "folder: is a folder, not an input file"},
      {"--data " + path("folder") + " --input " + input + " --out " + path("notes.txt/out"), 1,
       "cannot make the folder"},
      {"--data " + path("folder") + " --input " + input + " --out " + path("run") + " --sound " +
           path("none/s.wav"),
       1, "none/s.wav: cannot create the file"},
  };
  for (const Case& c : cases) {
    CommandResult r = runCommand(headless + c.args);
    EXPECT_EQ(r.code, c.code) << c.args << ": " << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << c.args << ": " << r.err;
  }
  // Missing parents of the output folder are created, and an empty data folder still ends with
  // code 0 and only a message.
  CommandResult deep =
      runCommand(headless + "--data " + path("folder") + " --input " + input + " --out " + path("a/b/c"));
  EXPECT_EQ(deep.code, 0) << deep.err;
  EXPECT_TRUE(std::filesystem::exists(path("a/b/c/trace.txt")));
  EXPECT_NE(deep.err.find("holds no ref/FR/Zorvat.def"), std::string::npos) << deep.err;

  // A missing root is reported on the error stream, but findings about files inside a folder go to
  // standard output.
  CommandResult missing = tool("check " + path("none"));
  EXPECT_EQ(missing.code, 1);
  EXPECT_NE(missing.err.find("none: no such folder"), std::string::npos) << missing.err;
  CommandResult bare = tool("check " + path("folder"));
  EXPECT_EQ(bare.code, 1);
  EXPECT_NE(bare.out.find("error: ref/FR/Zorvat.def:1: absent"), std::string::npos) << bare.out;
  // Both faults are planted before one run, so the check must carry on past the oversized file to
  // report the folder named like a file.
  dir.write("game/ref/FR/Zorvat.def", std::string(10'300'000, ' '));
  std::filesystem::create_directories(path("game/ref/FR/LIEU01.def"));
  CommandResult large = tool("check " + path("game"));
  EXPECT_EQ(large.code, 1);
  EXPECT_NE(large.out.find("error: ref/FR/Zorvat.def:1: 10300000 bytes, more than the game's memory holds"),
            std::string::npos)
      << large.out;
  EXPECT_NE(large.out.find("error: ref/FR/LIEU01.def:1: a folder, not a file"), std::string::npos)
      << large.out;
}

}  // namespace
