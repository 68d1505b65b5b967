// The scene controller: one frame of the game's state machine, and the sequence lists.
#pragma once

namespace scene {

// One frame: title, menus, place loading, transitions, play in a place.
void sceneTick();
// Plays sequenceList: videos and the fades FADE_IN / FADE_OUT.
void playSequenceList();

}  // namespace scene
