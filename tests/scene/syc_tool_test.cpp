// zorvat-tool syc: a lip-sync file written from "time shape" lines, read back by the engine's own
// entry reader and described by info; the mistakes it refuses.
#include <gtest/gtest.h>

#include "scene/dialogue_sync.h"
#include "support/capture.h"
#include "support/process.h"

namespace {

using testing_support::readFileText;
using testing_support::runTool;

// The text has six lines but gives four entries: the comment line and the blank line add none, and
// the "# o" after shape 17 is dropped.
TEST(SycTool, WritesTheEntriesAndDescribesThem) {
  testing_support::TempDir dir;
  std::string in = dir.write("dpt01.txt", "# Bonjour\n0 8\n400 17   # o\n\n800 6\n1200 0\n");
  std::string out = dir.path() + "/dpt01.syc";
  auto run = runTool("syc from-text " + in + " " + out);
  ASSERT_EQ(run.code, 0) << run.output();
  std::string bytes = readFileText(out);
  // A 152-byte header of zeros comes first, then 12 bytes for each of the four entries, 200 bytes
  // in all.
  ASSERT_EQ(bytes.size(), 152u + 4 * 12);
  const uint8_t* data = reinterpret_cast<const uint8_t*>(bytes.data());
  EXPECT_EQ(std::string(bytes.data(), 152), std::string(152, '\0'));
  // Offset 164 is 152 + 12, the start of the second entry.
  scene::SyncEntry second = scene::readSyncEntry(data, 164);
  // The file stores each time 290 later than the text gives it: 400 becomes 690, and syncDueTime
  // takes the 290 off again.
  EXPECT_EQ(second.time, 690u);
  EXPECT_EQ(scene::syncDueTime(second.time), 400u);
  EXPECT_EQ(second.shape, 17u);

  run = runTool("info " + out);
  ASSERT_EQ(run.code, 0) << run.output();
  EXPECT_EQ(run.out,
            "lip-sync file: 4 entries of 12 bytes after the 152-byte header\n"
            "  entry 0: time 290 (at 0 ms), shape 8: frame 3\n"
            "  entry 1: time 690 (at 400 ms), shape 17: frame 4\n"
            "  entry 2: time 1090 (at 800 ms), shape 6: no mouth\n"
            "  entry 3: time 1490 (at 1200 ms), shape 0: closes the list\n");
  EXPECT_EQ(runTool("syc info " + out).out, run.out);
}

TEST(SycTool, RefusesMistakesAndFilesOfOtherKinds) {
  testing_support::TempDir dir;
  // These two lines are 4 + 6 = 10 bytes, the size that the last case expects in its message.
  std::string good = dir.write("good.txt", "0 8\n100 2\n");
  dir.write("other.apc", "VASK_APC1.20" + std::string(200, '\0'));
  // At 200 bytes this file is longer than the header, so its content and not its length is what
  // gets it refused.
  dir.write("noise.bin", std::string(200, '\x7F'));
  struct Case {
    std::string args, message;
  } cases[] = {
      {"from-text " + dir.write("a.txt", "0 8\n300 27\n") + " x.syc",
       "a.txt:2: shape 27 is not one of 0 to 26"},
      {"from-text " + dir.write("b.txt", "500 8\n300 2\n") + " x.syc",
       "b.txt:2: time 300 comes before the line above"},
      {"from-text " + dir.write("c.txt", "0 8 3\n") + " x.syc", "c.txt:1: expected \"TIME SHAPE\""},
      {"from-text " + dir.write("d.txt", "# nothing\n") + " x.syc", "d.txt: no entries"},
      {"from-text " + good + " " + good, "good.txt: exists and is not a lip-sync file; not overwritten"},
      {"from-text " + good + " " + dir.path() + "/other.apc", "other.apc: exists and is not a lip-sync file"},
      {"info " + dir.path() + "/other.apc", "other.apc: APC sound, version 1.20, not a lip-sync file"},
      {"info " + dir.path() + "/noise.bin", "noise.bin: not a lip-sync file"},
      {"info " + good, "good.txt: 10 bytes, shorter than the 152-byte header"},
  };
  // Messages are searched for inside the error output, because the temporary directory's path
  // stands before the file name.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    auto run = runTool("syc " + c.args);
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  // The case that names good.txt as both input and output must leave it as it was.
  EXPECT_EQ(readFileText(good), "0 8\n100 2\n");
  // A missing argument exits with 2, a refused file with 1.
  EXPECT_EQ(runTool("syc info").code, 2);
}

}  // namespace
