// The option values that the configuration file keeps and other screens read. The camera speed
// option is panorama::viewSpeedOption.
#pragma once
#include <cstdint>

namespace saves {

extern uint32_t subtitlesOption;  // 0: the dialogue screen shows subtitles
extern uint32_t musicOption;      // 0 music on, 1 off
extern uint32_t helpOption;
extern int32_t transitionStyle;   // the dissolve pattern of place changes and credits (1 at start)

// GAME\ZORVAT.CFG: read at the first title entry and when the options open, written when they close.
void readConfiguration();
void writeConfiguration();
// Back to the start-up values.
void resetOptions();

}  // namespace saves
