// The menu pages: the title menu, the in-game and visit menus, the save and load pages and the
// options, each a row of buttons or a screen of its own, with the arrow pointer over them.
#include "saves/menus.h"

#include <string>

#include "audio/sound_control.h"
#include "core/arena.h"
#include "core/globals.h"
#include "core/input.h"
#include "graphics/arrow_pointer.h"
#include "panorama/view.h"
#include "platform/diagnostics.h"
#include "saves/menu_drawing.h"
#include "saves/options.h"
#include "saves/options_screen.h"
#include "saves/reset.h"
#include "saves/slot_actions.h"
#include "saves/slot_list.h"
#include "scene/scene_state.h"
#include "script/definitions.h"

namespace saves {

namespace {

// Runs one step of the page that menuScreen names: the arrow pointer is erased, the page draws and
// handles clicks, and the pointer is drawn again if a menu is still open. Pages move on by writing
// menuScreen, which the next step acts on; pages 1 and 100 load their backdrop and pass to 2 and
// 101. Button rows are tables of message numbers and actions sharing one routine, while the slot
// and options pages handle their own input.
int32_t tracedPage = 0;

// Called before and after the page runs, so a change made elsewhere and one made by the page
// itself are both traced, once each.
void notePage() {
  if (scene::menuScreen == tracedPage) return;
  tracedPage = scene::menuScreen;
  platform::trace("menu " + std::to_string(tracedPage));
}

// Returns a reference, so the buttons can assign to the script variable through it.
uint32_t& visitFlag() {
  return script::engineVariable("FlagVisite");
}

struct Button {
  int label;  // message number
  void (*action)();
  bool keepsClicks = false;  // the click is consumed but clickedButtons stays
};

// Button k: its sprite at y 280 + 30k, x 224, its box and label at y 276 + 30k. The sprites of
// the row first, then each button is tested and drawn in order.
template <size_t N>
void runButtons(const Button (&buttons)[N]) {
  // Button 2, for example, has its box and label at y 336 and its sprite at y 340.
  auto top = [](size_t k) { return 276 + 30 * int(k); };
  for (size_t k = 0; k < N; ++k)
    drawInterfaceFrame(top(k) + 4, 224, pointerIn(224, top(k), 160, 16) ? 205 : 204);
  for (size_t k = 0; k < N; ++k) {
    bool over = pointerIn(224, top(k), 160, 16);
    if (clickIn(224, top(k), 160, 16)) {
      core::consumeLeftClick();
      if (!buttons[k].keepsClicks) core::clickedButtons = 0;
      // Cleared before the action runs, so that a notice set by the action itself stays.
      menuNotice.clear();
      // The action may change menuScreen, yet the loop goes on, so the rest of the row is still
      // drawn in this step.
      buttons[k].action();
    }
    drawLabel(top(k), 248, message(buttons[k].label), over ? core::colourAmber : core::colourWhite);
  }
  drawMenuNotice();
}

const Button titleButtons[] = {
    {16,
     [] {
       scene::sceneState = scene::MapLoad;
       scene::menuScreen = 0;
     }},
    {17,
     [] {
       scene::menuScreen = 4;
       readSaveList();
     }},
    {18,
     [] {
       visitFlag() = 1;
       scene::sceneState = scene::MapLoad;
       scene::menuScreen = 0;
     }},
    {19,
     [] {
       scene::encyclopediaOpen = 1;
       scene::menuScreen = 0;
       audio::playRandomMusic();
     }},
    {20, [] { scene::menuScreen = 6; }},
    {21, [] { ++core::quitRequested; }},
};

const Button gameButtons[] = {
    {32,
     [] {
       scene::menuScreen = 102;
       readSaveList();
     },
     true},
    {17,
     [] {
       scene::menuScreen = 103;
       readSaveList();
     }},
    {33, [] { scene::menuScreen = 0; }},
    {34,
     [] {
       scene::menuScreen = 0;
       scene::sceneState = scene::TitleStart;
     }},
    {20, [] { scene::menuScreen = 105; }},
};

const Button visitButtons[] = {
    {54, [] { scene::menuScreen = 0; }},
    {55,
     [] {
       scene::menuScreen = 0;
       scene::sceneState = scene::TitleStart;
       visitFlag() = 0;
     }},
    {20, [] { scene::menuScreen = 105; }},
};

void inGameMenu() {
  if (visitFlag() == 1)
    runButtons(visitButtons);
  else
    runButtons(gameButtons);
}

void slotPage(int32_t mainPage) {
  int choice = chooseSlot();
  // The cancel bit is tested first: it makes choice non-zero too, and would otherwise be taken for
  // a slot number. A choice of 0 leaves the page as it is.
  if (choice & kCancelBit) {
    menuNotice.clear();
    scene::menuScreen = mainPage;
  } else if (choice && scene::menuScreen == 102) {
    saveIntoSlot(choice);
  } else if (choice) {
    loadFromSlot(choice, mainPage);
  }
}

void runPage() {
  switch (scene::menuScreen) {
    case 1:
      loadMenuBackdrop(false);
      // Set before the buttons run, so that a click in this same step can choose another page
      // without being overwritten. Page 100 keeps the same order.
      scene::menuScreen = 2;
      runButtons(titleButtons);
      break;
    case 2:
      runButtons(titleButtons);
      break;
    case 4:
      slotPage(1);
      break;
    case 6:
    case 105:
      optionsStep();
      break;
    case 100:
      loadMenuBackdrop(false);
      panorama::renderView(core::toScreen);
      scene::menuScreen = 101;
      inGameMenu();
      break;
    case 101:
      inGameMenu();
      break;
    case 102:
    case 103:
      slotPage(100);
      break;
    default:
      break;
  }
}

}  // namespace

void menuStep() {
  notePage();
  graphics::eraseArrowPointer();
  runPage();
  if (scene::menuScreen != 0) graphics::drawArrowPointer(false);
  notePage();
}

void resetSaves() {
  resetSlotList();
  resetOptions();
  resetOptionsScreen();
  menuNotice.clear();
  tracedPage = 0;
}

}  // namespace saves
