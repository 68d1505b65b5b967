// Reading a picture, sprite or font file for the toolkit, unpacked when it is a packed file.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tool {

// The file's bytes, unpacked when it carries the packed tag; false with a message naming it.
bool readUnpacked(const std::string& path, std::vector<uint8_t>& bytes, std::string& error);
// "frame.png" style lower-case extension of a path, with its dot ("" when none).
std::string extensionOf(const std::string& path);

}  // namespace tool
