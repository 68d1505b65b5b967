// The character-font maker of `font from-ttf`, for the demo generator as well.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tool {

// A ".crf" font of the characters 32 to 255 (Windows-1252) from a TrueType font at `pixels`
// pixels per em; false with a message naming the file when FreeType cannot read it.
bool makeCharacterFont(const std::string& ttf, int pixels, std::vector<uint8_t>& font, std::string& error);

}  // namespace tool
