// The HNM container: the 64-byte file header and its checks, frames and their tagged chunks.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

namespace video {

constexpr int hnmHeaderSize = 64;
constexpr int panoramaPictureOffset = 76;  // file header + frame header + chunk header

struct HnmHeader {
  char magic[4] = {};
  uint8_t audioFormat = 0;
  uint8_t pixelFormat = 0;
  int16_t width = 0;
  int16_t height = 0;
  uint32_t fileSize = 0;
  uint32_t frameCount = 0;
  uint32_t maxFrameSize = 0;
};

// The sound parameters of playback, set from audioFormat when an "AA" chunk is scanned.
struct SoundParameters {
  int channels = 2;
  int rate = 22050;
  int bitsPerSample = 16;
};

enum SoundKind { NoSound = 0, SoundAA = 1, SoundBB = 2 };

struct FrameChunks {
  const uint8_t* soundData = nullptr;
  uint32_t soundLength = 0;
  int soundKind = NoSound;
  const uint8_t* pictureData = nullptr;
  uint32_t pictureLength = 0;
};

extern HnmHeader hnmHeader;  // the header recorded by checkHnmHeader
extern int streamVersion;    // 6 once a header with "HNM6" was checked
extern SoundParameters soundParameters;
extern FrameChunks frameChunks;

// The header's fields, without checks.
HnmHeader readHnmHeader(const uint8_t* header);
// Checks the 64 bytes of a header and records it; each failed check shows its error box.
// True when every check passed.
bool checkHnmHeader(const uint8_t* header);
// The frame size that a frame header gives (its low 24 bits).
inline uint32_t frameSize(uint32_t frameHeader) { return frameHeader & 0xFFFFFF; }
// Calls onChunk(tag, data, length) for each chunk of the frame at frame (frame header first);
// available is the number of bytes readable at frame. False when a chunk is shorter than its
// header or runs past the frame, or the frame is cut short (the chunks before it were given).
bool forEachChunk(const uint8_t* frame, size_t available,
                  const std::function<void(const char tag[2], const uint8_t* data, uint32_t length)>& onChunk);
// Scans the chunks of the frame into frameChunks (as forEachChunk; the chunks found before a
// broken one stay).
bool scanFrameChunks(const uint8_t* frame, size_t available);

}  // namespace video
