// zorvat-tool hnm play on SDL's dummy drivers: a video plays to its end; other files are refused.
#include <gtest/gtest.h>

#include "support/capture.h"
#include "support/process.h"
#include "video/hnm_writer.h"
#include "video/sample_picture.h"

namespace {

using testing_support::runCommand;

// Builds a shell command line: the two assignments before the program hold for that one process,
// so no screen or sound card is needed. `file` is appended unquoted, so it must hold no spaces.
std::string play(const std::string& file) {
  return "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + testing_support::programPath("zorvat-tool") +
         " hnm play " + file;
}

TEST(HnmPlayTool, PlaysAVideoToItsEndAndRefusesOtherFiles) {
  testing_support::TempDir dir;
  video::VideoWriter writer({}, std::vector<int16_t>(22050, 1000));
  // Four pictures go in, yet the tool's line counts three.
  for (int i = 0; i < 4; ++i) writer.addFrame(video_test::photoLike(640, 480, 2, 4 * i).data());
  std::vector<uint8_t> video = writer.finish();
  std::string path = dir.write("clip.hns", std::string(video.begin(), video.end()));
  auto r = runCommand(play(path));
  EXPECT_EQ(r.code, 0) << r.output();
  EXPECT_EQ(r.out, path + ": 3 of 3 frames shown, ended at its end\n") << r.output();

  std::string text = dir.write("notes.hns", "not a video at all, only some text");
  r = runCommand(play(text));
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "zorvat-tool: " + text + ": not an HNM video (no \"HNM6\" header)\n");
  // An empty name leaves the command without its argument: code 2, against 1 for a file it read
  // and refused.
  EXPECT_EQ(runCommand(play("")).code, 2);
}

}  // namespace
