// The small files of the GAME folder (saved games, their list, the configuration): read whole
// through the path resolver, and written so that a crash or a full disk never destroys the old file.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace saves {

// Writes the bytes to a host path through a temporary file in the same folder, flushed and synced,
// renamed over the old file, the folder synced: the path then holds the old file or the new one,
// whole. Temporary files left by an earlier interrupted write of the same path are removed. On
// failure the old file is untouched, no temporary file is left and error says why.
bool writeFileAtomically(const std::string& hostPath, const std::vector<uint8_t>& bytes, std::string& error);

// GAME\name, the GAME folder created when it is missing.
bool writeGameFile(const std::string& name, const std::vector<uint8_t>& bytes, std::string& error);

// GAME\name whole, but never more than limit + 1 bytes (so that a longer file shows as one);
// false when it cannot be opened.
bool readGameFile(const std::string& name, size_t limit, std::vector<uint8_t>& bytes);

}  // namespace saves
