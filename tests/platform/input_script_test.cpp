// The headless input script's lines and its errors.
#include "platform/headless/input_script.h"

#include <gtest/gtest.h>

namespace {

using headless::ScriptEvent;

TEST(InputScript, ReadsEveryKindInFrameOrder) {
  std::vector<ScriptEvent> events;
  std::string error;
  ASSERT_TRUE(headless::parseInputScript("# a comment\n"
                                         "5 keydown ctrl\n"
                                         "2 move -3 4   # trailing comment\n"
                                         "\n"
                                         "2 click right\n"
                                         "7 key F12\n"
                                         "9 keyup 0x43\n"
                                         "9 cancel\n9 minimise\n9 restore\n9 close\n",
                                         events, error))
      << error;
  struct Want {
    ScriptEvent::Kind kind;
    int frame, a, b;
  } want[] = {
      {ScriptEvent::Move, 2, -3, 4},     {ScriptEvent::ButtonDown, 2, 1, 0}, {ScriptEvent::ButtonUp, 3, 1, 0},
      {ScriptEvent::KeyDown, 5, 0x11, 0}, {ScriptEvent::KeyDown, 7, 0x7B, 0}, {ScriptEvent::KeyUp, 8, 0x7B, 0},
      {ScriptEvent::KeyUp, 9, 0x43, 0},   {ScriptEvent::Cancel, 9, 0, 0},     {ScriptEvent::Minimise, 9, 0, 0},
      {ScriptEvent::Restore, 9, 0, 0},    {ScriptEvent::Close, 9, 0, 0},
  };
  ASSERT_EQ(events.size(), std::size(want));
  for (size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].kind, want[i].kind) << i;
    EXPECT_EQ(events[i].frame, want[i].frame) << i;
    EXPECT_EQ(events[i].a, want[i].a) << i;
    EXPECT_EQ(events[i].b, want[i].b) << i;
  }
}

TEST(InputScript, NamesTheBadLine) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"1 move 3\n", "line 1: move DX DY"},
      {"\nx down left\n", "line 2: a frame number comes first"},
      {"1 down middle\n", "line 1: down middle: no such button (left or right)"},
      {"1 keydown NOSUCHKEY\n",
       "line 1: keydown NOSUCHKEY: no such key (a letter, a digit, a name such as ESCAPE, or a code such as "
       "0x1B)"},
      {"1 key\n", "line 1: key KEY"},
      {"1 jump\n", "line 1: unknown event \"jump\""},
      {"1 close now\n", "line 1: close takes nothing more"},
  };
  for (auto& c : cases) {
    std::vector<ScriptEvent> events;
    std::string error;
    EXPECT_FALSE(headless::parseInputScript(c.text, events, error)) << c.text;
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
