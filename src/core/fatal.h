// The program-wide fatal error for bad game data.
#pragma once
#include <string>

namespace core {

// Releases the devices (without freeing the sound-effect slots), shows the caption and text in a
// single-OK box, and ends the process with exit code 0.
[[noreturn]] void fatalError(const std::string& caption, const std::string& text);

}  // namespace core
