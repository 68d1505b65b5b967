// The option that the camera reads. The options screen and the configuration file set it.
#pragma once
#include <cstdint>

namespace panorama {

// Camera turning speed, 0 to 4: 0 normal, 1 double, 2 triple, 3 half, 4 a third.
extern int32_t viewSpeedOption;

}  // namespace panorama
