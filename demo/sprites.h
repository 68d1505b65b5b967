// Sprite frames from paintings: a painter is run over black and over white, which gives each
// pixel its coverage, so frames get clean edges (raw frames keep what is at least half covered,
// run-length frames what is covered at all) without dark fringes.
#pragma once
#include <functional>
#include <vector>

#include "demo/image.h"
#include "graphics/sprite_file.h"

namespace demo {

using Painter = std::function<void(Image&)>;

// A frame of w x h pixels painted at `scale` times that size (the painter draws in the large
// coordinates); with a header, dx and dy place it.
graphics::SpriteFrame paintSprite(int w, int h, int scale, const Painter& paint, bool rle);
// A frame of the pixels of a picture (all opaque), placed by its header at (dx, dy).
graphics::SpriteFrame pictureFrame(const Image& img, int dx, int dy);

// The Senet board's picture and the Senet sprite file.
Image senetBoard();
std::vector<uint8_t> senetSprites();

}  // namespace demo
