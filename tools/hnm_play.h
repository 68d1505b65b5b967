// zorvat-tool hnm play: a video played in a window with its sound, by the game's own player.
#pragma once
#include "tools/command.h"

namespace tool {

// `hnm play FILE.hns [--depth 15|16]`; the exit code.
int runHnmPlay(const Args& args);

}  // namespace tool
