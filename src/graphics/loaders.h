// Whole-file loading into caller memory: data disc first or the current folder only, "CPx5"
// packed files unpacked on the way, TGA pictures and sprite files. Every loader is told how many
// bytes it may write at the destination; a file that does not fit, or whose packed stream or
// frame table is malformed, ends in fatalError naming the file instead of writing out of bounds.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace graphics {

// Each returns the bytes placed at dest (the unpacked length for a packed file), 0 when the file
// cannot be opened.
uint32_t unpackFile(const std::string& path, uint8_t* dest, size_t capacity);
uint32_t loadDataFile(const std::string& path, uint8_t* dest, size_t capacity);   // disc first
uint32_t loadLocalFile(const std::string& path, uint8_t* dest, size_t capacity);  // path only

// "SPRITE\" + name + ".TGA". The 18 header bytes land in the 18 bytes before dest, which the
// caller provides (capacity counts from dest). Sets pictureWidth and pictureHeight.
uint32_t loadTgaPicture(const std::string& name, uint16_t* dest, size_t capacity, bool flat);
uint32_t loadLocalTgaPicture(const std::string& name, uint16_t* dest, size_t capacity, bool flat);
extern int32_t pictureWidth, pictureHeight;

// "SPRITE\" + name + ".SPR" from the current folder; "SPRITE\" + name + extension, disc first.
uint32_t loadSprites(const std::string& name, uint8_t* dest, size_t capacity);
uint32_t loadDataSprites(const std::string& name, uint8_t* dest, size_t capacity, const char* extension);

}  // namespace graphics
