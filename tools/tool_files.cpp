// Reading and writing the toolkit's files.
#include "tools/tool_files.h"

#include <algorithm>

#include "graphics/packed_file.h"
#include "tools/command.h"
#include "tools/file_kind.h"

namespace tool {

// Reads and writes whole files, with the checks that stand between a path and the decoders. The
// readers load the bytes, test their kind where one is required and only then decode, while
// readUnpacked also expands packed data. Failures return false with a message in error, and
// decoder messages get the path put in front here.
bool readUnpacked(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
  if (!readWholeFile(path, bytes, error)) return false;
  if (!graphics::hasPackedTag(bytes.data(), bytes.size())) return true;
  std::vector<uint8_t> out;
  graphics::UnpackResult r = graphics::unpackToVector(bytes.data(), bytes.size(), out);
  if (r != graphics::UnpackResult::Done) {
    error = path + ": " + graphics::describeUnpackResult(r);
    return false;
  }
  // The caller's buffer is replaced only after a complete unpack; on failure it still holds the
  // packed bytes.
  bytes.swap(out);
  return true;
}

std::string extensionOf(const std::string& path) {
  size_t slash = path.find_last_of("/\\"), dot = path.rfind('.');
  // A dot before the last slash belongs to a folder: "a.b/readme" gives "", while "dir/Frame.PNG"
  // gives ".png".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  std::string ext = path.substr(dot);
  // The unsigned char parameter matters because tolower is undefined for negative values other
  // than EOF.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return ext;
}

bool readPicture(const std::string& path, graphics::RgbaImage& image, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!readWholeFile(path, bytes, error) || !expectKind(path, bytes, Kind::Png, error)) return false;
  if (graphics::decodePng(bytes.data(), bytes.size(), image, error)) return true;
  error = path + ": " + error;
  return false;
}

bool writePicture(const std::string& path, const graphics::RgbaImage& image, std::string& error,
                  graphics::PngCompression compression) {
  // The kind check comes first, so a refused path is never opened by writePng.
  return mayWrite(path, Kind::Png, error) && graphics::writePng(path, image, error, compression);
}

bool readSound(const std::string& path, audio::WavSound& sound, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!readWholeFile(path, bytes, error) || !expectKind(path, bytes, Kind::Wav, error)) return false;
  if (audio::parseWav(bytes.data(), bytes.size(), sound, error)) return true;
  error = path + ": " + error;
  return false;
}

bool writeSound(const std::string& path, const audio::WavSound& sound, std::string& error) {
  // WAV sizes are 32-bit, and the RIFF size counts 36 header bytes besides the samples. At 2 bytes
  // each, 2147483629 samples is the most that passes.
  if (sound.samples.size() * 2 > 0xFFFFFFFFu - 36) {
    error = path + ": too much sound for one WAV file";
    return false;
  }
  return writeWholeFile(path, audio::wavBytes(sound), error);
}

}  // namespace tool
