// Hori, the keeper: his portrait for the conversation (a picture of the court with him in front),
// its blinking eyes and speaking mouths as run-length sprite banks, and his picture in the
// encyclopedia.
#pragma once
#include "demo/game_files.h"

namespace demo {

// The mouth frames the lip sync chooses: the shape (0 to 26) the lip-sync file stores for each.
enum class Mouth { Wide, Open, Rest, Spread, Small, Round, Teeth, Half, Pressed, Lip, Narrow };
int mouthShape(Mouth m);

void addCharacters(GameFiles& files);

}  // namespace demo
