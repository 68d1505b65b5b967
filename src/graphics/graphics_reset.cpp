// Puts every piece of 2D graphics state back to its start-up value.
#include "graphics/graphics_reset.h"

#include "graphics/draw.h"
#include "graphics/fades.h"
#include "graphics/fonts.h"
#include "graphics/loaders.h"

namespace graphics {

void resetGraphics() {
  resetDrawState();
  resetFonts();
  resetFades();
  pictureWidth = pictureHeight = 0;
}

}  // namespace graphics
