// Files of the current level's folder SPRITE\levelN\ (N the game variable "Level"): its pictures
// and its run-length sprite files, the sprites turned into the display's pixels as they load.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace script {

// "level" + N + "\" + name.
std::string levelPath(const std::string& name);
// SPRITE\levelN\name.TGA, data disc first (as loadTgaPicture).
uint32_t loadLevelPicture(const std::string& name, uint16_t* dest, size_t capacity, bool flat);
// SPRITE\levelN\name + extension (".SPA", ".SPB", ".SPR"), data disc first; converted to RGB 555
// when pixelDepth is 15. The bytes loaded, 0 for a missing file.
uint32_t loadLevelSprites(const std::string& name, uint8_t* dest, size_t capacity, const char* extension);

}  // namespace script
