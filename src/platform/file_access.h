// The file-access object for the sequential reading of video and audio files: open for reading,
// read in chunks of at most 512 bytes, seek from the start, close. Result codes as the game knows
// them; every failure but a seek's shows its error box.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace platform {

using FileHandle = int;  // -1: none
constexpr uint32_t kReadChunk = 512;

// The read loop: chunks of at most kReadChunk bytes through readChunk (bytes read, 0 at the end,
// negative on failure) until count bytes are in. Gives the total, or -1 when a chunk failed.
long readInChunks(const std::function<long(uint8_t* dest, uint32_t size)>& readChunk, uint8_t* dest,
                  uint32_t count);

class FileAccess {
 public:
  int openRead(const std::string& windowsPath, FileHandle* outHandle);           // 0x400 on failure
  int read(FileHandle handle, void* dest, uint32_t count, uint32_t* outRead);     // 0x401 on failure
  int seekFromStart(FileHandle handle, uint32_t offset, uint32_t* outPosition);   // 0x405, silent
  int close(FileHandle handle);                                                  // 0x403 on failure

 private:
  std::string lastName_;
};

// The object created at start-up; null when absent.
extern FileAccess* fileAccess;

}  // namespace platform
