// The code page of the game's texts and fonts, Windows-1252, beside the UTF-8 that authors write.
#pragma once
#include <cstdint>
#include <string>

namespace graphics {

// The Unicode code point of a Windows-1252 byte (0 for the five bytes the code page leaves out).
uint32_t unicodeOfByte(uint8_t byte);
// The code points of a UTF-8 text (a cut-off sequence gives what it has).
std::u32string utf8CodePoints(const std::string& utf8);
// A UTF-8 text as Windows-1252 bytes; characters the code page cannot hold become '?'.
std::string windows1252FromUtf8(const std::string& utf8);

}  // namespace graphics
