// Remarks: voice, text and the panel.
#include "senet/remarks.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "audio/sound_control.h"
#include "core/arena.h"
#include "core/globals.h"
#include "encyclopedia/wrapped_text.h"
#include "graphics/fades.h"
#include "platform/clock.h"
#include "platform/diagnostics.h"
#include "saves/options.h"
#include "script/dialogue.h"
#include "senet/game_state.h"

namespace senet {

// Plays one remark at a time and shows its text over the board. senetRemark sets the text, the
// sound and the start tick; drawSenetRemark, on later frames, ends the remark once kRemarkMs have
// passed. Until then remarkActive makes further remarks drop. The number n is not checked and must
// be 0 to 12.
void senetRemark(int n) {
  if (remarkActive) return;
  const char* name = kRemarkNames[n];
  platform::trace("senet remark " + std::to_string(n) + " " + name);
  script::dialogueStep(name);
  audio::playSoundFile(name);
  remarkActive = 1;
  remarkStart = platform::tickCount();
}

void drawSenetRemark() {
  if (!remarkActive) return;
  auto rows = [](int n) { return std::clamp(n, 0, core::kScreenHeight); };
  int restored = rows(2 * (encyclopedia::lineHeight(kRemarkFont) + 10));
  std::memcpy(core::workScreen, core::fromScreen, size_t(restored) * core::kScreenWidth * 2);
  // The top rows were restored above, so the panel is gone on the frame that ends the remark. The
  // unsigned difference holds across a wrap of the tick count.
  if (platform::tickCount() - remarkStart > kRemarkMs) {
    remarkActive = 0;
    return;
  }
  if (saves::subtitlesOption == 0) return;
  int h = encyclopedia::measureWrappedText(600, script::dialogueLine, kRemarkFont);
  graphics::tintRect(core::workScreen, core::workScreen, rows(h + 20), core::kScreenWidth, 30, 25, 18);
  core::textColour = core::colourWhite;
  encyclopedia::drawWrappedText(10, 20, 600, script::dialogueLine, kRemarkFont);
}

}  // namespace senet
