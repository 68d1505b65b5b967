// Telling files apart by their content, and the checks that readers and writers make with it.
#include "tools/file_kind.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "graphics/packed_file.h"
#include "graphics/pixel_bytes.h"
#include "video/hnm_stream.h"
#include "video/picture_decoder.h"

namespace tool {

namespace {

// Names the kind of some bytes by trying tests from magic tags down to looser signs, and builds
// the checks on input and output from that answer. kindOf goes through the tests in a fixed order
// and the first that fits decides; kindAt brings it the bytes of a path, expectKind compares its
// answer for input already read, and mayWrite uses kindAt to decide whether an output may replace
// what is there. The functions keep no state between calls.
constexpr size_t kRawPanoramaBytes = size_t(2048) * 768 * 2;
// Raw pixels have no header, so the exact size is their only mark: 614400 bytes here, 3145728 for
// the panorama.
constexpr size_t kRawPictureBytes = size_t(640) * 480 * 2;

bool starts(const uint8_t* b, size_t size, const char* magic, size_t at = 0) {
  // The length comes from strlen, so a magic cannot hold a zero byte. WAVE at 8 needs 12 bytes.
  size_t n = std::strlen(magic);
  return size >= at + n && std::memcmp(b + at, magic, n) == 0;
}

// An uncompressed true-colour TGA whose pixels the file holds.
bool isTga(const uint8_t* b, size_t size) {
  if (size < 18 || b[1] != 0 || b[2] != 2) return false;
  size_t w = graphics::load16(b + 12), h = graphics::load16(b + 14), bits = b[16];
  if (!w || !h || (bits != 15 && bits != 16 && bits != 24 && bits != 32)) return false;
  // b[0] is the length of the identification field between the header and the pixels. A depth of
  // 15 rounds up to 2 bytes: (15 + 7) / 8. Extra bytes after the pixels are accepted.
  return size >= 18 + b[0] + w * h * ((bits + 7) / 8);
}

// A character font: 48 header bytes, then glyphs (five big-endian 16-bit values and rows x
// columns mask bytes) that take the file up to its end.
bool isFont(const uint8_t* b, size_t size) {
  size_t at = 48;
  int glyphs = 0;
  for (; glyphs < 224 && at + 10 <= size; ++glyphs) {
    int rows = int16_t(b[at] << 8 | b[at + 1]), columns = int16_t(b[at + 2] << 8 | b[at + 3]);
    // Checked before the step, so that the position never passes the end. A glyph of 16 rows and 8
    // columns takes 10 + 128 bytes, so the next begins at 48 + 138 = 186.
    if (rows < 0 || columns < 0 || size_t(rows) * size_t(columns) > size - at - 10) return false;
    at += 10 + size_t(rows) * size_t(columns);
  }
  // A tail too short for another glyph's ten bytes is let pass; after 224 glyphs a longer one is
  // not.
  return glyphs > 0 && size - at < 10;
}

// A sprite file: a table of 8-byte entries (offset, height, width) that ends where the first
// frame begins, and frames in file order inside the file.
bool isSprites(const uint8_t* b, size_t size) {
  if (size < 8) return false;
  size_t first = graphics::load32(b) & 0xFFFFFF;
  // The first frame's offset is also the table's length: 24 means three entries. These tests keep
  // the table reads below inside the file.
  if (first == 0 || first % 8 || first > size) return false;
  size_t previous = first;
  for (size_t at = 8; at < first; at += 8) {
    size_t offset = graphics::load32(b + at) & 0xFFFFFF;
    if (offset < previous || offset > size) return false;
    previous = offset;
  }
  return true;
}

bool isText(const uint8_t* b, size_t size) {
  // Bytes from 0x80 up pass, as accented letters in one-byte code pages need.
  for (size_t i = 0; i < size; ++i)
    if (b[i] < 0x20 && b[i] != '\t' && b[i] != '\n' && b[i] != '\r') return false;
  return true;
}

}  // namespace

const char* kindName(Kind kind) {
  switch (kind) {
    case Kind::Missing:
      return "missing";
    case Kind::Folder:
      return "a folder";
    case Kind::Empty:
      return "an empty file";
    case Kind::Png:
      return "a PNG picture";
    case Kind::Wav:
      return "a WAV sound";
    case Kind::HnmVideo:
      return "an HNM video";
    case Kind::HnmPanorama:
      return "an HNM panorama";
    case Kind::Apc:
      return "an APC sound";
    case Kind::Packed:
      return "a packed (CPx5) file";
    case Kind::Tga:
      return "a TGA picture";
    case Kind::Sprites:
      return "a sprite file";
    case Kind::Font:
      return "a character font";
    case Kind::RawPanorama:
      return "raw panorama pixels";
    case Kind::RawPicture:
      return "raw picture pixels";
    case Kind::Text:
      return "a text file";
    case Kind::Unknown:
      break;
  }
  return "data of no kind zorvat-tool knows";
}

Kind kindOf(const uint8_t* b, size_t size) {
  if (size == 0) return Kind::Empty;
  if (starts(b, size, "\x89PNG\r\n\x1a\n")) return Kind::Png;
  if (starts(b, size, "RIFF") && starts(b, size, "WAVE", 8)) return Kind::Wav;
  if (starts(b, size, "HNM6") && size >= size_t(video::hnmHeaderSize)) {
    video::HnmHeader h = video::readHnmHeader(b);
    return h.width == video::panoramaWidth && h.height == video::panoramaHeight ? Kind::HnmPanorama
                                                                                : Kind::HnmVideo;
  }
  if (starts(b, size, "VASK_APC")) return Kind::Apc;
  // Told by its tag alone and not unpacked, so a packed font is Packed here; a caller that wants
  // the content unpacks first.
  if (graphics::hasPackedTag(b, size)) return Kind::Packed;
  if (isTga(b, size)) return Kind::Tga;
  if (size == kRawPanoramaBytes) return Kind::RawPanorama;
  if (size == kRawPictureBytes) return Kind::RawPicture;
  if (isText(b, size)) return Kind::Text;
  if (isSprites(b, size)) return Kind::Sprites;
  if (size >= 48 && isFont(b, size)) return Kind::Font;
  return Kind::Unknown;
}

Kind kindAt(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return Kind::Missing;
  if (S_ISDIR(st.st_mode)) return Kind::Folder;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return Kind::Unknown;
  // Whole files up to 64 MiB; past that only the magic of the first bytes counts.
  size_t size = size_t(st.st_size), want = size <= (size_t(64) << 20) ? size : 64;
  std::vector<uint8_t> bytes(want);
  size_t got = std::fread(bytes.data(), 1, want, f);
  std::fclose(f);
  Kind k = kindOf(bytes.data(), got);
  // These four tests rest on the whole file, and the first 64 bytes of a longer one could pass
  // them by chance.
  if (want < size && (k == Kind::Text || k == Kind::Sprites || k == Kind::Font || k == Kind::Tga))
    return Kind::Unknown;
  return k;
}

bool expectKind(const std::string& path, const std::vector<uint8_t>& bytes, Kind expected,
                std::string& error) {
  Kind k = kindOf(bytes);
  if (k == expected) return true;
  error = path + ": " + kindName(k) + ", not " + kindName(expected);
  return false;
}

bool mayWrite(const std::string& path, Kind kind, std::string& error) {
  Kind there = kindAt(path);
  bool raw = kind == Kind::RawPanorama || kind == Kind::RawPicture;
  if (there == Kind::Missing) {
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    std::error_code ec;
    // An empty parent means the current folder.
    if (!parent.empty() && !std::filesystem::is_directory(parent, ec)) {
      error = path + ": the folder " + parent.string() + " does not exist";
      return false;
    }
    return true;
  }
  // Raw pixels of another size have no kind of their own, hence the exception for Unknown; a raw
  // picture still does not replace a raw panorama.
  if (there == Kind::Empty || there == kind || (raw && there == Kind::Unknown)) return true;
  error = path + ": is " + std::string(kindName(there)) + "; not replaced by " + kindName(kind) +
          " (remove it first, or give another name)";
  return false;
}

bool makeFolder(const std::string& path, std::string& error) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return true;
  if (std::filesystem::exists(path, ec)) {
    error = path + ": is a file, not a folder";
    return false;
  }
  std::filesystem::create_directories(path, ec);
  // ec decides, since create_directories also returns false when nothing had to be made.
  if (ec) {
    error = path + ": cannot make the folder: " + ec.message();
    return false;
  }
  return true;
}

}  // namespace tool
