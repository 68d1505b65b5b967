// DCT blocks of HNM pictures: quantiser tables from the quality, the coefficient nibble code, the
// inverse DCT with its row/column masks, and the YUV to 16-bit colour conversion through tables.
#pragma once
#include <cstddef>
#include <cstdint>

namespace video {

// Why a picture stopped decoding; None for a picture that decoded whole.
enum class DecodeError : uint8_t {
  None,
  Header,        // stream offsets outside the picture data
  Quality,       // quality 0 or outside the range of the picture's kind
  Code,          // the unassigned block code 1111
  StreamEnd,     // a stream ran out before the picture was complete
  CopySource,    // a copy source outside the picture buffer
  Coefficients,  // coefficient codes that run past position 64
  Colour,        // a colour index outside -64..127
  Buffers,       // no buffer to write, or no previous picture for a predicted picture
};
const char* decodeErrorText(DecodeError error);

extern const uint8_t zigzag[64];
extern const uint8_t lumaBase[64];
extern const uint8_t chromaBase[64];
extern uint16_t aanScale[64];
extern int32_t lumaQuant[64];    // zigzag order, inverse-DCT scale folded in
extern int32_t chromaQuant[64];
// Colour tables indexed -64..127: element i + 64 holds entry i.
extern uint16_t redTable[192];
extern uint16_t greenTable[192];
extern uint16_t blueTable[192];

// Builds the fixed tables that do not depend on the colour format (once; later calls do nothing).
void buildDctTables();
// Fills the colour tables: RGB 555 when format is 15, RGB 565 otherwise.
void buildColourTables(int format);
// The quantiser steps of quality q before the inverse-DCT scale, natural order (q > 0).
void quantiserSteps(int q, int luma[64], int chroma[64]);
// Builds lumaQuant and chromaQuant for quality q (q > 0).
void setQuality(int q);

// The inverse transform of one dequantised block (natural order) in place, steered by its mask:
// bit 8 + r set when row r holds a written value, bit c when column c does.
void inverseDct(int32_t block[64], uint32_t mask);
// The same, one line at a time: the reference for the vector forms.
void inverseDctPlain(int32_t block[64], uint32_t mask);

// Which vector forms the block path uses: 0 none, 1 eight-pixel colour conversion (SSE2),
// 2 eight-lane transform and sixteen-pixel conversion (AVX2). Starts at the processor's best;
// tests lower it to check each form against the plain one.
extern int dctSimdLevel;
int dctSimdSupported();

// Turns count transformed Y, U, V values into pixels through the colour tables; false when an
// index falls outside -64..127.
bool convertColoursPlain(const int32_t* y, const int32_t* u, const int32_t* v, uint16_t* out, int count);
// The same for a whole block of 64, in the vector form that dctSimdLevel selects.
bool convertColours(const int32_t* y, const int32_t* u, const int32_t* v, uint16_t* out);

// The coefficient nibble stream that decodeDctBlock reads (low nibble of each byte first).
void startNibbleStream(const uint8_t* data, size_t length);
// Reads one DCT block from the nibble stream and writes its 8 x 8 pixels at destination, rows
// rowBytes apart. A block that breaks the code, reads past the stream's end or leaves the colour
// tables' range gives an error and writes nothing.
DecodeError decodeDctBlock(uint16_t* destination, int rowBytes);
// The same for one block given as its nibbles, one a byte (as the encoder makes them), without
// the stream's state: safe on several threads at once. More nibbles than a block can take give
// Coefficients.
DecodeError decodeDctBlockNibbles(const uint8_t* nibbles, size_t count, uint16_t* destination, int rowBytes);

}  // namespace video
