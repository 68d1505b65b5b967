// The scene controller's parts: the branch of each state, the per-level data, the developer
// level jump, and the place tests they share.
#pragma once
#include <cstdint>

namespace scene {

// How a state branch ends the tick.
enum class TickEnd {
  Tail,     // the common tail runs
  Restart,  // sceneTick starts again from the top in the same frame
  Return,   // the tick ends at once
};

void titleStart();      // state 0
void titleMenuStep();   // state 100
void newGameLoad();     // state 108
void placeChange();     // state 109 (then 111)
void mapLoad();         // state 110 (then 111)
void transitionStep();  // state 111
TickEnd inPlaceStep();  // state 112

// The definitions, the dialogue file and the per-level state, reloaded.
void resetLevelData();
// "interfac" at arenaTop (interfaceSprite), in the display's pixels.
void loadInterfaceSprite();
// The developer mode: its arming keys, F1 to F7 and the overlay. Run at the end of every tick.
void levelJumpCheck();

// Back to the start-up state: no title entry yet, no transition under way, the level jump unarmed.
void resetTitle();
void resetPlaceChange();
void resetLevelJump();

// The place is the day or the night map ("JOUR", "NUIT"); onMap: currentPlace is.
bool isMap(const char* name);
bool onMap();
// The game variable "FlagVisite": the guided visit.
bool visitMode();

}  // namespace scene
