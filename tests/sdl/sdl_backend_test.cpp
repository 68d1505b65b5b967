// The SDL backend on SDL's dummy video driver: which window requests reach the game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/sdl/sdl_backend.h"
#include "support/capture.h"
#include "support/game_tree.h"
#include "support/process.h"

namespace {

class SdlBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    sdl::Options options;
    options.windowed = true;
    options.scale = 1;
    backend = std::make_unique<sdl::SdlBackend>(options);
    std::string error;
    ASSERT_TRUE(backend->createWindow(error)) << error;
  }
  void TearDown() override {
    backend.reset();
    SDL_Quit();
  }
  // Posts what the window manager sends when the window is asked to close (Alt+F4 or its button).
  static void closeRequest() {
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&close);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  }
  std::vector<platform::WindowEvent::Kind> events() {
    std::vector<platform::WindowEvent::Kind> kinds;
    platform::WindowEvent e;
    while (backend->nextEvent(e)) kinds.push_back(e.kind);
    return kinds;
  }
  std::unique_ptr<sdl::SdlBackend> backend;
};

TEST_F(SdlBackendTest, AltF4DoesNothingTheCloseButtonEndsTheGame) {
  events();
  SDL_SetModState(KMOD_LALT);
  closeRequest();
  EXPECT_TRUE(events().empty());
  SDL_SetModState(KMOD_NONE);
  closeRequest();
  using W = platform::WindowEvent;
  EXPECT_EQ(events(), (std::vector<W::Kind>{W::Close, W::Quit}));
}

TEST_F(SdlBackendTest, TheWindowIsCalledZorvat) {
  SDL_Window* window = SDL_GetWindowFromID(1);
  ASSERT_NE(window, nullptr);
  EXPECT_STREQ(SDL_GetWindowTitle(window), "Zorvat");
}

// The game fullscreen on an X server without a window manager, where nobody takes a fullscreen
// request: its window covers the screen. Runs where Xvfb and xwininfo are installed.
TEST(SdlFullscreen, CoversTheScreenOfABareXServer) {
  if (std::system("command -v Xvfb >/dev/null && command -v xwininfo >/dev/null") != 0)
    GTEST_SKIP() << "no Xvfb or xwininfo here";
  testing_support::GameTree game;  // a playable folder, so that no error box holds the game
  game.basics();
  int display = 90;
  while (display < 190 && std::filesystem::exists("/tmp/.X" + std::to_string(display) + "-lock")) ++display;
  std::string d = ":" + std::to_string(display);
  std::string script = "Xvfb " + d +
                       " -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 & x=$!; "
                       "for i in $(seq 50); do [ -e /tmp/.X11-unix/X" +
                       std::to_string(display) +
                       " ] && break; sleep 0.1; done; "
                       "DISPLAY=" +
                       d + " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ZORVAT_QUIT_AFTER_FRAMES=1000 " +
                       testing_support::programPath("zorvat") + " --data " + game.path() +
                       " >/dev/null 2>&1 & z=$!; "
                       "for i in $(seq 50); do DISPLAY=" +
                       d +
                       " xwininfo -root -tree 2>/dev/null | grep '\"Zorvat' && break; "
                       "sleep 0.1; done; kill -9 $z; wait $z; kill $x; wait $x";
  auto run = testing_support::runCommand(script);
  EXPECT_NE(run.out.find("\"Zorvat\": (\"zorvat\" \"zorvat\")  1024x768+0+0"), std::string::npos) << run.out;
}

}  // namespace
