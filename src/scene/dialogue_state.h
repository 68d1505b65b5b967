// The dialogue screen's state: per conversation (the frame count, the saved arena top, the
// animation cache, the current banks, the subtitle) and per line (speech, lip sync, blinks, Space).
#pragma once
#include <cstdint>

#include "scene/dialogue_sync.h"

namespace scene {

constexpr int kAnimationCacheEntries = 3;

struct AnimationEntry {
  char name[64];
  uint16_t* picture;  // 640 x 480 in the work arena, null while the entry is free
  const uint8_t* eyes;
  uint32_t eyesSize;
  const uint8_t* mouth;
  uint32_t mouthSize;
};

struct DialogueScreen {
  int32_t frameCount;  // steps of this conversation; nothing is drawn below 3
  uint8_t* savedArenaTop;
  AnimationEntry cache[kAnimationCacheEntries];
  // The current banks (the current picture is scene::dialoguePicture).
  const uint8_t* eyes;
  uint32_t eyesSize;
  const uint8_t* mouth;
  uint32_t mouthSize;
  char subtitle[1024];

  uint32_t speechLength;  // milliseconds, 0 without a voice
  uint32_t speechClock;   // 0 while no line plays
  LipSync sync;
  uint32_t syncCheckTime;  // stopwatch 2 at the last lip-sync check
  int32_t mouthFrame;
  uint32_t blinkEnd, blinkLength, nextBlink;
  bool skipArmed, spaceLatch;
  bool repliesTraced;  // the reply list of this line is in the trace
};

extern DialogueScreen dialogueScreen;

// Starts the line of the block just read: picture and banks (through the cache), lip sync, voice.
// surface is the locked back surface (null while it cannot be had).
void startDialogueLine(uint16_t* surface);

}  // namespace scene
