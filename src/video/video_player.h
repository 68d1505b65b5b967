// The video player: plays one HNM video file full screen with its sound and returns when it ends.
#pragma once

namespace video {

// Plays the file at the Windows path (as the loaders name it); returns when the video has ended.
void playVideo(const char* path);

}  // namespace video
