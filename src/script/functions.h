// The script functions that act in the pass (the hourglass, the fades) and those the interaction
// step carries out after it (Senet and the fixed object rules).
#pragma once

namespace script {

// "fonction 5": the hourglass step on stopwatch 3.
void hourglassStep();
// "fonction 6" (from black) and "fonction 7" (to black), presented step by step.
void runFade(bool in);
// Functions 1 to 4, carried out by the interaction step after the pass.
void runRequestedFunction();

}  // namespace script
