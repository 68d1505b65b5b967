// Splitting the installer's command line by the quoting rules of Windows command lines.
#include "launcher/command_line.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, SplitsByWindowsQuotingRules) {
  using Args = std::vector<std::string>;
  struct Case {
    const char* line;
    Args args;
  } cases[] = {
      {"", {}},
      {" \t ", {}},
      {"setup.exe", {"setup.exe"}},
      {"  setup.exe  /q\t/lang FR ", {"setup.exe", "/q", "/lang", "FR"}},
      {R"("Setup Disk\Setup.exe" "two words" x)", {R"(Setup Disk\Setup.exe)", "two words", "x"}},
      // The program name keeps its backslashes, even before a quote.
      {R"(C:\dir\"x y"\setup.exe a)", {R"(C:\dir\x y\setup.exe)", "a"}},
      {R"(p a\\b a\"b a\\"b c" d)", {"p", R"(a\\b)", R"(a"b)", R"(a\b c)", "d"}},
      {R"(p "C:\target dir\\" next)", {"p", R"(C:\target dir\)", "next"}},
      {R"(p "a""b" "" x"y z")", {"p", R"(a"b)", "", "xy z"}},
      {R"(p a\\\"b)", {"p", R"(a\"b)"}},
      {"p ; rm -rf / $(id) `id` | x > y", {"p", ";", "rm", "-rf", "/", "$(id)", "`id`", "|", "x", ">", "y"}},
      {R"(p "unterminated arg)", {"p", "unterminated arg"}},
  };
  for (auto& c : cases) EXPECT_EQ(launcher::splitCommandLine(c.line), c.args) << c.line;
}

}  // namespace
