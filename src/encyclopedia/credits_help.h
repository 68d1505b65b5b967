// The credits that end the game and the help text of the options screen.
#pragma once

namespace encyclopedia {

// The credits loop; returns when the credits are over or skipped.
void runCredits();
// The help loop; returns when the help is closed.
void showHelp();

}  // namespace encyclopedia
