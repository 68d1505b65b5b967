// The video's sound buffer, its segment counters and the pacing of frames on them.
#include "video/video_sound.h"

#include <algorithm>
#include <cstring>

#include "audio/sound_control.h"
#include "platform/clock.h"
#include "platform/diagnostics.h"
#include "platform/sound_device.h"
#include "platform/window_messages.h"
#include "video/hnm_stream.h"
#include "video/player_state.h"

namespace video {

namespace {

using std::memory_order_acquire;
using std::memory_order_relaxed;
using std::memory_order_release;

// Feeds the video's sound into a circular buffer of 64 segments and paces the pictures on its play
// position. setUpSound sizes the buffer from the first block and fills half of it, then startSound
// starts playback and the timer. For each frame writeFrameSound moves on one segment, and
// paceFrame waits when the written count runs more than 32 segments ahead of the played one. The
// played count comes from positionTick, which shares it through the atomics in positionTicks.
constexpr uint32_t prefillSegments = 32;
constexpr uint32_t soundStartWaitMs = 2000;

// Unsigned wrap-around keeps this right across the buffer's end, as 64 divides 2^32: from 62 to 1
// gives 3. A full lap gives 0.
uint32_t segmentsBetween(uint32_t from, uint32_t to) {
  return (to - from) % soundSegments;
}

void decodeFailed(int code) {
  platform::errorBox("Error", audio::apcErrorText(code));
}

// Fills size bytes of the sound buffer at offset through frameSound.
void fillSegments(uint32_t offset, uint32_t size) {
  VideoSound& s = player.sound;
  uint8_t* address = nullptr;
  uint32_t locked = 0;
  if (platform::soundDevice->lockBuffer(s.soundBuffer, offset, size, &address, &locked) != 0 || !address)
    return;
  frameSound(address, locked);
  platform::soundDevice->unlockBuffer(s.soundBuffer);
}

// Pumps messages until 10 x (nowMs - t0) >= tenths.
void pumpUntil(uint32_t t0, uint32_t tenths) {
  for (;;) {
    platform::pumpOneMessage();
    // The difference stays right when the millisecond clock wraps. With 666 tenths the wait ends
    // at 67 ms, the first whole millisecond that reaches it.
    if (uint64_t(platform::nowMs() - t0) * 10 >= tenths) return;
    platform::waitMs(1);
  }
}

}  // namespace

void frameSound(uint8_t* destination, uint32_t size) {
  VideoSound& s = player.sound;
  const FrameChunks& c = frameChunks;
  uint32_t channels = uint32_t(s.channels), frames = 0;
  if (c.soundKind == SoundAA) {
    // A block that does not open leaves a stream with nothing to decode: silence until the next.
    s.soundStream = audio::ApcStream{};
    int code = audio::apcOpen(c.soundData, c.soundLength, &s.soundStream);
    if (code == audio::ApcOk)
      frames = (2 * c.soundLength - 64) / channels;
    else
      decodeFailed(code);
  } else if (c.soundKind == SoundBB) {
    audio::apcContinue(s.soundStream, c.soundData, c.soundLength);
    frames = 2 * c.soundLength / channels;
  }
  // A block may hold more than the place given (a later "AA", a long "BB"): only what fits.
  frames = std::min(frames, size / (2 * channels));
  int16_t* out = reinterpret_cast<int16_t*>(destination);
  if (frames > 0) {
    int code = audio::apcDecode(&out, &s.soundStream, frames, nullptr);
    if (code != audio::ApcOk) decodeFailed(code);
  }
  // apcDecode has moved out past the samples it wrote, so the rest of the place is silenced, or
  // all of it when nothing was decoded.
  uint8_t* end = reinterpret_cast<uint8_t*>(out);
  std::memset(end, 0, size_t(destination + size - end));
}

void setUpSound() {
  VideoSound& s = player.sound;
  s = VideoSound{};
  positionTicks.soundBuffer.store(0, memory_order_release);
  positionTicks.segmentsPlayed.store(0, memory_order_relaxed);
  positionTicks.lastPlaySegment.store(0, memory_order_relaxed);
  const FrameChunks& c = frameChunks;
  // Sizes come from the first "AA" block; one too short for a segment, or a rate of 0, gives none.
  if (c.soundKind != SoundAA || c.soundLength < 64 || soundParameters.rate <= 0) return;
  s.channels = soundParameters.channels;
  s.rate = soundParameters.rate;
  // Each byte after the 32-byte header decodes to two 16-bit samples, so to 4 bytes, and the block
  // covers 32 segments. A length of 47072 gives 4 * (47040 / 32) = 5880 bytes; at 22050 Hz stereo,
  // frameTime is then 58800000 / 88200 = 666 tenths.
  s.segmentBytes = 4 * ((c.soundLength - 32) >> 5);
  s.frameTime = uint32_t(uint64_t(s.segmentBytes) * 10000 / (uint64_t(s.rate) * s.channels * 2));
  // The segment size and frame time stay set without a device, so paceFrame can still keep the
  // track's speed in silence.
  if (!audio::soundAvailable || !platform::soundDevice) return;
  int handle = 0;
  if (platform::soundDevice->createBuffer(0, s.rate, soundSegments * s.segmentBytes, 16, s.channels, &handle,
                                          0) != 0)
    return;
  s.soundBuffer = handle;
  fillSegments(0, prefillSegments * s.segmentBytes);
  s.writeSegment = s.segmentsWritten = s.lastWriteSegment = 1;
}

void startSound() {
  VideoSound& s = player.sound;
  if (!s.soundBuffer) return;
  positionTicks.segmentBytes.store(s.segmentBytes, memory_order_relaxed);
  // The handle is stored last, with release, so a tick that sees it also sees the matching segment
  // size.
  positionTicks.soundBuffer.store(s.soundBuffer, memory_order_release);
  s.timer = platform::startTimer(10, positionTick, nullptr);
  if (!s.timer) platform::errorBox("Timer Error", "timeSetEvent Error");
  platform::soundDevice->play(s.soundBuffer, true);
  // lastWriteSegment is still 1 here. The first writeFrameSound fills segment 32, moves on to 33
  // and adds 33 - 1 = 32 to the 1 already counted: 33 segments written, the prefill and its own.
  s.writeSegment = prefillSegments;
  uint32_t start = platform::nowMs();
  for (;;) {
    platform::pumpOneMessage();
    uint32_t play = 0;
    platform::soundDevice->getPosition(s.soundBuffer, &play, nullptr);
    // The time limit keeps a device whose position never moves from holding up the video.
    if (play != 0 || platform::nowMs() - start >= soundStartWaitMs) break;
    platform::waitMs(1);
  }
}

void writeFrameSound() {
  VideoSound& s = player.sound;
  if (s.soundBuffer && frameChunks.soundKind != NoSound)
    fillSegments(s.writeSegment * s.segmentBytes, s.segmentBytes);
  // Moves on for frames without sound too, so the count stays at one segment per frame.
  s.writeSegment = (s.writeSegment + 1) % soundSegments;
  s.segmentsWritten += segmentsBetween(s.lastWriteSegment, s.writeSegment);
  s.lastWriteSegment = s.writeSegment;
}

void paceFrame(uint32_t t0) {
  VideoSound& s = player.sound;
  if (!s.soundBuffer) {
    pumpUntil(t0, s.segmentBytes ? s.frameTime : silentFrameMs * 10);
    return;
  }
  if (frameChunks.soundKind == NoSound) {
    uint32_t spent = platform::nowMs() - t0;
    if (spent < silentFrameMs) platform::waitMs(silentFrameMs - spent);
  }
  // Signed, because playback can overtake the writing; a negative lead means the pictures are late
  // and no wait follows. With 33 written and none played the frame waits; with one played it does
  // not.
  int32_t ahead = int32_t(s.segmentsWritten - positionTicks.segmentsPlayed.load(memory_order_acquire));
  if (ahead > int32_t(prefillSegments)) pumpUntil(t0, s.frameTime);
}

void stopSound() {
  VideoSound& s = player.sound;
  if (s.soundBuffer) platform::soundDevice->stop(s.soundBuffer);
  if (s.timer) platform::stopTimer(s.timer);
  s.timer = 0;
  // Ticks that load the handle from here on see 0 and return before asking the device, so this
  // comes ahead of the release.
  positionTicks.soundBuffer.store(0, memory_order_release);
  if (s.soundBuffer) platform::soundDevice->releaseBuffer(s.soundBuffer);
  s.soundBuffer = 0;
}

void positionTick(void*) {
  int handle = positionTicks.soundBuffer.load(memory_order_acquire);
  uint32_t segment = positionTicks.segmentBytes.load(memory_order_relaxed);
  if (!handle || !segment || !platform::soundDevice) return;
  uint32_t play = 0;
  platform::soundDevice->getPosition(handle, &play, nullptr);
  // The position is rounded down to 1024 bytes before the division, so a segment may count
  // slightly late: with 5880-byte segments, position 12000 becomes 11264 and still gives segment
  // 1.
  uint32_t playing = (play & ~1023u) / segment;
  uint32_t last = positionTicks.lastPlaySegment.load(memory_order_relaxed);
  if (playing == last) return;
  positionTicks.segmentsPlayed.fetch_add(segmentsBetween(last, playing), memory_order_release);
  positionTicks.lastPlaySegment.store(playing, memory_order_relaxed);
}

}  // namespace video
