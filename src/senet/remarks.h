// The spoken remarks on the game: the voice, and its text in a panel at the top of the board
// when subtitles are on.
#pragma once
#include <cstdint>

namespace senet {

constexpr int kRemarkFont = 9;
constexpr uint32_t kRemarkMs = 4000;  // how long a remark's panel stays

// Starts remark n (its text into dialogueLine, its sound on the remarks' channel), unless one is
// already playing: that one goes on and n is dropped.
void senetRemark(int n);
// Puts the top of the board back and, while the remark lasts, draws its panel (every drawn frame).
void drawSenetRemark();

}  // namespace senet
