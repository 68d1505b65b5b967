// The current place's location script: its buffer, sections, camera lines, sprite sets and the
// arrival at a place.
#pragma once
#include <cstddef>
#include <cstdint>

namespace script {

constexpr size_t kScriptBufferSize = 13000;
constexpr int kSpriteSetCapacity = 35;

struct SpriteSet {
  uint32_t first;    // sprite number in the place's sprite bank
  uint32_t count;    // frames
  uint32_t third;    // read, unused
  uint32_t current;  // frame shown next
};

extern char scriptBuffer[kScriptBufferSize];
extern const char* initSectionStart;
extern const char* mainSectionStart;
extern SpriteSet spriteSets[kSpriteSetCapacity];
extern int32_t spriteSetCount;
extern uint8_t* placeSpriteBank;
extern uint32_t placeSpriteBankSize;

// Empties the buffer and puts the file text in it (the empty script when size is 0); a text of
// 13000 bytes or more is refused.
void setScriptText(const char* bytes, size_t size);
// The marker scan with the camera lines; stops the game when a marker is missing.
void scanScriptMarkers();
// Fills the sprite-set table from the "editspr" lines.
void registerSpriteSets();
// Clears the interaction state, resets the timer and runs the initialisation section once.
void arriveInPlace();
// The whole load of a place's script by name: files, checks, sprites, arrival, first view.
void loadLocationScript(const char* name);

void resetLocationScript();

}  // namespace script
