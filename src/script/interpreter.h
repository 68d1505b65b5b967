// The location-script interpreter: one pass over a section, its results for the interaction step,
// and the zone-driven move shared with the zone actions.
#pragma once
#include <cstdint>

namespace script {

// Results of the last pass, read by the interaction step.
extern uint32_t activeZone;         // bit 15: carry out this zone's action now
extern uint32_t pointerKind;        // 13 unless a statement chose another
extern uint32_t requestedFunction;  // 0 or a "fonction" number
extern char showText[128];
extern const char* resumePosition;  // where the next pass starts, or nullptr
extern const char* sectionStart;    // where passes start without a resume position

// Statements a pass may run before it gives up; 0 is no limit (the fuzz harness sets one).
extern uint64_t passStepLimit;

// One pass from the resume position or the section start.
void runScriptPass();
// Clears the active zone, the requested function and the resume position.
void resetPassResults();
// The pointer kind of zone n (reads its record).
uint32_t zonePointerKind(uint32_t n);
// The move of a zone of type ALLER_WARP in zoneRecord: open its document on a map in visit mode,
// else go to its target place. True when the place changes.
bool goThroughZone();

void resetInterpreter();

}  // namespace script
