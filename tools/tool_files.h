// The toolkit's input and output files: whole files unpacked as the engine's loaders unpack them,
// and PNG pictures and WAV sounds read and written through the kind checks of file_kind.h.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "audio/wav_file.h"
#include "graphics/png_file.h"

namespace tool {

// The file's bytes, unpacked when it carries the packed tag; false with a message naming it.
bool readUnpacked(const std::string& path, std::vector<uint8_t>& bytes, std::string& error);
// "frame.png" style lower-case extension of a path, with its dot ("" when none).
std::string extensionOf(const std::string& path);

// A PNG picture (any PNG, as 8-bit RGBA); false for a file of another kind, with what it is.
bool readPicture(const std::string& path, graphics::RgbaImage& image, std::string& error);
// Writes a PNG over nothing or another PNG.
bool writePicture(const std::string& path, const graphics::RgbaImage& image, std::string& error,
                  graphics::PngCompression compression = graphics::PngCompression::Fast);
// A 16-bit PCM WAV sound; false for a file of another kind.
bool readSound(const std::string& path, audio::WavSound& sound, std::string& error);
// Writes a WAV over nothing or another WAV.
bool writeSound(const std::string& path, const audio::WavSound& sound, std::string& error);

}  // namespace tool
