// The player's side played by the computer's own rule, for watching the rules at work (the
// toolkit's self-play) and for the tests: the click a player would make now, and whole games.
#pragma once

namespace senet {

// Points at what the player would click now (the sticks, the best pawn, anywhere to pass) and
// clicks; on the computer's turn no button is down. The game's random sequence is not disturbed.
void autoplayClick();
// Plays from the current step to the game's end, one autoplayClick and one senetStep a frame,
// presenting workScreen between steps. False when the game is still running after stepLimit steps.
bool playOutGame(long stepLimit);

}  // namespace senet
