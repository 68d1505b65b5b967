// zorvat-tool spr: sprite files to PNG frames and back (raw or run-length, "NEXT" offsets), and
// their info probe.
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "graphics/pixel_bytes.h"
#include "graphics/png_file.h"
#include "graphics/sprite_file.h"
#include "tools/command.h"
#include "tools/file_kind.h"
#include "tools/file_writers.h"
#include "tools/tool_files.h"

namespace tool {

namespace {

// Converts sprite files to PNG frames with a text file of offsets, converts them back, and
// describes them for `info`. toPng checks the whole frame table first, then decodes frame by frame
// and hands the PNG writing to FileWriters; fromPng gathers all the frames, lets readOffsets set
// their headers and writes a single file. Transparency has two forms that both directions must
// respect: in raw frames a pixel of value 0 is not drawn, while run-length frames carry a flag for
// each pixel.
const char* kUsage =
    "usage: zorvat-tool spr to-png IN.SPR OUTDIR [--raw | --rle] [--compress]\n"
    "       zorvat-tool spr from-png FRAME.png... OUT.SPR [--rle] [--offsets FILE]\n"
    "Frames are RGB 565, raw or run-length (--rle: the level sprite files). to-png tells the\n"
    "two apart from the file (--raw or --rle overrides) and writes frame_NNN.png (alpha 0 where\n"
    "nothing is drawn; --compress: smaller files, several times more slowly) and offsets.txt;\n"
    "from-png writes raw frames unless --rle is given.\n"
    "The offsets file has one line per frame: \"dx dy\" for a frame with a NEXT header, or\n"
    "\"none\" for a frame without; '#' starts a comment. Without --offsets every frame gets a\n"
    "NEXT header with offsets 0 0.\n";

// Padding to three digits keeps the names in frame order up to frame 999: frame 7 is
// frame_007.png. The same name is put in offsets.txt as a comment.
std::string frameName(int i) {
  char name[32];
  std::snprintf(name, sizeof name, "frame_%03d.png", i);
  return name;
}

// Whether every frame takes exactly its raw size (header and width x height pixels) up to the
// next frame or the end of the file: raw frames do, run-length frames practically never.
bool rawFrames(const std::vector<uint8_t>& bytes, int count) {
  for (int i = 0; i < count; ++i) {
    graphics::FrameEntry e, n;
    if (!graphics::readFrameEntry(bytes.data(), bytes.size(), i, e)) return false;
    // The end of a frame is the start of the next one, or the end of the file for the last frame.
    size_t next = i + 1 < count && graphics::readFrameEntry(bytes.data(), bytes.size(), i + 1, n)
                      ? n.offset
                      : bytes.size();
    // Keeps both later subtractions from wrapping below zero: the frame must start inside the file
    // and offsets must not run backwards.
    if (e.offset > bytes.size() || next < e.offset) return false;
    bool header = bytes.size() - e.offset >= 4 && graphics::isNextTag(&bytes[e.offset]);
    // A frame of 10 x 4 pixels without a header must take exactly 80 bytes, and with one
    // kFrameHeaderSize more. One frame that differs is enough to make the whole file count as not
    // raw.
    if (next - e.offset != (header ? graphics::kFrameHeaderSize : 0) + size_t(e.width) * e.height * 2)
      return false;
  }
  return true;
}

int toPng(const Args& args) {
  const std::string& in = args.positional()[1];
  std::filesystem::path dir = args.positional()[2];
  std::vector<uint8_t> bytes;
  std::string error;
  if (!readUnpacked(in, bytes, error)) return fail(error);
  Kind kind = kindOf(bytes);
  // A file recognised as another format is refused by name. An unknown kind is let through, and
  // the frame table decides.
  if (kind != Kind::Sprites && kind != Kind::Unknown)
    return fail(in + ": " + kindName(kind) + ", not a sprite file");
  int count = graphics::frameCount(bytes.data(), bytes.size());
  if (count == 0) return fail(in + ": no frame table");
  // --rle wins when both flags are given; the sizes are examined only when neither is.
  bool rle = args.flag("rle") || (!args.flag("raw") && !rawFrames(bytes, count));
  // Every frame is checked before anything is written: inside the file, 1 x 1 pixels at least
  // (a PNG has no empty picture), no larger than a panorama.
  for (int i = 0; i < count; ++i) {
    graphics::FrameEntry e;
    std::string frame = in + ": frame " + std::to_string(i);
    if (!graphics::readFrameEntry(bytes.data(), bytes.size(), i, e) || e.offset > bytes.size())
      return fail(frame + " lies outside the file");
    if (e.width == 0 || e.height == 0)
      return fail(frame + " is " + std::to_string(e.width) + " x " + std::to_string(e.height) +
                  " pixels; a PNG frame needs at least 1 x 1");
    // The product is formed in size_t so that large sides cannot overflow it. 2048 x 768 is
    // 1,572,864 pixels.
    if (size_t(e.width) * e.height > graphics::kMaxFramePixels)
      return fail(frame + " claims " + std::to_string(e.width) + " x " + std::to_string(e.height) +
                  " pixels, more than a panorama holds (2048 x 768)");
  }
  if (!makeFolder(dir.string(), error)) return fail(error);
  std::string offsets = "# dx dy, or none, per frame\n";
  auto compression = pngCompression(args);
  FileWriters writers;
  for (int i = 0; i < count; ++i) {
    graphics::SpriteFrame f;
    if (!graphics::decodeFrame(bytes.data(), bytes.size(), i, rle, f))
      return fail(in + ": frame " + std::to_string(i) + " lies outside the file");
    // The job owns copies of the frame and the path, because f and the loop's values are gone once
    // the next round starts.
    writers.add([f, rle, compression, path = (dir / frameName(i)).string()](std::string& e) {
      graphics::RgbaImage image = graphics::imageFromPixels(f.pixels.data(), f.width, f.height, f.width, 16);
      // The fourth byte of each RGBA pixel is its alpha. Only pixels that are not drawn are
      // changed, and their colour is kept.
      for (size_t p = 0; p < f.pixels.size(); ++p)
        if (rle ? !f.opaque[p] : f.pixels[p] == 0) image.pixels[p * 4 + 3] = 0;
      return writePicture(path, image, e, compression);
    });
    // Writes for example "3 -2  # frame_000.png". readOffsets drops everything from '#', so the
    // file can be given back to from-png unchanged.
    offsets += (f.header ? std::to_string(f.dx) + " " + std::to_string(f.dy) : std::string("none")) + "  # " +
               frameName(i) + "\n";
  }
  // Errors of the writing jobs come out here, so this must come before offsets.txt is written and
  // success is reported.
  if (!writers.finish(error)) return fail(error);
  if (!writeWholeFile((dir / "offsets.txt").string(), std::vector<uint8_t>(offsets.begin(), offsets.end()),
                      error))
    return fail(error);
  std::fprintf(stderr, "%d %s frames\n", count, rle ? "run-length" : "raw");
  return 0;
}

// One entry per line: header flag and offsets.
bool readOffsets(const std::string& path, std::vector<graphics::SpriteFrame>& frames, std::string& error) {
  // Needs exactly one entry for each frame: too many and too few are both errors. Entries belong
  // to frames by their order alone; file names in comments are not looked at.
  std::vector<uint8_t> bytes;
  if (!readWholeFile(path, bytes, error) || !expectKind(path, bytes, Kind::Text, error)) return false;
  std::istringstream in(std::string(bytes.begin(), bytes.end()));
  std::string line;
  size_t i = 0;
  // number counts all lines, for the messages, while i counts only lines with an entry, so
  // comments and blank lines do not shift the frames.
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
    // A fresh stream over the line, since the first word has already been taken from words. The
    // numbers are read as long so that a value such as 40000 is caught by the range test before it
    // is cut to 16 bits.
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

// The first positional is the verb and the last the output, with the frames between them in their
// order in the sprite. The output is checked first, so a target that must not be replaced is
// reported before any picture is read.
int fromPng(const Args& args) {
  const auto& pos = args.positional();
  const std::string& out = pos.back();
  std::vector<graphics::SpriteFrame> frames;
  std::string error;
  if (!mayWrite(out, Kind::Sprites, error)) return fail(error);
  for (size_t i = 1; i + 1 < pos.size(); ++i) {
    graphics::RgbaImage image;
    if (!readPicture(pos[i], image, error)) return fail(error);
    // The sides of a frame may be at most 65535.
    if (image.width > 0xFFFF || image.height > 0xFFFF) return fail(pos[i] + ": too large for a sprite frame");
    graphics::SpriteFrame f;
    f.width = image.width;
    f.height = image.height;
    f.pixels = graphics::pixelsFromImage(image, 16);
    f.opaque.resize(f.pixels.size());
    for (size_t p = 0; p < f.pixels.size(); ++p) {
      // A sprite pixel is either drawn or not, so alpha is cut in the middle: 127 becomes
      // transparent, 128 opaque. Transparent pixels also get the value 0, which is what marks them
      // in a raw file.
      f.opaque[p] = image.pixels[p * 4 + 3] >= 128;
      if (!f.opaque[p]) f.pixels[p] = 0;
    }
    f.header = true;
    frames.push_back(std::move(f));
  }
  // Comes after all frames are loaded because readOffsets compares its entries with their number.
  // Without the option every frame keeps the header set above.
  if (args.has("offsets") && !readOffsets(args.value("offsets"), frames, error)) return fail(error);
  bool rle = args.flag("rle");
  if (!rle)
    for (auto& f : frames) f.opaque.clear();  // raw frames: transparency is the value 0
  if (!writeWholeFile(out, graphics::writeSpriteFile(frames, rle), error)) return fail(error);
  return 0;
}

// from-png needs the verb, at least one frame and the output, hence three positionals or more.
int runSpr(const std::vector<std::string>& argv) {
  Args args(argv, {"offsets"});
  const auto& pos = args.positional();
  std::string verb = pos.empty() ? "" : pos[0];
  bool known = (verb == "to-png" && pos.size() == 3) || (verb == "from-png" && pos.size() >= 3);
  if (args.wantsHelp() || !known) {
    std::fputs(kUsage, args.wantsHelp() ? stdout : stderr);
    return args.wantsHelp() ? 0 : 2;
  }
  // The two verbs take different options: --raw is refused for from-png, which writes raw frames
  // unless told otherwise.
  auto bad = args.unknown(verb == "to-png" ? std::vector<std::string>{"rle", "raw", "compress"}
                                           : std::vector<std::string>{"rle", "offsets"});
  if (!bad.empty()) return usageFail("spr " + verb + ": unknown option --" + bad[0]);
  return verb == "to-png" ? toPng(args) : fromPng(args);
}

// The extension is tested first, so a file under another name is never claimed here, even if its
// start could be read as a frame table.
bool probeSprites(const std::string& path, const std::vector<uint8_t>& bytes, std::string& text) {
  std::string ext = extensionOf(path);
  if (ext != ".spr" && ext != ".spa" && ext != ".spb") return false;
  int count = graphics::frameCount(bytes.data(), bytes.size());
  if (count == 0) return false;
  std::ostringstream out;
  for (int i = 0; i < count; ++i) {
    graphics::FrameEntry e;
    bool inside = graphics::readFrameEntry(bytes.data(), bytes.size(), i, e) && e.offset <= bytes.size();
    // inside is tested first because the subtraction would wrap for an offset past the end. The 12
    // bytes asked for cover the offset fields read below, where dy at 4 comes before dx at 6.
    bool header = inside && bytes.size() - e.offset >= 12 && graphics::isNextTag(&bytes[e.offset]);
    out << "  frame " << i << ": " << e.width << " x " << e.height << " at " << e.offset;
    if (!inside) out << " (outside the file)";
    if (header)
      out << ", NEXT header dx " << int16_t(graphics::load16(&bytes[e.offset + 6])) << " dy "
          << int16_t(graphics::load16(&bytes[e.offset + 4]));
    out << "\n";
  }
  // The word raw or run-length comes from rawFrames, the same test that toPng uses when no flag is
  // given.
  text = "sprite file: " + std::to_string(count) + " frames, " +
         (rawFrames(bytes, count) ? "raw" : "run-length (or irregular)") + " frames, " +
         std::to_string(bytes.size()) + " bytes\n" + out.str();
  return true;
}

Register reg{"spr", "sprite files to and from PNG frames", runSpr};
RegisterInfo probe{50, probeSprites};

}  // namespace

}  // namespace tool
