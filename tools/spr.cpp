// zorvat-tool spr: sprite files to PNG frames and back (raw or run-length, "NEXT" offsets), and
// their info probe.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "graphics/png_file.h"
#include "graphics/sprite_file.h"
#include "tools/command.h"
#include "tools/file_writers.h"
#include "tools/graphics_input.h"

namespace tool {

namespace {

const char* kUsage =
    "usage: zorvat-tool spr to-png IN.SPR OUTDIR [--rle] [--compress]\n"
    "       zorvat-tool spr from-png OUT.SPR FRAME.png... [--rle] [--offsets FILE]\n"
    "Frames are RGB 565; --rle for run-length frames (the level sprite files), raw otherwise.\n"
    "to-png writes frame_NNN.png (alpha 0 where nothing is drawn) and offsets.txt; --compress\n"
    "makes the PNG files smaller, several times more slowly.\n"
    "The offsets file has one line per frame: \"dx dy\" for a frame with a NEXT header, or\n"
    "\"none\" for a frame without; '#' starts a comment. Without --offsets every frame gets a\n"
    "NEXT header with offsets 0 0.\n";

std::string frameName(int i) {
  char name[32];
  std::snprintf(name, sizeof name, "frame_%03d.png", i);
  return name;
}

int toPng(const Args& args) {
  const std::string& in = args.positional()[1];
  std::filesystem::path dir = args.positional()[2];
  std::vector<uint8_t> bytes;
  std::string error;
  if (!readUnpacked(in, bytes, error)) return fail(error);
  bool rle = args.flag("rle");
  int count = graphics::frameCount(bytes.data(), bytes.size());
  if (count == 0) return fail(in + ": no frame table");
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  std::ofstream offsets(dir / "offsets.txt");
  if (!offsets) return fail((dir / "offsets.txt").string() + ": cannot create the file");
  offsets << "# dx dy, or none, per frame\n";
  auto compression = pngCompression(args);
  FileWriters writers;
  for (int i = 0; i < count; ++i) {
    graphics::SpriteFrame f;
    if (!graphics::decodeFrame(bytes.data(), bytes.size(), i, rle, f))
      return fail(in + ": frame " + std::to_string(i) + " lies outside the file");
    writers.add([f, rle, compression, path = (dir / frameName(i)).string()](std::string& e) {
      graphics::RgbaImage image = graphics::imageFromPixels(f.pixels.data(), f.width, f.height, f.width, 16);
      for (size_t p = 0; p < f.pixels.size(); ++p)
        if (rle ? !f.opaque[p] : f.pixels[p] == 0) image.pixels[p * 4 + 3] = 0;
      return graphics::writePng(path, image, e, compression);
    });
    if (f.header)
      offsets << f.dx << " " << f.dy << "  # " << frameName(i) << "\n";
    else
      offsets << "none  # " << frameName(i) << "\n";
  }
  if (!writers.finish(error)) return fail(error);
  std::fprintf(stderr, "%d frames\n", count);
  return 0;
}

// One entry per line: header flag and offsets.
bool readOffsets(const std::string& path, std::vector<graphics::SpriteFrame>& frames, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot open the file";
    return false;
  }
  std::string line;
  size_t i = 0;
  for (int number = 1; std::getline(in, line); ++number) {
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    std::string first;
    if (!(words >> first)) continue;
    if (i >= frames.size()) {
      error = path + ":" + std::to_string(number) + ": more lines than frames";
      return false;
    }
    if (first == "none") {
      frames[i++].header = false;
      continue;
    }
    long dx = 0, dy = 0;
    std::istringstream pair(line);
    if (!(pair >> dx >> dy) || dx < -32768 || dx > 32767 || dy < -32768 || dy > 32767) {
      error = path + ":" + std::to_string(number) + ": wants \"dx dy\" or \"none\"";
      return false;
    }
    frames[i].header = true;
    frames[i].dx = int16_t(dx);
    frames[i++].dy = int16_t(dy);
  }
  if (i != frames.size()) {
    error = path + ": " + std::to_string(i) + " lines for " + std::to_string(frames.size()) + " frames";
    return false;
  }
  return true;
}

int fromPng(const Args& args) {
  const auto& pos = args.positional();
  std::vector<graphics::SpriteFrame> frames;
  std::string error;
  for (size_t i = 2; i < pos.size(); ++i) {
    graphics::RgbaImage image;
    if (!graphics::readPng(pos[i], image, error)) return fail(error);
    if (image.width > 0xFFFF || image.height > 0xFFFF) return fail(pos[i] + ": too large for a sprite frame");
    graphics::SpriteFrame f;
    f.width = image.width;
    f.height = image.height;
    f.pixels = graphics::pixelsFromImage(image, 16);
    f.opaque.resize(f.pixels.size());
    for (size_t p = 0; p < f.pixels.size(); ++p) {
      f.opaque[p] = image.pixels[p * 4 + 3] >= 128;
      if (!f.opaque[p]) f.pixels[p] = 0;
    }
    f.header = true;
    frames.push_back(std::move(f));
  }
  if (args.has("offsets") && !readOffsets(args.value("offsets"), frames, error)) return fail(error);
  bool rle = args.flag("rle");
  if (!rle)
    for (auto& f : frames) f.opaque.clear();  // raw frames: transparency is the value 0
  if (!writeWholeFile(pos[1], graphics::writeSpriteFile(frames, rle), error)) return fail(error);
  return 0;
}

int runSpr(const std::vector<std::string>& argv) {
  Args args(argv, {"offsets"});
  const auto& pos = args.positional();
  std::string verb = pos.empty() ? "" : pos[0];
  bool known = (verb == "to-png" && pos.size() == 3) || (verb == "from-png" && pos.size() >= 3);
  if (args.wantsHelp() || !known) {
    std::fputs(kUsage, args.wantsHelp() ? stdout : stderr);
    return args.wantsHelp() ? 0 : 2;
  }
  auto bad = args.unknown(verb == "to-png" ? std::vector<std::string>{"rle", "compress"}
                                           : std::vector<std::string>{"rle", "offsets"});
  if (!bad.empty()) return fail("spr " + verb + ": unknown option --" + bad[0]);
  return verb == "to-png" ? toPng(args) : fromPng(args);
}

bool probeSprites(const std::string& path, const std::vector<uint8_t>& bytes, std::string& text) {
  std::string ext = extensionOf(path);
  if (ext != ".spr" && ext != ".spa" && ext != ".spb") return false;
  int count = graphics::frameCount(bytes.data(), bytes.size());
  if (count == 0) return false;
  std::ostringstream out;
  bool raw = true;
  std::string lines;
  for (int i = 0; i < count; ++i) {
    graphics::FrameEntry e;
    graphics::readFrameEntry(bytes.data(), bytes.size(), i, e);
    graphics::SpriteFrame f;
    bool inside = graphics::decodeFrame(bytes.data(), bytes.size(), i, false, f);
    size_t next = bytes.size();
    if (i + 1 < count) {
      graphics::FrameEntry n;
      graphics::readFrameEntry(bytes.data(), bytes.size(), i + 1, n);
      next = n.offset;
    }
    size_t span = next > e.offset ? next - e.offset : 0;
    raw = raw && inside && span == (f.header ? 12 : 0) + size_t(e.width) * e.height * 2;
    out << "  frame " << i << ": " << e.width << " x " << e.height << " at " << e.offset;
    if (!inside) out << " (outside the file)";
    if (f.header) out << ", NEXT header dx " << f.dx << " dy " << f.dy;
    out << "\n";
  }
  text = "sprite file: " + std::to_string(count) + " frames, " + (raw ? "raw" : "run-length (or irregular)") +
         " frames, " + std::to_string(bytes.size()) + " bytes\n" + out.str();
  return true;
}

Register reg{"spr", "sprite files to and from PNG frames", runSpr};
RegisterInfo probe{50, probeSprites};

}  // namespace

}  // namespace tool
