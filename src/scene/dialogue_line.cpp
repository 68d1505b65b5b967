// Starting a line: the character's picture and its eye and mouth banks through the 3-entry cache,
// the lip-sync file, and the voice on channel 1.
#include <cstring>
#include <string>

#include "audio/sound_control.h"
#include "core/arena.h"
#include "core/globals.h"
#include "graphics/loaders.h"
#include "graphics/sprite_file.h"
#include "panorama/game_links.h"
#include "panorama/stopwatch.h"
#include "panorama/view.h"
#include "platform/diagnostics.h"
#include "scene/dialogue_state.h"
#include "scene/scene_state.h"
#include "script/dialogue.h"
#include "script/text_scan.h"

namespace scene {

namespace {

constexpr int kVoiceSlot = 0;
constexpr int kVoiceChannel = 1;
constexpr uint32_t kVoiceBytesPerMs = 44;  // 22,050 Hz, 16-bit

void copyName(char* dest, size_t capacity, const char* name) {
  script::copyCut(dest, capacity, name, std::strlen(name));
}

std::string levelName(const char* animation) {
  return "level" + std::to_string(panorama::levelNumber()) + "\\" + animation;
}

// A sprite bank of the level folder at arenaTop (null when missing), in the display's format.
const uint8_t* loadBank(const std::string& name, const char* extension, uint32_t& size) {
  uint8_t* bank = core::arenaTop;
  size = graphics::loadDataSprites(name, bank, core::arenaFree(), extension);
  if (size == 0) return nullptr;
  if (core::pixelDepth == 15) graphics::rleSpriteFileTo555(bank, size);
  core::arenaAdvance(size, "dialogue");
  return bank;
}

// The first free entry filled with the animation, or null when all three are taken.
AnimationEntry* fillCacheEntry(const char* animation) {
  for (AnimationEntry& e : dialogueScreen.cache) {
    if (e.picture) continue;
    copyName(e.name, sizeof e.name, animation);
    std::string name = levelName(animation);
    if (graphics::loadTgaPicture(name, core::fromScreen, core::kScreenBytes, true) == 0)
      panorama::renderView(core::fromScreen);
    e.picture = reinterpret_cast<uint16_t*>(core::arenaAllocate(core::kScreenBytes, "dialogue"));
    std::memcpy(e.picture, core::fromScreen, core::kScreenBytes);
    e.eyes = loadBank(name, ".SPA", e.eyesSize);
    e.mouth = loadBank(name, ".SPB", e.mouthSize);
    return &e;
  }
  return nullptr;
}

void useAnimation(const char* animation) {
  AnimationEntry* entry = nullptr;
  for (AnimationEntry& e : dialogueScreen.cache)
    if (e.picture && std::strcmp(e.name, animation) == 0) {
      entry = &e;
      break;
    }
  if (!entry && !panorama::dialogueKeepsPlaceView()) entry = fillCacheEntry(animation);
  if (!entry) return;  // all taken, or the place view is kept: the picture and banks stay
  dialoguePicture = entry->picture;
  dialogueScreen.eyes = entry->eyes;
  dialogueScreen.eyesSize = entry->eyesSize;
  dialogueScreen.mouth = entry->mouth;
  dialogueScreen.mouthSize = entry->mouthSize;
}

// The line's .syc file at arenaTop (not kept above it: the next line loads its own there).
void loadLipSync(const std::string& label) {
  std::string drive = core::dataDrive;
  uint32_t size = 0;
  for (const std::string& path : {drive + "syc\\FR\\" + label + ".syc",
                                  drive + "sound\\FR\\" + label + ".syc", drive + "sound\\FR\\null.syc"}) {
    size = graphics::loadLocalFile(path, core::arenaTop, core::arenaFree());
    if (size) break;
  }
  dialogueScreen.sync = LipSync{core::arenaTop, size};
}

}  // namespace

void startDialogueLine(uint16_t* surface) {
  DialogueScreen& d = dialogueScreen;
  copyName(d.subtitle, sizeof d.subtitle, script::dialogueLine);
  useAnimation(script::dialogueAnimation);

  std::string label = script::dialogueSpeaker;
  loadLipSync(label);
  uint32_t bytes =
      audio::loadSound(kVoiceSlot, std::string(core::dataDrive) + "sound\\FR\\" + label + ".apc");
  d.speechLength = bytes / kVoiceBytesPerMs;
  if (bytes == 0) d.mouthFrame = kRestMouth;
  d.syncCheckTime = 0;
  d.speechClock = 1;
  d.repliesTraced = false;
  platform::trace("dialogue line " + label + " anim " + script::dialogueAnimation + " voice " +
                  std::to_string(d.speechLength));
  if (bytes) audio::playSlot(kVoiceSlot, kVoiceChannel);

  panorama::stopwatchStart(2);
  dialogueState = 1;
  d.skipArmed = true;
  if (panorama::dialogueKeepsPlaceView() || !surface) return;
  if (d.mouth && dialoguePicture)
    std::memcpy(surface, dialoguePicture, core::kScreenBytes);
  else
    panorama::renderView(surface);
}

}  // namespace scene
