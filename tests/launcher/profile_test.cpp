// The launcher's INI reader and the names it builds from the values.
#include "launcher/profile.h"

#include <gtest/gtest.h>

#include "launcher/launcher.h"

namespace {

// Feeds literal INI text to the reader and compares what comes back, then checks the names built
// from such values. Lookup ignores case in sections and keys, takes the first match in a section
// and gives an empty string when there is none. Length is treated in two ways: a value read is cut
// to 255 characters, while a program path over 255 is refused with nullopt.
TEST(ProfileReader, FindsKeysAsTheSystemDoes) {
  // The byte order mark must not hide the first section. The zero byte is appended as a string of
  // its own because a literal would end there; the value stops at it, giving ab.
  const std::string text =
      "\xEF\xBB\xBF[Other]\r\n"
      "App=wrong\r\n"
      "  [ autorun ]  \r\n"
      "  APP =  zorvat.exe  \r\n"
      "Install=\"setup.exe /q\"\r\n"
      "app=second\r\n"
      "Empty=\r\n"
      "Path\r\n"
      "[Install]\n"
      "Path='C:\\Games\\'\n"
      "Quote=\"a\n"
      "Zero=ab" +
      std::string(1, '\0') +
      "cd\n"
      "Last = no newline";
  struct Case {
    const char *section, *key, *value;
  } cases[] = {
      {"AutoRun", "App", "zorvat.exe"},        // first key of the section, blanks dropped
      {"AUTORUN", "install", "setup.exe /q"},  // enclosing quotes removed
      {"Other", "App", "wrong"},
      {"AutoRun", "Path", ""},  // a line without "=" has no value
      {"AutoRun", "Empty", ""},
      {"AutoRun", "Missing", ""},
      {"Missing", "App", ""},
      {"install", "PATH", "C:\\Games\\"},
      {"Install", "Quote", "\"a"},  // a lone quote stays
      {"Install", "Zero", "ab"},
      {"Install", "Last", "no newline"},
  };
  for (auto& c : cases) EXPECT_EQ(launcher::profileString(text, c.section, c.key), c.value) << c.key;
}

TEST(ProfileReader, CutsValuesToTheBuffer) {
  std::string longValue(300, 'x');
  EXPECT_EQ(launcher::profileString("[S]\nK=" + longValue, "S", "K"), std::string(255, 'x'));
  EXPECT_EQ(launcher::profileFileString(std::nullopt, "S", "K"), "");
  EXPECT_EQ(launcher::profileFileString("/nonexistent/zorvat.ini", "S", "K"), "");
}

TEST(LauncherNames, BaseAndProgramNames) {
  EXPECT_EQ(launcher::baseName("ZORVAT.EXE"), "ZORVAT");
  EXPECT_EQ(launcher::baseName("ZORVAT"), "ZORVAT");
  EXPECT_EQ(launcher::baseName("GAME.V2.EXE"), "GAME.V2");
  EXPECT_EQ(launcher::baseName(""), "");

  // The separator counts towards the limit: 249 + 1 + 5 is 255 and fits, one more is refused. A
  // path already ending in a separator gets no second one, so the last case is 255 again.
  struct Case {
    std::string path, app;
    std::optional<std::string> program;
  } cases[] = {
      {"C:\\Games\\Zorvat", "ZORVAT.EXE", "C:\\Games\\Zorvat\\ZORVAT.EXE"},
      {"C:\\Games\\Zorvat\\", "ZORVAT.EXE", "C:\\Games\\Zorvat\\ZORVAT.EXE"},
      {"C:\\", "ZORVAT.EXE", "C:\\ZORVAT.EXE"},
      {"/opt/zorvat/", "zorvat", "/opt/zorvat/zorvat"},
      {std::string(249, 'p'), "Z.EXE", std::string(249, 'p') + "\\Z.EXE"},  // 255 characters
      {std::string(250, 'p'), "Z.EXE", std::nullopt},                       // 256: refused
      {std::string(249, 'p') + "\\", "Z.EXE", std::string(249, 'p') + "\\Z.EXE"},
  };
  for (auto& c : cases) EXPECT_EQ(launcher::programPath(c.path, c.app), c.program) << c.path;
  EXPECT_EQ(launcher::fitted(std::string(255, 'n')), std::string(255, 'n'));
  EXPECT_EQ(launcher::fitted(std::string(256, 'n')), std::nullopt);
}

}  // namespace
