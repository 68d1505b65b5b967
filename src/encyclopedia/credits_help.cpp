// Stand-in until the credits and the help land: both end at once.
#include "encyclopedia/credits_help.h"

namespace encyclopedia {

void runCredits() {}
void showHelp() {}

}  // namespace encyclopedia
