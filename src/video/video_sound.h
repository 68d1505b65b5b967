// The video's sound track: a looping buffer of 64 segments that each frame's sound block fills one
// segment ahead of the play cursor, the 10 ms timer that counts the segments played, and the
// pacing of the frame loop on it.
#pragma once
#include <cstdint>

namespace video {

// From the first frame's chunks: the segment size, frameTime, the buffer with its first 32
// segments filled. Without a usable track, or without a sound device, the video plays silent.
void setUpSound();
// The timer, the buffer playing, and the wait (at most 2 s) for its cursor to move.
void startSound();
// Writes the current frame's sound block into the next segment (a frame without one leaves the
// segment as it was) and counts the segment.
void writeFrameSound();
// Waits as the frame that began at t0 (nowMs) needs: a frame without sound lasts 66 ms, and
// frames wait their frameTime while more than 32 segments lie ahead of the cursor. A silent video
// waits its frameTime (66 ms without a track) for every frame.
void paceFrame(uint32_t t0);
// Stops the buffer and the timer and releases the buffer.
void stopSound();

// Decodes the current frame's sound block into size bytes at destination, silence after what
// it holds; "AA" opens the stream, "BB" continues it, no block gives silence.
void frameSound(uint8_t* destination, uint32_t size);
// The timer callback: follows the play cursor and counts the segments it passed.
void positionTick(void*);

}  // namespace video
