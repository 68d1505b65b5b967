// Reading one key of an INI file the way the system's profile functions do.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace launcher {

// Every value and every name built from them lives in a buffer of this many bytes, zero included.
constexpr size_t valueBufferSize = 256;

// The value of key in section of an INI text: section and key matched without regard to case,
// blanks around the key and the value dropped, one pair of enclosing quotes removed, cut to
// valueBufferSize - 1 characters; empty when the section or the key is missing.
std::string profileString(std::string_view text, std::string_view section, std::string_view key);

// The same for a file; empty when there is no file (nothing given) or it cannot be read.
std::string profileFileString(const std::optional<std::string>& hostPath, std::string_view section,
                              std::string_view key);

}  // namespace launcher
