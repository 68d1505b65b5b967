// The options screen: entries drawn from the messages, hit boxes from their label widths, the
// cycling values and the music switch; the configuration read on entry and written on leaving.
#include "saves/options_screen.h"

#include <string>

#include "audio/sound_control.h"
#include "core/arena.h"
#include "core/globals.h"
#include "core/input.h"
#include "encyclopedia/credits_help.h"
#include "graphics/fonts.h"
#include "panorama/view_options.h"
#include "platform/diagnostics.h"
#include "saves/menu_drawing.h"
#include "saves/options.h"
#include "scene/scene_state.h"

namespace saves {

// Steps through entering, running and leaving by optionsState. Entering loads the backdrop, reads
// the configuration, measures the labels and runs a first frame at once. Running tests the boxes
// and then draws them; choosing the way out sets state 2, so the leaving work happens on the next
// call. Labels are cached in the entries, so changing a value must also refresh its label.
// resetOptionsScreen has to fill the table before the first step.
int32_t optionsState = 0;

namespace {

constexpr int kButtonX = 224;

struct OptionEntry {
  int x, y, height, width;
  int firstMessage;
  uint32_t values;  // how many values the entry cycles through; 0 for none
  const char* label;
  bool hovered;
};

OptionEntry entries[5];

void resetEntries() {
  // Entry 0 has its label at x 248, y 306 and shows messages 40 to 44 for its five values. The
  // width of 160 holds only until enter measures the label.
  entries[0] = {248, 306, 16, 160, 40, 5, "", false};
  entries[1] = {248, 336, 16, 160, 45, 2, "", false};
  entries[2] = {248, 366, 16, 160, 50, 2, "", false};
  entries[3] = {248, 396, 16, 160, 52, 0, "", false};
  entries[4] = {248, 456, 16, 160, 53, 0, "", false};
}

// Entries 0 to 3 show a value; entry 4, the way out, has none.
constexpr int kValuedEntries = 4;

uint32_t valueOf(int e) {
  switch (e) {
    case 0:
      return uint32_t(panorama::viewSpeedOption);
    case 1:
      return subtitlesOption;
    case 2:
      return musicOption;
    case 3:
      return helpOption;
    default:
      return 0;
  }
}

// Entries 3 and 4 are ignored: their value count is 0, so run never sends them to cycle.
void setValue(int e, uint32_t value) {
  switch (e) {
    case 0:
      panorama::viewSpeedOption = int32_t(value);
      break;
    case 1:
      subtitlesOption = value;
      break;
    case 2:
      musicOption = value;
      break;
    default:
      break;
  }
}

// The labels of an entry's values are consecutive messages: music value 1 gives 50 + 1 = 51.
const char* entryLabel(int e) {
  return message(entries[e].firstMessage + int(valueOf(e)));
}

void switchMusic() {
  audio::musicEnabled = int32_t((musicOption - 1) & 1);
  if (!audio::musicEnabled) {
    audio::stopMusic();
    return;
  }
  // playMusic stops the music first, which overwrites the last name: play a copy.
  std::string last = audio::lastMusicName;
  audio::playMusic(last.c_str());
}

void cycle(int e) {
  uint32_t value = valueOf(e);
  // With five values, 3 goes to 4 and 4 back to 0.
  value = value + 1 >= entries[e].values ? 0 : value + 1;
  setValue(e, value);
  entries[e].label = entryLabel(e);
  // Puts the plain backdrop back, so the old label does not stay under the new one.
  copyScreen(core::workScreen, core::fromScreen);
  platform::trace("option " + std::to_string(e) + " " + std::to_string(value));
  // Comes after setValue, because switchMusic works from the new musicOption.
  if (e == 2) switchMusic();
}

void enter() {
  loadMenuBackdrop(true);
  optionsState = 1;
  // Read before the labels are chosen, since they depend on the values.
  readConfiguration();
  for (int e = 0; e < 5; ++e) {
    entries[e].label = entryLabel(e);
    entries[e].width = graphics::textWidth(entries[e].label, kMenuFont);
  }
}

void run() {
  for (int e = 0; e < 5; ++e) {
    OptionEntry& entry = entries[e];
    // The box runs from the button sprite to the label's end: a label 100 wide at x 248 gives 100
    // + 248 - 224 = 124.
    int width = entry.width + entry.x - kButtonX;
    bool over = pointerIn(kButtonX, entry.y, width, entry.height);
    entry.hovered = over;
    if (!over || !clickIn(kButtonX, entry.y, width, entry.height)) continue;
    core::consumeLeftClick();
    if (entry.values)
      cycle(e);
    else if (e == 3)
      encyclopedia::showHelp();
    else
      optionsState = 2;
  }
  // Drawn in a second pass, after cycle may have restored the backdrop, so no entry is wiped and a
  // new label shows in the same frame.
  for (int e = 0; e < 5; ++e) {
    const OptionEntry& entry = entries[e];
    drawLabel(entry.y, entry.x, entry.label, entry.hovered ? core::colourAmber : core::colourWhite);
    if (e < kValuedEntries) drawInterfaceFrame(entry.y + 4, kButtonX, entry.hovered ? 205 : 204);
  }
}

void leave() {
  copyScreen(core::workScreen, core::fromScreen);
  transitionStyle = panorama::viewSpeedOption == 1 || panorama::viewSpeedOption == 2 ? 0 : 1;
  // Goes back to page 100 or 1, not 101 or 2, because those two load the menu backdrop that this
  // screen replaced.
  if (scene::menuScreen == 105) {
    scene::menuScreen = 100;
    scene::sceneState = scene::InPlace;
  } else {
    scene::menuScreen = 1;
    scene::sceneState = scene::TitleMenu;
  }
  optionsState = 0;
  writeConfiguration();
}

}  // namespace

void optionsStep() {
  switch (optionsState) {
    case 0:
      enter();
      run();
      break;
    case 1:
      run();
      break;
    default:
      leave();
      break;
  }
}

void resetOptionsScreen() {
  optionsState = 0;
  resetEntries();
}

}  // namespace saves
