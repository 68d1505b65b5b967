// The video player's state: one instance, in use while a video plays (its ring, pictures and
// sound buffer are allocated for one video and freed when it ends).
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "audio/apc_decoder.h"
#include "platform/file_access.h"
#include "platform/worker.h"

namespace video {

constexpr uint32_t ringLarge = 524288, ringSmall = 131072;
constexpr uint32_t lowWater = 16384;  // the reader refills before the read position only past this
constexpr uint32_t readPiece = 1024;  // the largest single read
constexpr uint32_t soundSegments = 64;
constexpr uint32_t silentFrameMs = 66;  // a frame without sound lasts at least this

// The ring the reader fills from the file a little ahead of the player. Positions are offsets in
// `ring`; each has one writer at a time and is stored (release) only after the bytes it covers.
struct VideoRing {
  uint32_t ringSize = ringLarge, readChunk = ringLarge;
  uint32_t frameLimit = 0;  // the largest frame that fits: the header's, below ringSize
  uint32_t tailSize = 0;    // bytes after the ring proper, for copies of its first bytes
  std::unique_ptr<uint8_t[]> ring;
  std::atomic<uint32_t> writePos{0};   // the reader's
  std::atomic<uint32_t> readPos{0};    // the player's, once the reader's first fill has set it
  std::atomic<bool> filled{false};     // the first fill is in: the positions hold
  std::atomic<bool> fileEnded{false};  // a read came up short: no more bytes will come
  std::atomic<uint32_t> wanted{0};     // bytes the player is waiting for
  platform::FileHandle file = -1;
  uint32_t fileSize = 0;       // as the header gives it
  uint32_t fileBytesLeft = 0;  // of this pass over the file (the reader's)
  platform::Worker reader;
};

struct VideoSound {
  int soundBuffer = 0;  // the sound device's handle; 0: the video plays without sound
  int channels = 0, rate = 0;
  uint32_t segmentBytes = 0;
  uint32_t frameTime = 0;  // tenths of a millisecond per segment; 0 without a usable track
  uint32_t writeSegment = 0, segmentsWritten = 0, lastWriteSegment = 0;
  audio::ApcStream soundStream;  // new for each video and each "AA" block
  int timer = 0;
};

// What the 10 ms timer callback reads and writes; kept for the whole program, so that a callback
// still running while its timer stops finds it.
struct PositionTicks {
  std::atomic<int> soundBuffer{0};
  std::atomic<uint32_t> segmentBytes{0};
  std::atomic<uint32_t> segmentsPlayed{0};
  std::atomic<uint32_t> lastPlaySegment{0};
};

enum class VideoEnd { None, End, Zero, Mouse };

struct PlayerState {
  VideoRing ring;
  VideoSound sound;
  uint32_t currentFrameHeader = 0;
  uint32_t framesShown = 0;
  bool stopPlayback = false;
  VideoEnd endedBy = VideoEnd::None;
  std::vector<uint16_t> bitmapA, bitmapB;  // 640 x 480, top row first
  int pictureToggle = 0;
  int pictureFormat = 16;    // 15: RGB 555, 16: RGB 565
  uint32_t heldAtStart = 0;  // buttons held as the video began: ignored until released
};

extern PlayerState player;
extern PositionTicks positionTicks;

// Frees whatever a video left and clears the state (tests call it through resetVideo).
void resetVideoPlayer();

}  // namespace video
