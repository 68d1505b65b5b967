// zorvat-tool hnm play: the game's video player in a window of the SDL backend, with its sound.
#include "tools/hnm_play.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/sound_control.h"
#include "core/devices.h"
#include "core/globals.h"
#include "core/input.h"
#include "platform/display_device.h"
#include "platform/paths.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sound_device.h"
#include "platform/window_messages.h"
#include "video/hnm_stream.h"
#include "video/player_state.h"
#include "video/video_player.h"

namespace tool {

namespace {

// A video the player can take: an HNM header of width 640; false with the reason otherwise.
bool isVideo(const std::string& path, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!readWholeFile(path, bytes, error)) return false;
  // The size goes first, so that the tag and the header can be read.
  if (bytes.size() < size_t(video::hnmHeaderSize) || std::memcmp(bytes.data(), "HNM6", 4) != 0) {
    error = path + ": not an HNM video (no \"HNM6\" header)";
    return false;
  }
  video::HnmHeader h = video::readHnmHeader(bytes.data());
  if (h.width != 640) {
    error = path + ": " + std::to_string(h.width) + " pixels wide, a video is 640 (a panorama file?)";
    return false;
  }
  return true;
}

}  // namespace

// Sets up the display, the game's devices and the path roots in the order the player needs them,
// plays the video to its end, and takes everything down again. A result of 2 makes runHnm print
// the usage.
int runHnmPlay(const Args& args) {
  const auto& p = args.positional();
  long depth = 16;
  if (p.size() != 2 || !args.intValue("depth", 16, depth)) return 2;
  if (depth != 15 && depth != 16) {
    std::fprintf(stderr, "zorvat-tool: --depth must be 15 or 16\n");
    return 2;
  }
  std::string error;
  // Checked before SDL starts, so a wrong file gives a message and no window.
  if (!isVideo(p[1], error)) return fail(error);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    return fail(std::string("no display: ") + SDL_GetError());
  sdl::Options options;
  options.windowed = true;
  options.depth = int(depth);
  sdl::SdlBackend backend(options);
  if (!backend.createWindow(error)) {
    // Undoes SDL_Init, as the normal end of the function does.
    SDL_Quit();
    return fail("no window: " + error);
  }
  // The backend goes in before the devices are created and opened on it.
  platform::installBackend(backend.all());
  // Closing the window ends the tool as it ends the game.
  platform::setWindowProcedure(core::windowProcedure);
  core::createDevices();
  platform::displayDevice->attachWindow();
  platform::displayDevice->openFullScreen(0, 640, 480, 16, 1, &core::pixelDepth);
  // Sound counts as available only if the device also accepts 22050 Hz, 16 bits, stereo; zero
  // means success.
  if (platform::soundDevice->openSound() > 0)
    audio::soundAvailable = platform::soundDevice->setPrimaryFormat(0, 22'050, 16, 2) == 0;
  else
    std::fprintf(stderr, "zorvat-tool: no sound device, playing silent\n");
  // The player gets a bare file name, so the file's folder becomes the game folder. The absolute
  // path supplies one even for plain "a.hns": in /v the root is /v.
  std::filesystem::path file = std::filesystem::absolute(p[1]);
  platform::PathRoots roots;
  roots.gameDir = file.parent_path().string();
  platform::setPathRoots(roots);
  video::playVideo(file.filename().string().c_str());
  // Indexed by endedBy, so the order must follow that enumeration.
  static const char* const how[] = {"at its end", "at its end", "at a zero frame header", "by the mouse"};
  std::printf("%s: %u of %u frames shown, ended %s\n", p[1].c_str(), video::player.framesShown,
              video::hnmHeader.frameCount, how[int(video::player.endedBy)]);
  // The devices are released while their backend is still installed.
  core::releaseDevices();
  platform::installBackend({});
  SDL_Quit();
  return 0;
}

}  // namespace tool
