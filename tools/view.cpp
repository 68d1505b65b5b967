// zorvat-tool view: renders one 640 x 480 view of a panorama through the engine's projection, or
// maps a screen pixel to the panorama column and row under it.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "graphics/packed_file.h"
#include "graphics/png_file.h"
#include "graphics/tga_file.h"
#include "panorama/projection.h"
#include "tools/command.h"
#include "tools/file_kind.h"
#include "tools/file_writers.h"
#include "tools/tool_files.h"
#include "video/picture_decoder.h"

namespace tool {

namespace {

// Loads a panorama into one fixed pixel layout, aims the engine's camera at it, and either writes
// the projected view or prints a position. runView checks all arguments before any file is read,
// and loadPanorama brings each accepted format to the same buffer. The projection keeps its state
// between calls: setupView comes first, then computeViewGrid with the angles, and only then
// screenToPanorama or projectView.
constexpr size_t kHnmPictureOffset = 76;
// 2048 x 768 = 1572864 pixels, so a raw buffer file must hold exactly 3145728 bytes.
constexpr size_t kPanoramaPixels = size_t(panorama::kPanoramaWidth) * panorama::kPanoramaHeight;

const char* kUsage =
    "usage: zorvat-tool view PANORAMA OUT.png [--yaw R] [--pitch R] [--raw] [--compress]\n"
    "       zorvat-tool view PANORAMA --point X Y [--yaw R] [--pitch R] [--raw]\n"
    "Renders the view that the game shows for a camera direction (yaw and pitch in radians,\n"
    "default 0: column 0 at the centre, level with the horizon; yaw turns left, pitch looks down)\n"
    "from an HNM panorama file or a 2048 x 768 panorama TGA. --raw reads the game's panorama\n"
    "buffer: 2048 x 768 little-endian 16-bit RGB 565 pixels, the scene's bottom row first (as\n"
    "`hnm pano --raw` writes it). --point prints the panorama column and the row from the top\n"
    "that the game's zones see under screen pixel X, Y. --compress makes the PNG file smaller,\n"
    "several times more slowly.\n";

// The panorama in the engine's buffer layout: 2048 x 768 pixels, bottom row first. The file is
// told by its content: an HNM panorama, a 2048 x 768 16-bit TGA (unpacked when packed, as the
// picture loader does) or, with --raw, the buffer itself.
bool loadPanorama(const std::string& path, bool raw, std::vector<uint16_t>& pano, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!readWholeFile(path, bytes, error)) return false;
  // The buffer has its full size before any branch fills it, since the loops below and the HNM
  // decoder write into it without growing it.
  pano.assign(kPanoramaPixels, 0);
  if (raw) {
    // Raw pixels carry no header, so the exact length is the only thing that can be checked.
    if (bytes.size() != kPanoramaPixels * 2) {
      error = path + ": a raw panorama holds " + std::to_string(kPanoramaPixels * 2) + " bytes, not " +
              std::to_string(bytes.size());
      return false;
    }
    // Built byte by byte, low byte first, so the result does not depend on the host's byte order:
    // 34 12 in the file becomes 0x1234.
    for (size_t i = 0; i < kPanoramaPixels; ++i) pano[i] = uint16_t(bytes[2 * i] | bytes[2 * i + 1] << 8);
    return true;
  }
  Kind kind = kindOf(bytes);
  if (kind == Kind::Packed) {
    std::vector<uint8_t> unpacked;
    graphics::UnpackResult r = graphics::unpackToVector(bytes.data(), bytes.size(), unpacked);
    if (r != graphics::UnpackResult::Done) {
      error = path + ": " + graphics::describeUnpackResult(r);
      return false;
    }
    // Only a TGA may come out of a packed file. A packed HNM panorama is refused here instead of
    // being decoded, with a message telling the user to unpack it.
    if (kindOf(unpacked) != Kind::Tga) {
      error = path + ": packed " + kindName(kindOf(unpacked)) +
              "; only pictures are loaded unpacked on the way " +
              "(the game keeps panorama files as they are: unpack it)";
      return false;
    }
    bytes.swap(unpacked);
    // Lets the unpacked bytes run through the same TGA branch as a file that was never packed.
    kind = Kind::Tga;
  }
  if (kind == Kind::Tga) {
    graphics::TgaHeader header;
    graphics::readTgaHeader(bytes.data(), bytes.size(), header);
    if (header.width != panorama::kPanoramaWidth || header.height != panorama::kPanoramaHeight ||
        header.bitsPerPixel != 16) {
      error = path + ": a " + std::to_string(header.width) + " x " + std::to_string(header.height) + " " +
              std::to_string(header.bitsPerPixel) + "-bit TGA picture, not a 2048 x 768 16-bit panorama";
      return false;
    }
    const uint8_t* p = bytes.data() + graphics::kTgaHeaderSize + bytes[0];
    // The rows are copied in file order. The engine's buffer is bottom row first, as the TGA is,
    // so there is no flip here, unlike in tga to-png.
    for (size_t i = 0; i < kPanoramaPixels; ++i) pano[i] = uint16_t(p[2 * i] | p[2 * i + 1] << 8);
    return true;
  }
  if (kind != Kind::HnmPanorama) {
    error = path + ": " + kindName(kind) +
            ", not a panorama (an HNM panorama, a 2048 x 768 TGA, or the game's " +
            "buffer with --raw); tga from-png or hnm encode-pano make one from a PNG";
    return false;
  }
  // An HNM panorama file: its picture starts at byte 76.
  if (bytes.size() <= kHnmPictureOffset) {
    error = path + ": too short for an HNM panorama (" + std::to_string(bytes.size()) + " bytes)";
    return false;
  }
  // The decoder is set to 16 bits before decoding, matching the RGB 565 pixels of the other two
  // sources.
  video::initPictureDecoder(16);
  video::DecodeError e = video::decodePanorama(bytes.data() + kHnmPictureOffset, bytes.size() - kHnmPictureOffset, pano.data());
  if (e != video::DecodeError::None) {
    error = path + ": " + video::decodeErrorText(e);
    return false;
  }
  return true;
}

// A missing option reads as "0". On failure out is left unset and the message has already been
// printed, so the caller only returns its exit code.
bool angle(const Args& args, const char* name, float& out) {
  std::string text = args.value(name, "0");
  char* end = nullptr;
  double value = std::strtod(text.c_str(), &end);
  // One wrapping step brings a yaw in [-2 pi, 4 pi) to one turn; the pitch is limited anyway.
  if (text.empty() || *end || !std::isfinite(value) || value < -2 * M_PI || value >= 4 * M_PI) {
    std::fprintf(stderr, "zorvat-tool: --%s wants radians between -2 pi and 4 pi, not \"%s\"\n", name, text.c_str());
    return false;
  }
  out = static_cast<float>(value);
  return true;
}

bool screenCoordinate(const std::string& text, int limit, int& out) {
  char* end = nullptr;
  long value = std::strtol(text.c_str(), &end, 10);
  // The empty test is needed because strtol turns "" into 0 with nothing left over. With a limit
  // of 640, "639" passes and "640" fails.
  if (text.empty() || *end || value < 0 || value >= limit) return false;
  out = static_cast<int>(value);
  return true;
}

int runView(const std::vector<std::string>& argv) {
  // yaw and pitch are named as options that take a value, which keeps their numbers out of the
  // positional count below.
  Args args(argv, {"yaw", "pitch"});
  const auto& pos = args.positional();
  // --point is a plain flag, so X and Y arrive as positionals: PANORAMA X Y makes three, against
  // two for PANORAMA OUT.png.
  bool point = args.flag("point");
  if (args.wantsHelp() || pos.size() != (point ? 3u : 2u)) {
    std::fputs(kUsage, args.wantsHelp() ? stdout : stderr);
    return args.wantsHelp() ? 0 : 2;
  }
  if (auto unknown = args.unknown({"yaw", "pitch", "raw", "point", "compress"}); !unknown.empty())
    return usageFail("view: unknown option --" + unknown[0]);
  float yaw, pitch;
  if (!angle(args, "yaw", yaw) || !angle(args, "pitch", pitch)) return 2;
  int x = 0, y = 0;
  if (point && (!screenCoordinate(pos[1], 640, x) || !screenCoordinate(pos[2], 480, y)))
    return fail("view: --point wants X in 0..639 and Y in 0..479");

  std::vector<uint16_t> pano;
  std::string error;
  // Runs for --point as well, although the mapping uses no pixel, so an unreadable panorama fails
  // in both modes.
  if (!loadPanorama(pos[0], args.flag("raw"), pano, error)) return fail(error);
  panorama::setupView(75.135f, 50.0f);
  panorama::computeViewGrid(yaw, pitch);
  // Needs the view grid but no rendering, so it returns before the view buffer is allocated.
  if (point) {
    int32_t column, row;
    panorama::screenToPanorama(x, y, column, row);
    std::printf("column %d row %d\n", column, row);
    return 0;
  }
  std::vector<uint16_t> view(640 * 480);
  panorama::projectView(pano.data(), view.data());
  // The view keeps the panorama's RGB 565 pixels, hence depth 16, and its rows are packed with a
  // stride of 640.
  if (!writePicture(pos[1], graphics::imageFromPixels(view.data(), 640, 480, 640, 16), error,
                    pngCompression(args)))
    return fail(error);
  return 0;
}

// Constructed during static initialisation, which is how runView becomes known without a direct
// call in this file.
Register reg{"view", "render a view of a panorama, or map a screen pixel to it", runView};

}  // namespace

}  // namespace tool
