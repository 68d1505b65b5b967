// Painting helpers that several of the demo's pictures share: papyrus, coloured borders, ink
// sketches, a soft vignette, and the flat-picture files they end in.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "demo/game_files.h"
#include "demo/image.h"

namespace demo {

void paintPapyrus(Image& img, uint32_t seed, Color base = rgb(222, 196, 142));
// The painted band of coloured blocks that frames Egyptian walls, on the four sides.
void paintBorder(Image& img, int width, uint32_t seed);
void paintVignette(Image& img, double strength);
// Darkens (or tints) a rectangle towards a colour.
void shadeRect(Image& img, int x0, int y0, int x1, int y1, Color c, double amount);
// Text with a dark shadow under it.
void shadowedText(Image& img, Face face, double size, double x, double y, const std::string& text, Color c,
                  int align = 0);

// A flat picture file (RGB 555) at path.
void addFlatPicture(GameFiles& files, const std::string& path, const Image& img);

}  // namespace demo
