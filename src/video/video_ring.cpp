// The reader's steps over the ring and the player's waits for whole frames.
#include "video/video_ring.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/clock.h"
#include "platform/diagnostics.h"
#include "platform/window_messages.h"
#include "video/hnm_stream.h"
#include "video/player_state.h"

namespace video {

namespace {

using std::memory_order_acquire;
using std::memory_order_relaxed;
using std::memory_order_release;

uint32_t le32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The frame bytes of one pass over the file, after its header.
uint32_t passBytes(uint32_t fileSize) {
  return fileSize > hnmHeaderSize ? fileSize - hnmHeaderSize : 0;
}

// Reads count bytes into the ring at `at`, in pieces of at most readPiece bytes; gives the bytes
// read and sets ended when the file gave fewer.
uint32_t readInto(uint32_t at, uint32_t count, bool& ended) {
  VideoRing& r = player.ring;
  uint32_t total = 0;
  ended = false;
  while (total < count && !ended) {
    uint32_t piece = std::min(readPiece, count - total);
    uint32_t got = 0;
    int rc = platform::fileAccess ? platform::fileAccess->read(r.file, r.ring.get() + at + total, piece, &got)
                                  : -1;
    total += got;
    ended = rc != 0 || got < piece;
  }
  return total;
}

// One step of the reader: the first fill, then the space up to the ring's end, then the space
// before the read position once at least lowWater bytes of it are free (or the player waits for
// them). At the end of a pass it starts again from the first frame.
void readerStep(void*) {
  VideoRing& r = player.ring;
  if (r.fileEnded.load(memory_order_relaxed)) return;
  if (r.fileBytesLeft == 0) {
    if (platform::fileAccess) platform::fileAccess->seekFromStart(r.file, hnmHeaderSize, nullptr);
    r.fileBytesLeft = passBytes(r.fileSize);
    if (r.fileBytesLeft == 0) {
      r.fileEnded.store(true, memory_order_release);
      return;
    }
  }
  bool ended = false;
  if (!r.filled.load(memory_order_relaxed)) {
    uint32_t got = readInto(0, std::min(r.readChunk, r.fileBytesLeft), ended);
    r.fileBytesLeft -= got;
    if (got > 0) {
      r.writePos.store(got == r.ringSize ? 0 : got, memory_order_relaxed);
      r.readPos.store(0, memory_order_relaxed);
      r.filled.store(true, memory_order_release);
    }
    if (ended) r.fileEnded.store(true, memory_order_release);
    return;
  }
  uint32_t write = r.writePos.load(memory_order_relaxed);
  uint32_t read = r.readPos.load(memory_order_acquire);
  uint32_t room;
  if (write > read) {
    room = r.ringSize - write;
  } else {
    room = read - write;  // 0 when the ring is full
    if (room == 0 || (room < lowWater && r.ringSize - room >= r.wanted.load(memory_order_relaxed))) return;
  }
  uint32_t got = readInto(write, std::min(room, r.fileBytesLeft), ended);
  r.fileBytesLeft -= got;
  write += got;
  r.writePos.store(write == r.ringSize ? 0 : write, memory_order_release);
  if (ended) r.fileEnded.store(true, memory_order_release);
}

// Bytes from the read position to the write position in ring order (the whole ring when they
// meet); 0 before the first fill.
uint32_t available() {
  VideoRing& r = player.ring;
  if (!r.filled.load(memory_order_acquire)) return 0;
  uint32_t write = r.writePos.load(memory_order_acquire), read = r.readPos.load(memory_order_relaxed);
  return write > read ? write - read : write + r.ringSize - read;
}

// Waits, waking the reader, until at least count bytes are available; false when the file ended
// before.
bool waitForBytes(uint32_t count) {
  VideoRing& r = player.ring;
  r.wanted.store(count, memory_order_relaxed);
  bool ok = true;
  for (;;) {
    bool ended = r.fileEnded.load(memory_order_acquire);
    if (available() >= count) break;
    if (ended) {
      ok = false;
      break;
    }
    r.reader.wake();
    if (available() >= count) break;
    platform::waitMs(1);
  }
  r.wanted.store(0, memory_order_relaxed);
  return ok;
}

// Copies the first bytes of the ring after its end, so that the size bytes at `at` lie in one piece.
void joinWrap(uint32_t at, uint32_t size) {
  VideoRing& r = player.ring;
  if (size > r.ringSize - at) std::memcpy(r.ring.get() + r.ringSize, r.ring.get(), at + size - r.ringSize);
}

}  // namespace

void chooseRingSize(uint64_t fileLength) {
  VideoRing& r = player.ring;
  r.ringSize = r.readChunk = fileLength < ringLarge ? ringSmall : ringLarge;
}

bool startReader(platform::FileHandle file, uint32_t fileSize, uint32_t maxFrameSize) {
  VideoRing& r = player.ring;
  r.file = file;
  r.fileSize = fileSize;
  r.fileBytesLeft = passBytes(fileSize);
  // Frames up to the header's largest fit, and the header copy of a frame near the end always does.
  r.frameLimit = std::min(maxFrameSize, r.ringSize - 1);
  r.tailSize = std::max(r.frameLimit, 4u) - 1;
  r.ring.reset(new (std::nothrow) uint8_t[r.ringSize + r.tailSize]());
  r.writePos = 0;
  r.readPos = 0;
  r.filled = false;
  r.fileEnded = false;
  player.framesShown = 0;
  if (!r.ring) return false;
  r.reader.start(readerStep, nullptr);
  r.reader.wake();
  while (!r.filled.load(memory_order_acquire) && !r.fileEnded.load(memory_order_acquire) &&
         !player.stopPlayback) {
    platform::pumpOneMessage();
    platform::waitMs(1);
  }
  return true;
}

void stopReader() {
  player.ring.reader.stop();
  player.ring.ring.reset();
}

FrameFetch fetchFrame() {
  VideoRing& r = player.ring;
  if (!waitForBytes(5)) return FrameFetch::Ended;
  uint32_t at = r.readPos.load(memory_order_relaxed);
  joinWrap(at, 4);
  player.currentFrameHeader = le32(r.ring.get() + at);
  if (player.currentFrameHeader == 0) return FrameFetch::Zero;
  uint32_t size = frameSize(player.currentFrameHeader);
  // A frame shorter than its header would never move the read position; one larger than the
  // header's largest would run past the copies after the ring's end.
  if (size < 4 || size > r.frameLimit) {
    platform::errorBox("Erreur Hnm", "Frame incorrecte");
    return FrameFetch::Broken;
  }
  if (!waitForBytes(size + 1)) return FrameFetch::Ended;
  joinWrap(at, size);
  return FrameFetch::Ready;
}

const uint8_t* currentFrame() {
  return player.ring.ring.get() + player.ring.readPos.load(memory_order_relaxed);
}

uint32_t currentFrameSize() {
  return frameSize(player.currentFrameHeader);
}

StreamEnd releaseFrame(uint32_t frameCount) {
  VideoRing& r = player.ring;
  uint32_t at = r.readPos.load(memory_order_relaxed) + currentFrameSize();
  if (at >= r.ringSize) at -= r.ringSize;
  r.readPos.store(at, memory_order_release);
  r.reader.wake();
  if (player.framesShown >= frameCount) return StreamEnd::End;
  // The next frame header is read only once its four bytes are in.
  if (!waitForBytes(4)) return StreamEnd::End;
  joinWrap(at, 4);
  return le32(r.ring.get() + at) == 0 ? StreamEnd::Zero : StreamEnd::No;
}

}  // namespace video
