// Stand-in until the options screen lands: the option values at their start-up values, no file.
#include "saves/options.h"

#include "panorama/view_options.h"

namespace saves {

uint32_t subtitlesOption = 0;
uint32_t musicOption = 0;
uint32_t helpOption = 0;
int32_t transitionStyle = 1;

void readConfiguration() {}
void writeConfiguration() {}
void resetOptions() {
  subtitlesOption = musicOption = helpOption = 0;
  transitionStyle = 1;
  panorama::viewSpeedOption = 0;
}

}  // namespace saves
