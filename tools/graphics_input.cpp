// Reading graphics files for the toolkit.
#include "tools/graphics_input.h"

#include <algorithm>

#include "graphics/packed_file.h"
#include "tools/command.h"

namespace tool {

// Loads a file for the graphics commands and replaces its bytes by the unpacked ones only when the
// packed tag is there and unpacking succeeds; extensionOf works on the path text alone.
bool readUnpacked(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
  if (!readWholeFile(path, bytes, error)) return false;
  if (!graphics::hasPackedTag(bytes.data(), bytes.size())) return true;
  std::vector<uint8_t> out;
  graphics::UnpackResult r = graphics::unpackToVector(bytes.data(), bytes.size(), out);
  if (r != graphics::UnpackResult::Done) {
    error = path + ": " + graphics::describeUnpackResult(r);
    return false;
  }
  bytes.swap(out);
  return true;
}

std::string extensionOf(const std::string& path) {
  size_t slash = path.find_last_of("/\\"), dot = path.rfind('.');
  // A dot before the last slash belongs to a folder, so "set.v2/frame" gives "".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  std::string ext = path.substr(dot);
  // tolower is undefined for negative values, hence unsigned char.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return ext;
}

}  // namespace tool
