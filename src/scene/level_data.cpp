// The per-level data: the interface sprites, the definitions and dialogue files, and the state a
// new level starts from.
#include <cstring>

#include "core/arena.h"
#include "core/globals.h"
#include "graphics/loaders.h"
#include "graphics/sprite_file.h"
#include "panorama/place.h"
#include "scene/interface.h"
#include "scene/navigation.h"
#include "scene/scene_state.h"
#include "script/definitions.h"
#include "script/dialogue.h"

namespace scene {

void loadInterfaceSprite() {
  interfaceSprite = core::arenaTop;
  interfaceSpriteSize = graphics::loadDataSprites("interfac", core::arenaTop, core::arenaFree(), ".SPR");
  core::arenaAdvance(interfaceSpriteSize, "interfac");
  // Raw frames: the run-length walk would garble them.
  if (core::pixelDepth == 15) graphics::spriteFileTo555(interfaceSprite, interfaceSpriteSize);
}

void resetLevelData() {
  script::loadDefinitions();
  script::loadDialogueFile();
  script::engineVariable("Level") = 1;
  script::engineVariable("FonduWarp") = 0;
  script::engineVariable("FlagVisite") = 0;
  std::memset(script::inventory, 0, sizeof script::inventory);
  for (int i = 0; i < script::kInventorySlots; ++i) script::objects[i].value = 0;
  hourglassFrame = 0;
  interfaceMode = 0;
  encyclopediaOpen = 0;
  clueListOpen = 0;
  placeIsPanorama = 0;
}

}  // namespace scene
