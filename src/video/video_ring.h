// The ring buffer between the video file and the player: the reader's steps, which keep it filled
// a little ahead, and the player's side, which takes one whole frame at a time from it.
#pragma once
#include <cstdint>

#include "platform/file_access.h"

namespace video {

// Chooses the ring's size for a file of fileLength bytes (the first fill reads as much).
void chooseRingSize(uint64_t fileLength);
// Allocates the ring for a file whose header gives fileSize and maxFrameSize, starts the reader
// on the file (positioned after its header) and returns once its first fill is in, or once the
// file proved empty. False when the ring cannot be allocated.
bool startReader(platform::FileHandle file, uint32_t fileSize, uint32_t maxFrameSize);
// Ends the reader (after its step in progress) and frees the ring.
void stopReader();

enum class FrameFetch {
  Ready,   // the frame lies whole and contiguous at currentFrame()
  Zero,    // a zero frame header: the end of the stream
  Broken,  // a frame that cannot be in the ring (its error box was shown)
  Ended,   // the file ended before the frame
};
FrameFetch fetchFrame();
const uint8_t* currentFrame();
uint32_t currentFrameSize();

// Gives the current frame's bytes back to the reader, then tests for the end of the stream:
// End after frameCount frames shown or when the file has ended, Zero on a zero frame header.
enum class StreamEnd { No, End, Zero };
StreamEnd releaseFrame(uint32_t frameCount);

}  // namespace video
