// The level-folder loaders.
#include "script/level_folder.h"

#include "core/globals.h"
#include "graphics/loaders.h"
#include "graphics/sprite_file.h"
#include "script/definitions.h"

namespace script {

// With Level 2 and the name A, this gives level2\A.
std::string levelPath(const std::string& name) {
  return "level" + std::to_string(engineVariable("Level")) + "\\" + name;
}

uint32_t loadLevelPicture(const std::string& name, uint16_t* dest, size_t capacity, bool flat) {
  return graphics::loadTgaPicture(levelPath(name), dest, capacity, flat);
}

uint32_t loadLevelSprites(const std::string& name, uint8_t* dest, size_t capacity, const char* extension) {
  uint32_t size = graphics::loadDataSprites(levelPath(name), dest, capacity, extension);
  // The conversion works in place on the loaded bytes and is skipped for a missing file. The size
  // returned is the size loaded, whichever pixel depth is in use.
  if (size && core::pixelDepth == 15) graphics::rleSpriteFileTo555(dest, size);
  return size;
}

}  // namespace script
