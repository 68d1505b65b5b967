// The dialogue screen's step: the conversation's start, the line playing (lip sync, blinks,
// subtitle, Space), the replies, the next block and the end.
#include "scene/dialogue_screen.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "audio/sound_control.h"
#include "core/arena.h"
#include "core/fatal.h"
#include "core/globals.h"
#include "core/input.h"
#include "encyclopedia/wrapped_text.h"
#include "graphics/draw.h"
#include "graphics/fades.h"
#include "graphics/random.h"
#include "panorama/game_links.h"
#include "panorama/stopwatch.h"
#include "panorama/view.h"
#include "platform/diagnostics.h"
#include "platform/virtual_keys.h"
#include "saves/options.h"
#include "scene/dialogue_state.h"
#include "scene/scene_state.h"
#include "script/dialogue.h"
#include "script/text_scan.h"

namespace scene {

DialogueScreen dialogueScreen;

namespace {

constexpr int kTextFont = 9;
constexpr int kTextWidth = 630;
constexpr int kTextColumn = 4;
constexpr int kPanelRed = 30, kPanelGreen = 25, kPanelBlue = 18;
constexpr int32_t kFirstDrawnFrame = 3;
constexpr uint32_t kSyncCheckHundredths = 7;
constexpr uint32_t kSkipAfterMs = 100;
constexpr int kBlinkSteps = 9;
constexpr int32_t kBlinkFrames[kBlinkSteps] = {0, 1, 2, 3, 3, 3, 2, 1, 0};
// Blocks without a line that one step may run through before it takes them for a loop.
constexpr int kMaxBlocksPerStep = 1000;

// What one step works on: the locked back surface (null while it cannot be had) and, once the
// conversation has ended with its own picture, that picture for the screens.
struct Step {
  uint16_t* surface;
  const uint16_t* endPicture = nullptr;
};

bool keepsPlaceView() {
  return panorama::dialogueKeepsPlaceView();
}
bool drawing(const Step& s) {
  return s.surface && dialogueScreen.frameCount >= kFirstDrawnFrame;
}

void copyLabel(const char* label) {
  script::copyCut(script::conversationName, sizeof script::conversationName, label, std::strlen(label));
}

void showPicture(const Step& s) {
  if (s.surface && dialoguePicture) std::memcpy(s.surface, dialoguePicture, core::kScreenBytes);
}

void updateSpeechClock() {
  DialogueScreen& d = dialogueScreen;
  if (d.speechClock <= d.speechLength) d.speechClock = std::max(1u, panorama::stopwatchElapsed(2) * 10);
}

// Rows top to bottom across the screen darkened with the panel colour: from the current picture
// when the dialogue shows its own, in place otherwise.
void darkenRows(const Step& s, int top, int bottom) {
  top = std::max(top, 0);
  bottom = std::min(bottom, core::kScreenHeight - 1);
  if (top > bottom) return;
  const uint16_t* source = !keepsPlaceView() && dialoguePicture ? dialoguePicture : s.surface;
  size_t at = size_t(top) * core::kScreenWidth;
  graphics::tintRect(source + at, s.surface + at, bottom - top + 1, core::kScreenWidth, kPanelRed,
                     kPanelGreen, kPanelBlue);
}

void drawBankFrame(const uint8_t* bank, uint32_t size, int32_t frame) {
  graphics::setSpritePosition(0, 0, frame);
  graphics::drawRleSprite(bank, size);
}

void runBlinks(const Step& s) {
  DialogueScreen& d = dialogueScreen;
  updateSpeechClock();
  if (d.blinkEnd != 0 && d.speechClock < d.blinkEnd) {
    uint32_t step = d.blinkLength / kBlinkSteps;
    uint32_t index = step ? std::min((d.blinkEnd - d.speechClock) / step, uint32_t(kBlinkSteps - 1)) : 0;
    if (s.surface) drawBankFrame(d.eyes, d.eyesSize, kBlinkFrames[index]);
  } else if (d.speechClock >= d.nextBlink) {
    d.blinkLength = 180 + uint32_t(graphics::randomNumber(255));
    d.blinkEnd = d.speechClock + d.blinkLength;
    d.nextBlink = d.blinkEnd + 1200 + uint32_t(graphics::randomNumber(512));
  }
}

// The subtitle wrapped at 630 pixels: at the top for the player character's own lines (conversation
// names with "ra" as their second and third letters), at the bottom otherwise.
void drawSubtitle(const Step& s) {
  const char* text = dialogueScreen.subtitle;
  int h = encyclopedia::measureWrappedText(kTextWidth, text, kTextFont);
  const char* name = script::conversationName;
  if (name[0] && name[1] == 'r' && name[2] == 'a') {
    darkenRows(s, 0, h + 3);
    encyclopedia::drawWrappedText(2, kTextColumn, kTextWidth, text, kTextFont);
  } else {
    darkenRows(s, core::kScreenHeight - 4 - h, core::kScreenHeight - 1);
    encyclopedia::drawWrappedText(core::kScreenHeight - h, kTextColumn, kTextWidth, text, kTextFont);
  }
}

// Space skips the rest of a line once it has played 100 ms; held on, it skips no further line.
void checkSpace() {
  DialogueScreen& d = dialogueScreen;
  if (!core::isKeyDown(platform::VkSpace)) {
    d.spaceLatch = false;
    return;
  }
  if (d.speechClock >= d.speechLength || d.speechClock <= kSkipAfterMs || d.spaceLatch || !d.skipArmed)
    return;
  d.skipArmed = false;
  d.spaceLatch = true;
  audio::stopChannel(1);
  d.speechClock = d.speechLength + 1;
  d.speechLength = 1;
  d.sync.position = d.sync.size = 0;
  platform::trace("dialogue skip");
  core::waitKeysReleased();
}

// One step of the line being spoken; true once it has ended.
bool playLine(const Step& s) {
  DialogueScreen& d = dialogueScreen;
  updateSpeechClock();
  if (!keepsPlaceView()) {
    uint32_t now = panorama::stopwatchElapsed(2);
    if (now >= d.syncCheckTime + kSyncCheckHundredths) {
      d.syncCheckTime = now;
      checkLipSync(d.sync, d.speechClock, d.mouthFrame);
    }
    if (d.frameCount >= kFirstDrawnFrame) {
      if (s.surface && d.mouth && d.mouthFrame != kNoMouth) drawBankFrame(d.mouth, d.mouthSize, d.mouthFrame);
      if (d.eyes) runBlinks(s);
    }
  }
  if (d.subtitle[0] && drawing(s) && saves::subtitlesOption == 0) drawSubtitle(s);
  checkSpace();
  return d.speechClock > d.speechLength;
}

// The reply band at the bottom, the reply under the pointer in white; true when one was clicked
// (the conversation then goes on at its label).
bool runReplies(const Step& s) {
  DialogueScreen& d = dialogueScreen;
  int count = script::choiceCount;
  int heights[script::kMaxChoices];
  int total = 0;
  for (int i = 0; i < count; ++i) {
    heights[i] = encyclopedia::measureWrappedText(kTextWidth, script::choiceTexts[i], kTextFont);
    total += heights[i] + 2;
  }
  if (!d.repliesTraced) platform::trace("dialogue replies " + std::to_string(count));
  d.repliesTraced = true;
  bool draw = drawing(s);
  if (draw) darkenRows(s, core::kScreenHeight - 2 - total, core::kScreenHeight - 1);
  int chosen = -1;
  for (int i = 0, y = core::kScreenHeight + 1 - total; i < count && chosen < 0; y += heights[i] + 2, ++i) {
    bool hovered = core::pointerY >= y && core::pointerY <= y + heights[i] - 2;
    if (hovered && (core::clickedButtons & 1)) {
      chosen = i;
    } else if (draw) {
      core::textColour = hovered ? core::colourWhite : core::colourAmber;
      encyclopedia::drawWrappedText(y, kTextColumn, kTextWidth, script::choiceTexts[i], kTextFont);
    }
  }
  core::textColour = core::colourWhite;
  if (chosen < 0) return false;
  core::consumeLeftClick();
  copyLabel(script::choiceLabels[chosen]);
  platform::trace("dialogue choose " + std::to_string(chosen) + " " + script::conversationName);
  d.speechClock = 0;
  dialogueState = 2;
  if (d.mouth) showPicture(s);
  return true;
}

// The arena given back, the view back; the last picture (or the view when there was none) stays on
// the screens.
void endConversation(Step& s) {
  if (dialogueScreen.savedArenaTop) core::arenaTop = dialogueScreen.savedArenaTop;
  dialogueState = 0;
  platform::trace("dialogue end");
  if (keepsPlaceView()) return;
  if (!dialoguePicture) panorama::renderView(core::fromScreen);
  s.endPicture = dialoguePicture ? dialoguePicture : core::fromScreen;
  if (s.surface) std::memcpy(s.surface, s.endPicture, core::kScreenBytes);
}

// Runs blocks from the conversation name until one has a line to speak, a show line or an end.
void nextBlock(Step& s) {
  DialogueScreen& d = dialogueScreen;
  d.subtitle[0] = 0;
  for (int blocks = 1;; ++blocks) {
    d.blinkEnd = 0;
    d.nextBlink = uint32_t(graphics::randomNumber(31));
    if (script::dialogueStep(script::conversationName) == 1) return endConversation(s);
    if (script::dialogueShowText[0]) {
      // One frame's pause, then the conversation ends.
      dialogueState = 20;
      platform::trace(std::string("dialogue show ") + script::dialogueShowText);
      return;
    }
    if (script::dialogueLine[0]) return startDialogueLine(s.surface);
    copyLabel(script::choiceLabels[0]);
    if (blocks == kMaxBlocksPerStep)
      core::fatalError("DIALOGUE : Boucle sans ligne", script::conversationName);
  }
}

void runStep(Step& s) {
  DialogueScreen& d = dialogueScreen;
  ++d.frameCount;
  if (dialogueState == 20) return endConversation(s);
  if (dialogueState == 1) {
    core::setPointer(240, 320);
    d.savedArenaTop = core::arenaTop;
    d.speechClock = 0;
    d.mouthFrame = kRestMouth;
    d.blinkEnd = d.nextBlink = 0;
    platform::trace(std::string("dialogue start ") + script::conversationName);
  }
  if (d.speechClock != 0) {
    if (!playLine(s)) return;
    if (script::choiceCount > 1) {
      if (!runReplies(s)) return;
    } else {
      copyLabel(script::choiceLabels[0]);
      d.speechClock = 0;
      d.mouthFrame = kRestMouth;
      if (!keepsPlaceView() && d.mouth) showPicture(s);
    }
  }
  nextBlock(s);
}

}  // namespace

void dialogueScreenStep() {
  uint16_t* callerScreen = core::workScreen;
  Step s{panorama::lockBackSurface()};
  if (s.surface) core::workScreen = s.surface;
  runStep(s);
  core::workScreen = callerScreen;
  panorama::unlockBackSurface();
  if (dialogueState == 1) dialogueState = 2;
  if (!s.endPicture) return;
  for (uint16_t* screen : {core::fromScreen, core::toScreen, core::workScreen})
    if (screen != s.endPicture) std::memcpy(screen, s.endPicture, core::kScreenBytes);
  core::setPointer(240, 320);
}

void clearConversationState() {
  dialogueScreen = DialogueScreen{};
  dialogueScreen.mouthFrame = kRestMouth;
  dialoguePicture = nullptr;
}

}  // namespace scene
