// Whole-file loading: the data-disc-first lookup, packed files, TGA pictures and sprite files.
#include "graphics/loaders.h"

#include <cstdio>
#include <vector>

#include "core/fatal.h"
#include "core/globals.h"
#include "graphics/fonts.h"
#include "graphics/packed_file.h"
#include "graphics/tga_file.h"
#include "platform/paths.h"

namespace graphics {

// Turns a name into a path, opens it and reads the whole file into the caller's buffer. The
// general loaders hand the open file to loadOpened, which looks at the first four bytes to choose
// between a plain read and unpackFile. TGA pictures take the same route and are then converted in
// place, which is what updates the shared picture size. A file that cannot be opened gives 0 in
// the loaders but is fatal in unpackFile.
int32_t pictureWidth = 0, pictureHeight = 0;

namespace {

// Leaves the file at its start, so the caller's next read takes the first bytes; a failed ftell
// counts as length 0.
long fileLength(FILE* f) {
  std::fseek(f, 0, SEEK_END);
  long n = std::ftell(f);
  std::fseek(f, 0, SEEK_SET);
  return n < 0 ? 0 : n;
}

[[noreturn]] void tooLarge(const std::string& path) {
  core::fatalError("Erreur Chargement", "Fichier trop grand : " + path);
}

// Opens dataDrive + path first (when there is a data disc), then the path itself.
FILE* openDataFirst(const std::string& path, std::string& found) {
  // found ends up as the name really opened, which loadOpened needs to reopen a packed file and to
  // name it in an error. The drive text is joined as it stands, with no separator added.
  if (core::dataDrive[0]) {
    found = std::string(core::dataDrive) + path;
    if (FILE* f = platform::openFile(found, "rb")) return f;
  }
  found = path;
  return platform::openFile(path, "rb");
}

// Reads an opened file whole into dest, unpacking it when it carries the packed tag.
uint32_t loadOpened(FILE* f, const std::string& found, uint8_t* dest, size_t capacity) {
  size_t length = size_t(fileLength(f));
  uint8_t tag[4];
  size_t got = std::fread(tag, 1, 4, f);
  // A file of fewer than 4 bytes is never taken as packed. The tag "5xPC" passes here too, but
  // unpackFile then stops with its NotPacked error.
  if (hasPackedTag(tag, got)) {
    std::fclose(f);
    return unpackFile(found, dest, capacity);
  }
  if (length > capacity) {
    std::fclose(f);
    tooLarge(found);
  }
  std::fseek(f, 0, SEEK_SET);
  size_t read = std::fread(dest, 1, length, f);
  std::fclose(f);
  return uint32_t(read);
}

uint32_t loadTga(const std::string& name, uint16_t* dest, size_t capacity, bool flat, bool dataFirst) {
  // The file goes in 18 bytes early so that what follows the TGA header starts exactly at dest.
  uint8_t* file = reinterpret_cast<uint8_t*>(dest) - kTgaHeaderSize;
  std::string path = "SPRITE\\" + name + ".TGA";
  uint32_t size = dataFirst ? loadDataFile(path, file, capacity + kTgaHeaderSize)
                            : loadLocalFile(path, file, capacity + kTgaHeaderSize);
  TgaHeader header;
  // The picture size changes only after a successful conversion; the return value tells just how
  // many bytes were loaded.
  if (size && convertTgaInPlace(file, size, capacity, flat, header)) {
    pictureWidth = header.width;
    pictureHeight = header.height;
  }
  return size;
}

}  // namespace

uint32_t unpackFile(const std::string& path, uint8_t* dest, size_t capacity) {
  FILE* f = platform::openFile(path, "rb");
  if (!f) core::fatalError("Erreur DecompFile", "Fichier Absent");
  std::vector<uint8_t> bytes(size_t(fileLength(f)));
  // Dropping bytes that were not read makes a short read look like a stream that ends early, not
  // like zeros to unpack.
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
  std::fclose(f);
  uint32_t length = 0;
  switch (unpackBytes(bytes.data(), bytes.size(), dest, capacity, length)) {
    case UnpackResult::Done:
      return length;
    case UnpackResult::NotPacked:
      core::fatalError("Erreur DecompFile", "Fichier a decompresser Absent");
    case UnpackResult::TooLarge:
      core::fatalError("Erreur DecompFile", "Fichier trop grand : " + path);
    case UnpackResult::Damaged:
      break;
  }
  core::fatalError("Erreur DecompFile", "Fichier endommage : " + path);
}

uint32_t loadDataFile(const std::string& path, uint8_t* dest, size_t capacity) {
  std::string found;
  FILE* f = openDataFirst(path, found);
  return f ? loadOpened(f, found, dest, capacity) : 0;
}

uint32_t loadLocalFile(const std::string& path, uint8_t* dest, size_t capacity) {
  FILE* f = platform::openFile(path, "rb");
  return f ? loadOpened(f, path, dest, capacity) : 0;
}

uint32_t loadTgaPicture(const std::string& name, uint16_t* dest, size_t capacity, bool flat) {
  return loadTga(name, dest, capacity, flat, true);
}

uint32_t loadLocalTgaPicture(const std::string& name, uint16_t* dest, size_t capacity, bool flat) {
  return loadTga(name, dest, capacity, flat, false);
}

uint32_t loadSprites(const std::string& name, uint8_t* dest, size_t capacity) {
  return loadLocalFile("SPRITE\\" + name + ".SPR", dest, capacity);
}

uint32_t loadDataSprites(const std::string& name, uint8_t* dest, size_t capacity, const char* extension) {
  return loadDataFile("SPRITE\\" + name + extension, dest, capacity);
}

uint32_t loadSkippingPreamble(const std::string& path, uint8_t* dest, size_t capacity) {
  constexpr long kPreamble = 512;
  std::string found;
  FILE* f = openDataFirst(path, found);
  if (!f) return 0;
  long length = fileLength(f);
  if (length <= kPreamble) {
    std::fclose(f);
    return 0;
  }
  // Only what follows the preamble has to fit: a 1512-byte file needs a capacity of 1000.
  if (size_t(length - kPreamble) > capacity) {
    std::fclose(f);
    tooLarge(found);
  }
  std::fseek(f, kPreamble, SEEK_SET);
  size_t read = std::fread(dest, 1, size_t(length - kPreamble), f);
  std::fclose(f);
  return uint32_t(read);
}

}  // namespace graphics
