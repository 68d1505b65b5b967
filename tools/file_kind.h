// What a file holds, told from its content (magic, header and size) rather than from its name:
// the check every reader makes before trusting its input, and every writer before replacing a
// file that is already there.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tool {

enum class Kind {
  Missing,
  Folder,
  Empty,
  Png,
  Wav,
  HnmVideo,
  HnmPanorama,
  Apc,
  Packed,
  Tga,
  Sprites,
  Font,
  RawPanorama,  // 2048 x 768 16-bit pixels
  RawPicture,   // 640 x 480 16-bit pixels
  Text,
  Unknown,
};

// "a PNG picture", "an HNM video", ...
const char* kindName(Kind kind);

// The kind of a file's bytes.
Kind kindOf(const uint8_t* bytes, size_t size);
inline Kind kindOf(const std::vector<uint8_t>& bytes) {
  return kindOf(bytes.data(), bytes.size());
}
// The kind of what lies at a path (Missing, Folder, or the kind of its bytes).
Kind kindAt(const std::string& path);

// False, with "PATH: is KIND, not EXPECTED", unless the bytes are of the expected kind.
bool expectKind(const std::string& path, const std::vector<uint8_t>& bytes, Kind expected,
                std::string& error);

// Whether a file of this kind may be written at path: the path is new (in an existing folder),
// an empty file, or a file of the same kind (raw pixels also replace data of no known kind).
// Otherwise false with a message naming the path and what it holds.
bool mayWrite(const std::string& path, Kind kind, std::string& error);

// Makes the output folder (and its parents); false with the reason when it cannot be made or
// when the path is a file.
bool makeFolder(const std::string& path, std::string& error);

}  // namespace tool
