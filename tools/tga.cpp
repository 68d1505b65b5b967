// zorvat-tool tga: TGA pictures to and from PNG, and their info probe.
#include <cstdio>

#include "graphics/pixel_bytes.h"
#include "graphics/png_file.h"
#include "graphics/tga_file.h"
#include "tools/command.h"
#include "tools/file_kind.h"
#include "tools/file_writers.h"
#include "tools/tool_files.h"

namespace tool {

namespace {

// Converts between 16-bit TGA pixels and RGBA images, and describes TGA files for the info probe.
// runTga checks the verb and its options, then hands over to toPng or fromPng. Both settle first
// whether the picture is flat or a panorama, because that alone decides between 15-bit and 16-bit
// colour conversion. probeTga works apart from them, from the header, the file size and the
// extension.
const char* kUsage =
    "usage: zorvat-tool tga to-png IN.TGA OUT.png [--flat] [--compress]\n"
    "       zorvat-tool tga from-png IN.png OUT.TGA [--flat | --panorama]\n"
    "A flat picture (640 wide, 480 high, or any size with --flat) holds RGB 555 pixels; a\n"
    "2048 x 768 panorama holds RGB 565. Both are stored bottom row first. The kind follows\n"
    "from the size, as in the game; --flat or --panorama overrides it. --compress makes the PNG\n"
    "file smaller, several times more slowly.\n";

// How the tool reads a picture: flat as the engine decides, or any size that is not a panorama.
bool readsAsFlat(const graphics::TgaHeader& h, bool flat) {
  return graphics::isFlatPicture(h, flat) || h.width != graphics::kPanoramaWidth ||
         h.height != graphics::kPanoramaHeight;
}

int toPng(const Args& args) {
  const std::string& in = args.positional()[1];
  std::vector<uint8_t> bytes;
  std::string error;
  if (!readUnpacked(in, bytes, error)) return fail(error);
  Kind kind = kindOf(bytes);
  // TGA has no signature at its start, so a file of unknown kind or one taken for raw pixels may
  // still be a TGA. The header and size checks below decide.
  if (kind != Kind::Tga && kind != Kind::Unknown && kind != Kind::RawPicture && kind != Kind::RawPanorama)
    return fail(in + ": " + kindName(kind) + ", not a TGA picture");
  graphics::TgaHeader h;
  if (!graphics::readTgaHeader(bytes.data(), bytes.size(), h)) return fail(in + ": shorter than a TGA header");
  if (h.bitsPerPixel != 16) return fail(in + ": " + std::to_string(h.bitsPerPixel) + "-bit picture, only 16-bit ones are read");
  if (h.width == 0 || h.height == 0)
    return fail(in + ": " + std::to_string(h.width) + " x " + std::to_string(h.height) +
                " pixels, an empty picture");
  // The cast widens the product before it can overflow an int: 65535 x 65535 x 2 does not fit in
  // 32 bits. A 640 x 480 picture needs 614400 bytes after the header.
  size_t need = graphics::kTgaHeaderSize + size_t(h.width) * h.height * 2;
  if (bytes.size() < need) return fail(in + ": the file ends before its last pixel");
  bool flat = readsAsFlat(h, args.flag("flat"));
  std::vector<uint16_t> pixels(size_t(h.width) * h.height);
  const uint8_t* p = bytes.data() + graphics::kTgaHeaderSize;
  // The file's first row is the bottom one, so it goes to the last row of pixels. At 640 x 480 the
  // first pixel read lands at index 479 x 640 = 306560.
  for (int y = h.height - 1; y >= 0; --y)
    for (int x = 0; x < h.width; ++x, p += 2) pixels[size_t(y) * h.width + x] = graphics::load16(p);
  graphics::RgbaImage image = graphics::imageFromPixels(pixels.data(), h.width, h.height, h.width, flat ? 15 : 16);
  if (!writePicture(args.positional()[2], image, error, pngCompression(args))) return fail(error);
  return 0;
}

int fromPng(const Args& args) {
  const std::string& in = args.positional()[1];
  graphics::RgbaImage image;
  std::string error;
  if (!readPicture(in, image, error)) return fail(error);
  // The kind follows from the size as the engine decides it; --flat and --panorama override.
  if (args.flag("flat") && args.flag("panorama")) return fail("tga from-png: --flat or --panorama, not both");
  // A header made up from the PNG's size lets the engine's own rule judge a picture that has no
  // TGA header yet.
  graphics::TgaHeader size{image.width, image.height, 16};
  bool panoramaSized = image.width == graphics::kPanoramaWidth && image.height == graphics::kPanoramaHeight;
  // --panorama forces the kind, and --flat overrides the size. With neither, only an exact 2048 x
  // 768 picture becomes a panorama.
  bool panorama = args.flag("panorama") || (!args.flag("flat") && panoramaSized);
  std::string found = std::to_string(image.width) + " x " + std::to_string(image.height);
  if (panorama && !panoramaSized) return fail(in + ": a panorama is 2048 x 768, not " + found);
  // Without --flat, a size such as 500 x 300 is refused rather than written as a file the game
  // would not take as flat by itself.
  if (!panorama && !args.flag("flat") && !graphics::isFlatPicture(size, false))
    return fail(in + ": " + found + " is neither a flat picture (640 wide or 480 high) nor a 2048 x 768 panorama; "
                "--flat makes a flat picture of any size (one the game loads as flat)");
  // TGA stores width and height in 16-bit fields.
  if (image.width > 0xFFFF || image.height > 0xFFFF) return fail(in + ": too large for a TGA picture");
  std::vector<uint16_t> pixels = graphics::pixelsFromImage(image, panorama ? 16 : 15);
  if (!writeWholeFile(args.positional()[2], graphics::writeTga(pixels.data(), image.width, image.height), error))
    return fail(error);
  return 0;
}

int runTga(const std::vector<std::string>& argv) {
  Args args(argv, {});
  const auto& pos = args.positional();
  std::string verb = pos.empty() ? "" : pos[0];
  // The verb, the input and the output make three positionals; anything else prints the usage.
  bool known = (verb == "to-png" || verb == "from-png") && pos.size() == 3;
  if (args.wantsHelp() || !known) {
    std::fputs(kUsage, args.wantsHelp() ? stdout : stderr);
    return args.wantsHelp() ? 0 : 2;
  }
  // Each verb has its own options, so --panorama is refused for to-png and --compress for
  // from-png.
  auto bad = verb == "to-png" ? args.unknown({"flat", "compress"}) : args.unknown({"flat", "panorama"});
  if (!bad.empty()) return usageFail("tga " + verb + ": unknown option --" + bad[0]);
  return verb == "to-png" ? toPng(args) : fromPng(args);
}

bool probeTga(const std::string& path, const std::vector<uint8_t>& bytes, std::string& text) {
  graphics::TgaHeader h;
  if (!graphics::readTgaHeader(bytes.data(), bytes.size(), h)) return false;
  // True when the file is exactly as long as its header says, with no trailing bytes: 2 bytes a
  // pixel at 16 bits.
  bool sized = bytes.size() == graphics::kTgaHeaderSize + size_t(h.width) * h.height * (h.bitsPerPixel / 8);
  // The .tga extension is enough to claim a file. Under another name the size must match exactly,
  // at 16 bits and with both sides above zero; otherwise a bare header giving 0 x 0 would match
  // too.
  if (extensionOf(path) != ".tga" && !(sized && h.bitsPerPixel == 16 && h.width && h.height)) return false;
  text = "TGA picture: " + std::to_string(h.width) + " x " + std::to_string(h.height) + ", " +
         std::to_string(h.bitsPerPixel) + " bits per pixel";
  if (h.bitsPerPixel != 16)
    text += " (not read by the engine: copied unchanged)";
  else if (graphics::isFlatPicture(h, false))
    text += ", flat (RGB 555, bottom row first, turned top row first on loading)";
  else if (h.width == graphics::kPanoramaWidth && h.height == graphics::kPanoramaHeight)
    text += ", panorama (RGB 565, bottom row first, kept so on loading)";
  else
    text += ", flat only when the game asks for a flat picture (RGB 555), else read as a panorama";
  // Can only be reached for a .tga name, since other files were turned away above when their size
  // did not match.
  if (!sized) text += "\nsize " + std::to_string(bytes.size()) + " bytes does not match the header";
  text += "\n";
  return true;
}

Register reg{"tga", "TGA pictures to and from PNG", runTga};
RegisterInfo probe{40, probeTga};

}  // namespace

}  // namespace tool
