// The headless backend's own rules: scripted box answers, frames that pass while waiting, the
// trace file with frame numbers.
#include "platform/headless/headless_backend.h"

#include <fstream>
#include <sstream>

#include "platform/clock.h"
#include "support/capture.h"

namespace {

headless::Options withScript(const std::string& text) {
  headless::Options options;
  std::string error;
  EXPECT_TRUE(headless::parseInputScript(text, options.script, error)) << error;
  return options;
}

TEST(HeadlessBackend, CancelAnswersTheNextOkCancelBoxOnly) {
  headless::HeadlessBackend backend(withScript("0 cancel\n"));
  EXPECT_TRUE(backend.messageBox("Fatal", "single OK", false));
  EXPECT_FALSE(backend.messageBox("DSound ERROR", "erreur play Sound", true));
  EXPECT_TRUE(backend.messageBox("DSound ERROR", "erreur play Sound", true));
}

TEST(HeadlessBackend, WaitingLetsFramesPassAndTracesCarryThem) {
  testing_support::TempDir out;
  headless::Options options = withScript("3 keydown SPACE\n");
  options.outDir = out.path();
  {
    headless::HeadlessBackend backend(options);
    platform::installBackend(backend.all());
    platform::WindowEvent event;
    EXPECT_FALSE(backend.nextEvent(event));
    backend.trace("first");
    platform::waitMs(3 * 1000 / 60 + 1);  // a little over three frame periods, nothing presented
    EXPECT_EQ(backend.frame(), 3);
    ASSERT_TRUE(backend.nextEvent(event));
    EXPECT_EQ(event.kind, platform::WindowEvent::KeyDown);
    EXPECT_EQ(event.code, 0x20);
    backend.flip();
    backend.trace("second");
    platform::installBackend({});
  }
  std::ifstream in(out.path() + "/trace.txt");
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "0 first\n4 second\n");
}

}  // namespace
