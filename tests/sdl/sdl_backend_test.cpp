// The SDL backend on SDL's dummy video driver: which window requests reach the game.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/sdl/sdl_backend.h"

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

}  // namespace
