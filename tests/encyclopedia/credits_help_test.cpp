// The credits and the help: the line reader, the pages and their timing, the keys that hurry or
// end them, the help's wrapping, scrolling and closing.
#include "encyclopedia/credits_help.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "core/startup.h"
#include "platform/clock.h"
#include "screen_fixture.h"

namespace {

using namespace encyclopedia;
using screen_fixture::Files;
using screen_fixture::Screens;
using testing_support::TempDir;

headless::Options scripted(const std::string& script, std::set<int> capture = {},
                           const std::string& out = "") {
  headless::Options options;
  std::string error;
  EXPECT_TRUE(headless::parseInputScript(script, options.script, error)) << error;
  options.capture = std::move(capture);
  options.outDir = out;
  return options;
}

std::vector<std::string> matching(const std::vector<std::string>& lines, const std::string& prefix) {
  std::vector<std::string> out;
  for (auto& l : lines)
    if (l.rfind(prefix, 0) == 0) out.push_back(l);
  return out;
}

// The first column in the rows where a pixel differs from the background, or -1; its colour.
int firstInk(const uint16_t* screen, int top, int rows, uint16_t& colour) {
  for (int x = 0; x < 640; ++x)
    for (int y = top; y < top + rows; ++y) {
      uint16_t p = screen[y * 640 + x];
      if (p == core::colourWhite || p == core::colourAmber) {
        colour = p;
        return x;
      }
    }
  return -1;
}

std::vector<uint16_t> readCapture(const std::string& path) {
  graphics::RgbaImage image;
  std::string error;
  EXPECT_TRUE(graphics::readPng(path, image, error)) << error;
  return graphics::pixelsFromImage(image, 16);
}

TEST(ReadTextLine, LineEndsTrailingSpacesAndTheLastLine) {
  struct Case {
    const char* bytes;
    int maximum;
    std::vector<std::string> lines;
    int diagnostics;
  } cases[] = {
      {"ab\r\ncd\r\n", 10, {"ab", "cd"}, 0},
      {"ab\ncd\n", 10, {"ab", "cd"}, 0},  // Linux line ends read the same
      {"ab  \r\n  c \r\n", 10, {"ab", "  c"}, 0},
      {"ab\rcd\r\n", 10, {"ab", "d"}, 1},  // a CR alone loses the byte after it
      {"ab\r\ncd", 10, {"ab"}, 0},         // no line end: the last line is dropped
      {"abcdef\r\ngh\r\n", 3, {"abc", "gh"}, 0},
      {"", 10, {}, 0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
    std::string bytes = c.bytes;
    FILE* file = bytes.empty() ? std::tmpfile() : fmemopen(bytes.data(), bytes.size(), "rb");
    ASSERT_TRUE(file);
    testing::internal::CaptureStdout();
    std::vector<std::string> lines;
    char buffer[16];
    while (!readTextLine(buffer, file, c.maximum)) lines.push_back(buffer);
    std::string out = testing::internal::GetCapturedStdout();
    std::fclose(file);
    EXPECT_EQ(lines, c.lines);
    size_t count = 0;
    for (size_t at = out.find("format CR non 13,10"); at != std::string::npos;
         at = out.find("format CR", at + 1))
      ++count;
    EXPECT_EQ(int(count), c.diagnostics);
  }
}

TEST(Credits, PagesFadeInAndHoldASecondEach) {
  Screens s;
  uint32_t start = platform::nowMs();
  runCredits();
  uint32_t took = platform::nowMs() - start;
  // Per page: one second on the page before, 19 fade steps 3 hundredths apart, one second held.
  EXPECT_GE(took, 2 * 2540u);
  EXPECT_LE(took, 2 * 2640u);
  EXPECT_EQ(matching(s.trace(), "credits"), (std::vector<std::string>{"credits page 1", "credits page 2"}));
}

TEST(Credits, BlankShowsEachPageAtOnceAndEscapeEnds) {
  {
    Screens s(Files{}, scripted("0 keydown SPACE\n"));
    runCredits();
    EXPECT_LE(s.frame(), 5);
    EXPECT_EQ(matching(s.trace(), "credits").size(), 2u);
  }
  Screens s(Files{}, scripted("10 keydown ESCAPE\n"));
  runCredits();
  EXPECT_LE(s.frame(), 12);
  EXPECT_EQ(matching(s.trace(), "credits"), (std::vector<std::string>{"credits page 1"}));
}

TEST(Credits, MissingFileOrNoPageEndShowsNothing) {
  for (const char* credits : {"", "Une ligne\r\nUne autre\r\n"}) {
    Screens s(Files{{"ref/FR/credits.txt", credits}});
    runCredits();
    EXPECT_TRUE(matching(s.trace(), "credits").empty());
    EXPECT_LE(s.frame(), 1);
    EXPECT_EQ(core::arenaTop, scene::placeMemory);
  }
}

TEST(Credits, HeadingsAndSubheadingsAreCentredWithoutTheirMarks) {
  Screens s(Files{{"ref/FR/credits.txt", "<<Title>\r\n<<Title>>\r\n<Name>\r\n<Name\r\n//---\r\n"}},
            scripted("0 keydown SPACE\n"));
  runCredits();
  // 25 + 25 + 20 + 20 rows: the page starts at 250 - 45.
  struct Row {
    int top, font;
    const char* shown;
    bool amber;
  } rows[] = {
      {205, 2, "Title>", false}, {230, 2, "Title", false}, {255, 1, "Name", true}, {275, 1, "Name", true}};
  for (auto& r : rows) {
    SCOPED_TRACE(r.top);
    uint16_t colour = 0;
    int x = firstInk(core::fromScreen, r.top, 16, colour);
    EXPECT_EQ(x, 315 - (graphics::textWidth(r.shown, r.font) >> 1));
    EXPECT_EQ(colour, r.amber ? core::colourAmber : core::colourWhite);
  }
}

TEST(Credits, APageTallerThanTheScreenStartsAtRowThree) {
  std::string page;
  for (int i = 0; i < 30; ++i) page += "ligne\r\n";
  Screens s(Files{{"ref/FR/credits.txt", page + "//---\r\n"}}, scripted("0 keydown SPACE\n"));
  runCredits();
  uint16_t colour = 0;
  int glyphTop = 3 + screen_fixture::kLineHeights[10] - 10;
  EXPECT_EQ(firstInk(core::fromScreen, 0, glyphTop, colour), -1);
  EXPECT_EQ(firstInk(core::fromScreen, glyphTop, 8, colour), 315 - (graphics::textWidth("ligne", 10) >> 1));
}

TEST(Credits, CtrlCDuringTheEndingStartsNoOther) {
  Screens s(Files{}, scripted("20 keydown CTRL\n20 keydown C\n"));
  core::quitRequested = 1;
  core::runEnding();  // as after the main menu's quit; a second ending would end the process
  EXPECT_EQ(matching(s.trace(), "ending").size(), 1u);
  EXPECT_EQ(matching(s.trace(), "credits").size(), 2u);
}

TEST(Credits, GoldenPage) {
  TempDir out;
  Screens s(Files{}, scripted("", {120}, out.path()));
  runCredits();
  screen_fixture::expectGolden("credits", readCapture(out.path() + "/frame_00120.png").data());
}

TEST(HelpText, WrapsAtBlanksBreaksLongWordsAndStaysInItsBuffer) {
  Screens s;
  std::string words;
  for (int i = 0; i < 40; ++i) words += "mot" + std::to_string(i) + " ";
  std::string source = words + "\r\n" + std::string(120, 'x') + "\r\n\r\n<Titre>\r\n\r\n\r\n";
  FILE* file = fmemopen(source.data(), source.size(), "rb");
  int count = loadHelpText(file);
  std::fclose(file);
  std::string joined;
  int k = 0;
  for (; helpLine(k)[0] != 'x'; ++k) {
    EXPECT_LE(graphics::textWidth(helpLine(k), 10), 600) << k;
    joined += std::string(helpLine(k)) + " ";
  }
  EXPECT_EQ(joined, words);  // broken only at blanks, each blank kept as the break
  EXPECT_EQ(std::string(helpLine(k)) + helpLine(k + 1), std::string(120, 'x'));
  EXPECT_LE(graphics::textWidth(helpLine(k), 10), 600);
  EXPECT_STREQ(helpLine(k + 3), "<Titre>");
  EXPECT_EQ(count, k + 4);  // the empty lines after the last text are not shown

  std::string big;
  for (int i = 0; i < 2000; ++i) big += "ligne " + std::to_string(i) + "\n";
  file = fmemopen(big.data(), big.size(), "rb");
  count = loadHelpText(file);
  std::fclose(file);
  EXPECT_GT(count, 500);
  EXPECT_LT(count, 2000);
  EXPECT_EQ(helpText[kHelpTextBytes - 1], '\0');
  EXPECT_EQ(std::string(helpLine(count - 1)).rfind("ligne", 0), 0u);
}

// The help whose line k holds k + 1 letters: which line is at the top of a captured frame.
int topLine(const std::vector<uint16_t>& frame) {
  int right = -1;
  for (int x = 20; x < 640; ++x)
    for (int y = 230; y < 246; ++y)
      if (frame[y * 640 + x] == core::colourWhite) right = x;
  return right < 0 ? -1 : (right - 20 + 2) / screen_fixture::kAdvances[10] - 1;
}

TEST(Help, DownHeldScrollsALinePerThreeHundredthsAndStopsAtTheLastLine) {
  std::string aide;
  for (int k = 0; k < 30; ++k) aide += std::string(k + 1, 'a') + "\r\n";
  for (int escapeAt : {12, 50}) {
    SCOPED_TRACE(escapeAt);
    TempDir out;
    std::set<int> every;
    for (int f = 1; f <= 80; ++f) every.insert(f);
    Screens s(
        Files{{"ref/FR/AIDE.TXT", aide}},
        scripted("0 keydown DOWN\n" + std::to_string(escapeAt) + " keydown ESCAPE\n", every, out.path()));
    uint32_t start = platform::nowMs();
    showHelp();
    uint32_t took = platform::nowMs() - start;
    std::vector<int> tops;  // the top line of every presented frame
    for (int f = 1; f <= 80; ++f) {
      char name[32];
      std::snprintf(name, sizeof name, "/frame_%05d.png", f);
      if (std::filesystem::exists(out.path() + name)) tops.push_back(topLine(readCapture(out.path() + name)));
    }
    ASSERT_GE(tops.size(), 10u);
    for (size_t i = 0; i < tops.size(); ++i) EXPECT_EQ(tops[i], std::min<int>(int(i) + 1, 29)) << i;
    // Every pass scrolled, 3 hundredths (and the millisecond of the wait's last step) apart.
    EXPECT_GE(took, 30 * (tops.size() - 1));
    EXPECT_LE(took, 32 * (tops.size() + 1));
    EXPECT_EQ(matching(s.trace(), "help"), (std::vector<std::string>{"help open", "help close"}));
  }
}

TEST(Help, CloseButtonMarkersAndTitles) {
  TempDir out;
  // Frame 5 on the close button; clicked at 8.
  Screens s(Files{}, scripted("0 move 300 465\n8 click left\n", {6}, out.path()));
  core::setPointer(0, 0);
  graphics::loadTgaPicture("FichePer", core::fromScreen, core::kScreenBytes, true);  // the options' backdrop
  showHelp();
  EXPECT_EQ(matching(s.trace(), "help"), (std::vector<std::string>{"help open", "help close"}));
  EXPECT_LE(s.frame(), 10);
  uint16_t acc = graphics::rgbToPixel(50, 30, 30, 16);
  EXPECT_EQ(core::workScreen[245 * 640 + 300] & 0xE79C, acc & 0xE79C);
  std::vector<uint16_t> frame = readCapture(out.path() + "/frame_00006.png");
  screen_fixture::expectGolden("help", frame.data());
  // "<Aide>" is drawn in amber without its brackets; the close text in amber under the pointer.
  uint16_t colour = 0;
  EXPECT_EQ(firstInk(frame.data(), 230, 16, colour), 20);
  EXPECT_EQ(colour, core::colourAmber);
}

TEST(Help, MissingFileReturnsAtOnce) {
  Screens s(Files{{"ref/FR/AIDE.TXT", ""}});
  std::fill(core::fromScreen, core::fromScreen + 640 * 480, 0x1234);
  showHelp();
  EXPECT_TRUE(matching(s.trace(), "help").empty());
  EXPECT_EQ(s.frame(), 0);
  EXPECT_EQ(core::workScreen[1000], 0x1234);
}

}  // namespace
