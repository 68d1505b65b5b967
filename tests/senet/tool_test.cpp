// zorvat-tool senet play: whole games of the computer against itself, the same on every run, each
// game playable again on its own from its seed.
#include <gtest/gtest.h>

#include <sstream>

#include "support/process.h"

namespace {

using testing_support::runTool;

// The output's lines from "game N seed S" up to the next game or the tally.
std::string gameBlock(const std::string& out, int n) {
  size_t from = out.find("game " + std::to_string(n) + " seed");
  size_t to = out.find("game " + std::to_string(n + 1) + " seed");
  if (to == std::string::npos) to = out.find("player ", out.rfind("senet end"));
  return from == std::string::npos ? "" : out.substr(from, to - from);
}

TEST(SenetTool, PlaysWholeGamesTheSameWayEveryTime) {
  auto a = runTool("senet play --seed 4 --games 3");
  auto b = runTool("senet play --seed 4 --games 3");
  ASSERT_EQ(a.code, 0) << a.output();
  EXPECT_EQ(a.out, b.out);
  std::istringstream lines(a.out);
  std::string line, last;
  int ends = 0, players = 0;
  while (std::getline(lines, line)) {
    ends += line.rfind("senet end ", 0) == 0;
    players += line == "senet end player";
    last = line;
  }
  EXPECT_EQ(ends, 3);
  EXPECT_EQ(last, "player " + std::to_string(players) + ", computer " + std::to_string(3 - players));

  auto second = runTool("senet play --seed 5");
  ASSERT_EQ(second.code, 0) << second.output();
  std::string block = gameBlock(a.out, 2);
  ASSERT_NE(block.find("senet move"), std::string::npos);
  EXPECT_EQ(gameBlock(second.out, 1).substr(block.find('\n')), block.substr(block.find('\n')));
}

TEST(SenetTool, HelpAndWrongCommandLines) {
  auto help = runTool("senet --help");
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.out.find("usage: zorvat-tool senet play"), std::string::npos);
  EXPECT_EQ(runTool("senet").code, 2);
  EXPECT_EQ(runTool("senet play --speed 3").code, 2);
  EXPECT_EQ(runTool("senet play --seed x").code, 2);
  auto none = runTool("senet play --games 0");
  EXPECT_EQ(none.code, 2);
  EXPECT_NE(none.err.find("--games"), std::string::npos);
}

}  // namespace
