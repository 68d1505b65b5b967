// The player's one instance.
#include "video/player_state.h"

#include "video/video_pictures.h"

namespace video {

// Holds the player's state for the whole program and returns it to its starting values before a
// video. The reader is stopped before the ring is freed, because its step writes into that memory.
PlayerState player;
PositionTicks positionTicks;

void resetVideoPlayer() {
  VideoRing& r = player.ring;
  r.reader.stop();
  r.ring.reset();
  // chooseRingSize may pick the smaller size afterwards, so it has to follow the reset.
  r.ringSize = r.readChunk = ringLarge;
  r.frameLimit = r.tailSize = 0;
  r.writePos = 0;
  r.readPos = 0;
  r.filled = false;
  r.fileEnded = false;
  r.wanted = 0;
  r.file = -1;
  r.fileSize = r.fileBytesLeft = 0;
  player.sound = VideoSound{};
  positionTicks.soundBuffer = 0;
  positionTicks.segmentBytes = 0;
  positionTicks.segmentsPlayed = 0;
  positionTicks.lastPlaySegment = 0;
  player.currentFrameHeader = 0;
  player.framesShown = 0;
  player.stopPlayback = false;
  player.endedBy = VideoEnd::None;
  freeBitmaps();
  player.pictureToggle = 0;
  player.pictureFormat = 16;
  player.heldAtStart = 0;
}

}  // namespace video
