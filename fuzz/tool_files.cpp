// Fuzz target for the toolkit's own paths around the parsers: the input is written to a file that
// goes through every reading command of zorvat-tool in this process (whole-file reading, telling
// the kind, unpacking, size checks, decoding, and writing the outputs into a folder of their own).
// A command may refuse the file with a message; it may not crash, abort or run away.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "audio/apc_encoder.h"
#include "audio/wav_file.h"
#include "fuzz/fuzz_seeds.h"
#include "graphics/font_file.h"
#include "graphics/packed_file.h"
#include "graphics/png_file.h"
#include "graphics/sprite_file.h"
#include "graphics/tga_file.h"
#include "platform/diagnostics.h"
#include "tools/command.h"
#include "video/hnm_writer.h"

namespace {

struct Stopped {};

const std::string& folder() {
  static std::string made = [] {
    std::string templ = (std::filesystem::temp_directory_path() / "zorvat-fuzz-tool-XXXXXX").string();
    return std::string(::mkdtemp(templ.data()));
  }();
  return made;
}

// One small file of each kind the commands read, from the project's writers.
std::vector<std::vector<uint8_t>> seeds() {
  std::vector<std::vector<uint8_t>> out;
  std::vector<uint16_t> picture(640 * 480), pano(2048 * 768, 0x4208);
  for (size_t i = 0; i < picture.size(); ++i)
    picture[i] = uint16_t((i % 640 / 40) << 11 | (i / 640 / 30) << 5);
  std::string png = folder() + "/seed.png", error;
  graphics::writePng(png, graphics::imageFromPixels(picture.data(), 16, 12, 640, 16), error);
  std::ifstream in(png, std::ios::binary);
  out.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  audio::WavSound wav;
  for (int i = 0; i < 200; ++i) wav.samples.push_back(int16_t(4000 * std::sin(i * 0.2)));
  out.push_back(audio::wavBytes(wav));
  out.push_back(audio::apcEncode(wav.samples.data(), wav.frames(), wav.rate, false));
  out.push_back(graphics::writeTga(picture.data(), 640, 4));
  std::vector<graphics::FontGlyph> glyphs(40);
  for (auto& g : glyphs) g = {3, 2, 0, 0, 2, std::vector<uint8_t>(6, 1)};
  out.push_back(graphics::writeCharacterFont(glyphs, 6));
  std::vector<graphics::SpriteFrame> frames(2);
  frames[0] = {2, 2, {1, 2, 3, 4}, {}, true, 1, -1};
  frames[1] = {1, 3, {5, 0, 6}, {}, false, 0, 0};
  out.push_back(graphics::writeSpriteFile(frames, false));
  out.push_back(graphics::writeSpriteFile(frames, true));
  video::VideoWriter video({30, 0, 1, 22050}, {});
  video.addFrame(picture.data());
  out.push_back(video.finish());
  out.push_back(video::writePanoramaFile(pano.data(), 20));
  out.push_back(graphics::packBytes(out[3].data(), out[3].size()));
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz_support::writeSeeds(*argc, *argv, seeds());
  std::freopen("/dev/null", "w", stdout);  // the descriptions `info` prints
  platform::setExitHandler([](int) { throw Stopped{}; });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string in = folder() + "/in", out = folder() + "/out";
  std::ofstream(in, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
  std::error_code ec;
  std::filesystem::remove_all(out, ec);
  std::filesystem::create_directory(out, ec);
  const std::vector<std::vector<std::string>> commands = {
      {"info", in},
      {"hnm", "info", in},
      {"hnm", "frames", in, out + "/frames"},
      {"hnm", "pano", in, out + "/pano.png"},
      {"tga", "to-png", in, out + "/tga.png"},
      {"spr", "to-png", in, out + "/sprites"},
      {"font", "render", in, "Ab\\nc", out + "/font.png"},
      {"text", "render", in, "90", "un #lien# et$deux&trois", out + "/text.png"},
      {"apc", "info", in},
      {"apc", "decode", in, out + "/sound.wav"},
      {"view", in, out + "/view.png", "--yaw", "1"},
      {"unpack", in, out + "/unpacked"},
      {"tga", "from-png", in, out + "/from.TGA", "--flat"},
      {"spr", "from-png", in, out + "/from.SPR"},
  };
  for (const auto& argv : commands)
    for (const tool::Command& c : tool::commands())
      if (c.name == argv[0]) {
        int code = 0;
        try {
          code = c.run(std::vector<std::string>(argv.begin() + 1, argv.end()));
        } catch (const Stopped&) {
          code = 1;  // the engine's fatal path: its box was shown
        }
        if (code < 0 || code > 2) __builtin_trap();
      }
  return 0;
}
