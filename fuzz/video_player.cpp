// Fuzz target: the video player on the headless backend over arbitrary files. It must end by
// itself or at the mouse press the input script makes, and never read or write outside its ring,
// bitmaps or sound buffer.
#include "video/video_player.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz_seeds.h"
#include "platform/headless/headless_backend.h"
#include "platform/paths.h"
#include "tests/video/engine_devices.h"
#include "video/hnm_writer.h"

namespace {

std::string folder;

// Boxes are answered OK and nothing is traced, without a word on stderr.
struct Silent : platform::DialogBackend {
  bool messageBox(const std::string&, const std::string&, bool) override { return true; }
  void trace(const std::string&) override {}
} silent;

std::vector<uint8_t> seedVideo(int frames, int channels) {
  video::VideoOptions options;
  options.channels = channels;
  std::vector<int16_t> tone(size_t(22050) * channels);
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = int16_t((i * 611) % 20000 - 10000);
  video::VideoWriter writer(options, tone);
  std::vector<uint16_t> picture(640 * 480);
  for (int f = 0; f < frames; ++f) {
    for (size_t i = 0; i < picture.size(); ++i)
      picture[i] = uint16_t(((i % 640) / 40 + f) * 0x0841 + i / 640);
    writer.addFrame(picture.data());
  }
  return writer.finish();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz_support::writeSeeds(*argc, *argv, {seedVideo(3, 1), seedVideo(2, 2)});
  std::string templ = (std::filesystem::temp_directory_path() / "zorvat-fuzz-video-XXXXXX").string();
  folder = ::mkdtemp(templ.data());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::ofstream(folder + "/v.hns", std::ios::binary).write(reinterpret_cast<const char*>(data), long(size));
  headless::Options options;
  std::string error;
  headless::parseInputScript("40 down left\n", options.script, error);
  headless::HeadlessBackend backend(options);
  platform::Backend b = backend.all();
  b.dialogs = &silent;
  platform::installBackend(b);
  platform::PathRoots roots;
  roots.gameDir = folder;
  platform::setPathRoots(roots);
  video_test::openEngineDevices();
  video::playVideo("v.hns");
  video_test::closeEngineDevices();
  platform::installBackend({});
  return 0;
}
