// Stand-in until the player lands: a video ends at once.
#include "video/video_player.h"

namespace video {

void playVideo(const char*) {}

}  // namespace video
