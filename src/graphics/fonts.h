// Character fonts in eleven slots, text drawing and measuring into workScreen in textColour, the
// sprite font, and typed characters from held keys.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace graphics {

constexpr int kFontSlots = 11;

// Loads a ".crf" font with loadDataFile into dest and fills the slot; returns the loaded length.
uint32_t loadCharacterFont(const std::string& path, uint8_t* dest, size_t capacity, int slot);
// Fills the slot from a font file already in memory (turning its values native in place).
void installCharacterFont(uint8_t* file, size_t length, int slot);
// The font's baseline offset (header bytes 14..15, which wrapped text also takes as the line
// height), added to every glyph's vertical position.
int fontBaseline(int slot);
int drawGlyph(int y, int x, unsigned char c, int slot);  // returns how far x moves on
void drawText(int y, int x, const char* text, int slot);
int glyphAdvance(unsigned char c, int slot);             // its advance value + 1
int textWidth(const char* text, int slot);               // width of the text's last line
// The sprite font (a sprite file of one byte per pixel) that drawSpriteFontText uses.
void setSpriteFont(const uint8_t* file, size_t length);
int spriteFontGlyph(unsigned char c);  // its glyph number for a character, -1 for none
void drawSpriteFontText(int y, int x, const char* text);
// Like loadDataFile without unpacking: drops the file's first 512 bytes.
uint32_t loadSkippingPreamble(const std::string& path, uint8_t* dest, size_t capacity);
int keyToChar();
void resetFonts();

}  // namespace graphics
