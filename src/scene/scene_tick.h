// The scene controller: one frame of the game's state machine, and the sequence lists.
#pragma once

namespace scene {

// One frame: title, menus, place loading, transitions, play in a place.
void sceneTick();
// Plays sequenceList: videos and the fades FADE_IN / FADE_OUT.
void playSequenceList();
// The whole scene engine back to its start-up state (request variables, zones, panel, pointer,
// level jump, the title-entry count and the trace's memory).
void resetSceneEngine();

}  // namespace scene
