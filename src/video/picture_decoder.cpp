// The HNM picture decoder: the three block trees, the copies and their transforms.
#include "video/picture_decoder.h"

#include <cstring>
#include <type_traits>

#include "video/block_error.h"
#include "video/hnm_stream.h"
#include "video/picture_encoder.h"
#include "video/player_state.h"

namespace video {

// Decodes a compressed picture into the caller's pixel buffer, one 8 x 8 block after another from
// the first row on. startPicture() splits the data into mode bits, displacement words, 12-bit
// values and DCT nibbles. decodeBlocks() then runs one of three decision trees per block, whose
// leaves copy pixels from the current or previous picture or decode a DCT block. They share the
// global dec, so one picture is decoded at a time, and initPictureDecoder() must have built the
// tables before. The first error is kept and ends the picture after its block.
Displacement spiralTable[4096];
Displacement nearTable[4096];
Displacement localTable[4096];
Displacement pairTable[512];

namespace {

// Sub-block sizes, in the order of the copy-routine table.
enum Size { Block, FlatHalf, TallHalf, Quad, Flat, Tall, Tiny };
// Both arrays, like copyRoutines, are indexed by Size, so a change to the enum's order has to be
// made in all of them.
constexpr int sizeW[7] = {8, 8, 4, 4, 4, 2, 2};
constexpr int sizeH[7] = {8, 4, 8, 4, 2, 4, 2};

// One straight-line copy: destination W x H from a source through transform T; both rows
// stride pixels apart.
template <int W, int H, int T>
void copyRoutine(uint16_t* d, const uint16_t* s, int stride) {
  for (int r = 0; r < H; ++r)
    for (int c = 0; c < W; ++c) {
      // T from 0 to 3 keeps the axes and mirrors columns (1, 3) or rows (2, 3). From 4 on the axes
      // are swapped and the source is H wide and W high: for an 8 x 4 copy with T = 5, the first
      // pixel comes from source row 7, column 0.
      int sr = T == 0 || T == 1 ? r : T == 2 || T == 3 ? H - 1 - r : T == 4 || T == 5 ? W - 1 - c : c;
      int sc = T == 0 || T == 2 ? c : T == 1 || T == 3 ? W - 1 - c : T == 4 || T == 6 ? H - 1 - r : r;
      // Pixels are copied one by one in row order, so a source overlapping the destination yields
      // a repeat: with T = 0 and a source two pixels to the left, a width of 4 repeats the same
      // two pixels.
      d[r * stride + c] = s[sr * stride + sc];
    }
}

using CopyRoutine = void (*)(uint16_t*, const uint16_t*, int);
template <int W, int H>
constexpr CopyRoutine routinesFor[8] = {copyRoutine<W, H, 0>, copyRoutine<W, H, 1>, copyRoutine<W, H, 2>,
                                       copyRoutine<W, H, 3>, copyRoutine<W, H, 4>, copyRoutine<W, H, 5>,
                                       copyRoutine<W, H, 6>, copyRoutine<W, H, 7>};
const CopyRoutine* const copyRoutines[7] = {routinesFor<8, 8>, routinesFor<8, 4>, routinesFor<4, 8>,
                                            routinesFor<4, 4>, routinesFor<4, 2>, routinesFor<2, 4>,
                                            routinesFor<2, 2>};

// The picture being decoded: its buffers, geometry and four streams.
struct Decoder {
  uint16_t* current = nullptr;
  const uint16_t* previous = nullptr;
  int width = 0, height = 0;
  long total = 0;
  // The end of the whole picture data; mode, words and values are all bounded by it, not by where
  // the next stream starts.
  const uint8_t* end = nullptr;
  const uint8_t* mode = nullptr;
  uint32_t word = 0;
  int bitsLeft = 0;
  const uint8_t* words = nullptr;
  const uint8_t* values = nullptr;
  // The upper half of the last three-byte group, waiting for the next call of twelveBitValue().
  uint32_t pendingValue = 0;
  bool hasPending = false;
  DecodeError error = DecodeError::None;
};
Decoder dec;

void fail(DecodeError e) {
  // Later errors may just follow from the first, so the first is the one reported.
  if (dec.error == DecodeError::None) dec.error = e;
}

// Mode bits: 32-bit words used from bit 31 down; a word is loaded when its first bit is needed.
inline uint32_t bit() {
  if (dec.bitsLeft == 0) {
    if (dec.end - dec.mode < 4) {
      // After the end every further bit reads as 0. The trees have a fixed depth, so they still
      // finish their block.
      fail(DecodeError::StreamEnd);
      return 0;
    }
    dec.word = uint32_t(dec.mode[0]) | uint32_t(dec.mode[1]) << 8 | uint32_t(dec.mode[2]) << 16 |
               uint32_t(dec.mode[3]) << 24;
    dec.mode += 4;
    dec.bitsLeft = 32;
  }
  --dec.bitsLeft;
  return (dec.word >> dec.bitsLeft) & 1;
}

inline int bits(int n) {
  // The first bit read becomes the highest: 1 then 0 gives 2.
  int v = 0;
  while (n--) v = v << 1 | int(bit());
  return v;
}

inline uint32_t displacementWord() {
  if (dec.end - dec.words < 2) {
    fail(DecodeError::StreamEnd);
    return 0;
  }
  uint32_t w = uint32_t(dec.words[0]) | uint32_t(dec.words[1]) << 8;
  dec.words += 2;
  return w;
}

// 12-bit values, two to every three bytes, the low 12 bits first.
inline uint32_t twelveBitValue() {
  if (dec.hasPending) {
    dec.hasPending = false;
    return dec.pendingValue;
  }
  if (dec.end - dec.values < 3) {
    fail(DecodeError::StreamEnd);
    return 0;
  }
  // The bytes 34 12 AB (hex) make g = 0xAB1234: this call gives 0x234 and the next one 0xAB1.
  uint32_t g = uint32_t(dec.values[0]) | uint32_t(dec.values[1]) << 8 | uint32_t(dec.values[2]) << 16;
  dec.values += 3;
  dec.pendingValue = g >> 12;
  dec.hasPending = true;
  return g & 4095;
}

// Copies a sub-block at (px, py) of the current picture from source pixel index src of buffer
// from, through transform t; a source rectangle not wholly inside the buffer stops the picture.
inline void copy(Size size, int t, int px, int py, const uint16_t* from, long src) {
  int w = sizeW[size], h = sizeH[size];
  // Transforms from 4 on swap the axes, so the source rectangle has its sides exchanged.
  long rows = t < 4 ? h : w, cols = t < 4 ? w : h;
  // The check uses linear indexes of the first and last pixel. For a 4 x 4 copy in a 640 x 480
  // picture the largest src is 305276, whose last pixel is 307199. A rectangle over the right edge
  // passes and takes its remaining pixels from the start of the following row.
  if (src < 0 || src + (rows - 1) * dec.width + cols - 1 >= dec.total) {
    fail(DecodeError::CopySource);
    return;
  }
  uint16_t* d = dec.current + long(py) * dec.width + px;
  // Copies within the current picture are left out, as their source may overlap the destination,
  // which memcpy does not allow.
  if (t == 0 && from != dec.current) {
    // A plain copy between two buffers: whole rows at once.
    const uint16_t* s = from + src;
    // The byte count is passed as a type, so each memcpy has a constant size; a pixel takes two
    // bytes.
    auto rows = [&](auto bytes) {
      for (int r = 0; r < h; ++r) std::memcpy(d + long(r) * dec.width, s + long(r) * dec.width, bytes.value);
    };
    if (w == 8) rows(std::integral_constant<size_t, 16>{});
    else if (w == 4) rows(std::integral_constant<size_t, 8>{});
    else rows(std::integral_constant<size_t, 4>{});
    return;
  }
  copyRoutines[size][t](d, from + src, dec.width);
}

inline long at(int col, int row) { return long(row) * dec.width + col; }
inline long at(int col, int row, Displacement d) { return at(col + d.dx, row + d.dy); }

// The source column of a displaced copy, wrapped once around the picture width.
inline int displacedColumn(int x, uint32_t w) {
  // Bits 7 to 14 give a shift from 128 down to -127. At x = 0 a field of 130 gives -2, which
  // becomes column 638 in a picture 640 wide.
  int col = x + 128 - int((w >> 7) & 255);
  if (col < 0) col += dec.width;
  else if (col >= dec.width) col -= dec.width;
  return col;
}

void keep(Size size, int px, int py) { copy(size, 0, px, py, dec.previous, at(px, py)); }

void motionCopy(Size size, int px, int py) {
  // This displacement counts from the sub-block's own corner; the other displaced copies count
  // from the corner of the 8 x 8 block.
  copy(size, 0, px, py, dec.previous, at(px, py, spiralTable[twelveBitValue()]));
}

void displacedPredicted(Size size, int x, int y, int px, int py) {
  int t = bits(3);
  uint32_t w = displacementWord();
  int col = displacedColumn(x, w), dy = int(w & 127);
  // Bit 15 picks the buffer. In the current picture the low 7 bits count rows upwards from y, or
  // from y + 4 for parts of a block; in the previous one they cover y + 64 down to y - 63.
  if (w & 0x8000) copy(size, t, px, py, dec.current, at(col, (size == Block ? y : y + 4) - dy));
  else copy(size, t, px, py, dec.previous, at(col, y + 64 - dy));
}

void displacedSelf(Size size, int x, int y, int px, int py) {
  int ab = bits(2);
  uint32_t w = displacementWord();
  // The current picture is the one source here, so bit 15 is free to be the lowest transform bit:
  // ab = 2 with bit 15 set gives transform 5.
  int t = 2 * ab + int(w >> 15);
  copy(size, t, px, py, dec.current, at(displacedColumn(x, w), (size == Block ? y : y + 4) - int(w & 127)));
}

void smallPredicted(Size size, int x, int y, int px, int py) {
  uint32_t w = displacementWord();
  // Bits 12 to 14 hold the transform, bits 0 to 11 the table index, and bit 15 the choice of
  // buffer.
  int t = int((w >> 12) & 7);
  if (w & 0x8000) copy(size, t, px, py, dec.current, at(x, y, localTable[w & 4095]));
  else copy(size, t, px, py, dec.previous, at(x, y, nearTable[w & 4095]));
}

void smallSelf(Size size, int x, int y, int px, int py) {
  uint32_t w = displacementWord();
  copy(size, int((w >> 12) & 7), px, py, dec.current, at(x, y, localTable[w & 4095]));
}

void pairCopy(int x, int y, int px, int py) {
  uint32_t v = twelveBitValue();
  // The index swaps two nibbles of v and takes bit 0 as its bit 8. For v = 0x123 it is 1 + 16 * 2
  // + 256 = 289, the displacement (18, -9), and bits 1 to 3 give transform 1.
  uint32_t e = ((v >> 8) & 15) + 16 * ((v >> 4) & 15) + 256 * (v & 1);
  copy(Tiny, int((v >> 1) & 7), px, py, dec.current, at(x, y, pairTable[e]));
}

void dctBlock(int x, int y) {
  // The row distance is passed in bytes, hence the factor 2.
  DecodeError e = decodeDctBlock(dec.current + at(x, y), dec.width * 2);
  if (e != DecodeError::None) fail(e);
}

// Sub-block positions relative to the block.
inline int quadX(int q) { return 4 * (q & 1); }
inline int quadY(int q) { return 4 * (q >> 1); }
// Tiny sub-blocks are numbered quadrant by quadrant: s = 6 lies in quadrant 1, second row, first
// column, at (4, 2).
inline int tinyX(int s) { return quadX(s >> 2) + 2 * (s & 1); }
inline int tinyY(int s) { return quadY(s >> 2) + 2 * ((s >> 1) & 1); }
inline int flatY(int p) { return quadY(p >> 1) + 2 * (p & 1); }
inline int tallX(int p) { return quadX(p >> 1) + 2 * (p & 1); }
// The two tiny sub-blocks of a flat or tall sub-block p.
inline int firstTiny(Size size, int p) { return size == Flat ? 2 * p : (2 * p & ~3) + (p & 1); }
// A flat strip takes two tiny ones side by side, a tall one two above each other: tall strip 3
// starts at tiny 5 and goes on with 7, both at x = 6.
inline int tinyStep(Size size) { return size == Flat ? 1 : 2; }
// The two quadrants of half h.
inline int firstQuad(Size size, int h) { return size == FlatHalf ? 2 * h : h; }
// Flat half 1 consists of quadrants 2 and 3, tall half 1 of quadrants 1 and 3.
inline int quadStep(Size size) { return size == FlatHalf ? 1 : 2; }

// ---- predicted pictures ----

void predictedTiny(int x, int y, int s) {
  int px = x + tinyX(s), py = y + tinyY(s);
  // The codes are 0 for a motion copy, 10 for a small displaced copy and 11 to keep the old
  // pixels.
  if (!bit()) motionCopy(Tiny, px, py);
  else if (!bit()) smallPredicted(Tiny, x, y, px, py);
  else keep(Tiny, px, py);
}

// A flat (4 x 2) or tall (2 x 4) sub-block p.
void predictedStrip(Size size, int x, int y, int p) {
  int px = x + (size == Flat ? quadX(p >> 1) : tallX(p));
  int py = y + (size == Flat ? flatY(p) : quadY(p >> 1));
  // As for a tiny sub-block, but 110 keeps and 111 splits the strip in two.
  if (!bit()) return motionCopy(size, px, py);
  if (!bit()) return smallPredicted(size, x, y, px, py);
  if (!bit()) return keep(size, px, py);
  int s = firstTiny(size, p);
  predictedTiny(x, y, s);
  predictedTiny(x, y, s + tinyStep(size));
}

void predictedQuad(int x, int y, int q) {
  int px = x + quadX(q), py = y + quadY(q);
  // 00 is a motion copy and 01 a displaced one; after a 1, two more bits keep the quadrant or
  // choose its split.
  if (!bit()) {
    if (!bit()) motionCopy(Quad, px, py);
    else displacedPredicted(Quad, x, y, px, py);
    return;
  }
  switch (bits(2)) {
    case 0: return keep(Quad, px, py);
    case 1: predictedStrip(Flat, x, y, 2 * q); return predictedStrip(Flat, x, y, 2 * q + 1);
    case 2: predictedStrip(Tall, x, y, 2 * q); return predictedStrip(Tall, x, y, 2 * q + 1);
    default:
      for (int k = 0; k < 4; ++k) predictedTiny(x, y, 4 * q + k);
  }
}

void predictedHalf(Size size, int x, int y, int h) {
  int px = x + (size == TallHalf ? 4 * h : 0), py = y + (size == FlatHalf ? 4 * h : 0);
  switch (bits(2)) {
    case 0: return motionCopy(size, px, py);
    case 1: return displacedPredicted(size, x, y, px, py);
    case 2: {
      int q = firstQuad(size, h);
      predictedQuad(x, y, q);
      return predictedQuad(x, y, q + quadStep(size));
    }
    default: return keep(size, px, py);
  }
}

void predictedBlock(int x, int y) {
  // The codes are 00 motion copy, 010 displaced copy, 011 DCT, 100 flat halves, 101 tall halves,
  // 110 keep and 1110 quadrants; 1111 is invalid.
  if (!bit()) {
    if (!bit()) return motionCopy(Block, x, y);
    if (!bit()) return displacedPredicted(Block, x, y, x, y);
    return dctBlock(x, y);
  }
  if (!bit()) {
    Size half = bit() ? TallHalf : FlatHalf;
    predictedHalf(half, x, y, 0);
    return predictedHalf(half, x, y, 1);
  }
  if (!bit()) return keep(Block, x, y);
  if (bit()) return fail(DecodeError::Code);
  for (int q = 0; q < 4; ++q) predictedQuad(x, y, q);
}

// ---- self-contained pictures ----

void selfStrip(Size size, int x, int y, int p) {
  int px = x + (size == Flat ? quadX(p >> 1) : tallX(p));
  int py = y + (size == Flat ? flatY(p) : quadY(p >> 1));
  // A 0 copies the whole strip. A 1 splits it into two tiny copies, each with a displacement word
  // of its own.
  if (!bit()) return smallSelf(size, x, y, px, py);
  int s = firstTiny(size, p);
  smallSelf(Tiny, x, y, x + tinyX(s), y + tinyY(s));
  s += tinyStep(size);
  smallSelf(Tiny, x, y, x + tinyX(s), y + tinyY(s));
}

void selfQuad(int x, int y, int q) {
  switch (bits(2)) {
    case 0: return displacedSelf(Quad, x, y, x + quadX(q), y + quadY(q));
    case 1: selfStrip(Flat, x, y, 2 * q); return selfStrip(Flat, x, y, 2 * q + 1);
    case 2: selfStrip(Tall, x, y, 2 * q); return selfStrip(Tall, x, y, 2 * q + 1);
    default:
      for (int s = 4 * q; s < 4 * q + 4; ++s) smallSelf(Tiny, x, y, x + tinyX(s), y + tinyY(s));
  }
}

void selfHalf(Size size, int x, int y, int h) {
  // A 1 copies the half in one piece, a 0 codes its two quadrants.
  if (bit()) return displacedSelf(size, x, y, x + (size == TallHalf ? 4 * h : 0), y + (size == FlatHalf ? 4 * h : 0));
  int q = firstQuad(size, h);
  selfQuad(x, y, q);
  selfQuad(x, y, q + quadStep(size));
}

void selfBlock(int x, int y) {
  // Parts must be decoded in this order, because a later one may copy pixels that an earlier one
  // of the same block has just written.
  switch (bits(2)) {
    case 0: selfHalf(FlatHalf, x, y, 0); return selfHalf(FlatHalf, x, y, 1);
    case 1: selfHalf(TallHalf, x, y, 0); return selfHalf(TallHalf, x, y, 1);
    case 2:
      for (int q = 0; q < 4; ++q) selfQuad(x, y, q);
      return;
    default:
      if (!bit()) return dctBlock(x, y);
      return displacedSelf(Block, x, y, x, y);
  }
}

// ---- panorama pictures ----

void panoramaBlock(int x, int y) {
  // After a 0 each quadrant has its own bit: 0 for one displaced copy, 1 for four pair copies. 10
  // copies the whole block and 11 is a DCT block.
  if (!bit()) {
    for (int q = 0; q < 4; ++q) {
      int px = x + quadX(q), py = y + quadY(q);
      if (!bit()) {
        displacedSelf(Quad, x, y, px, py);
      } else {
        for (int s = 4 * q; s < 4 * q + 4; ++s) pairCopy(x, y, x + tinyX(s), y + tinyY(s));
      }
    }
    return;
  }
  if (!bit()) return displacedSelf(Block, x, y, x, y);
  dctBlock(x, y);
}

// Reads the header and sets up the streams; false (with the error set) for a broken header.
bool startPicture(const uint8_t* picture, size_t length, int32_t& quality) {
  dec.error = DecodeError::None;
  // Bits and a half-used value left over from the last picture would shift the new streams.
  dec.bitsLeft = 0;
  dec.hasPending = false;
  if (picture == nullptr || length < 24) {
    dec.error = DecodeError::Header;
    return false;
  }
  auto field = [picture](int i) {
    const uint8_t* p = picture + 4 * i;
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
  };
  quality = int32_t(field(0));
  // Offsets count from the start of the picture. One equal to length is accepted: that stream is
  // empty, and no error arises unless it is read.
  for (int i = 1; i <= 4; ++i)
    if (field(i) > length) {
      dec.error = DecodeError::Header;
      return false;
    }
  dec.end = picture + length;
  dec.mode = picture + field(1);
  dec.words = picture + field(2);
  dec.values = picture + field(3);
  startNibbleStream(picture + field(4), length - field(4));
  return true;
}

template <void (*tree)(int, int)>
DecodeError decodeBlocks() {
  for (int y = 0; y < dec.height; y += 8)
    for (int x = 0; x < dec.width; x += 8) {
      tree(x, y);
      // Errors are looked at once per block; the blocks decoded before stay in the buffer.
      if (dec.error != DecodeError::None) return dec.error;
    }
  return DecodeError::None;
}

}  // namespace

void copyWithTransform(int width, int height, int t, uint16_t* destination, const uint16_t* source,
                       int stride) {
  // A size that is not in the table copies nothing.
  for (int size = Block; size <= Tiny; ++size)
    if (sizeW[size] == width && sizeH[size] == height) return copyRoutines[size][t & 7](destination, source, stride);
}

void initPictureDecoder(int colourFormat) {
  buildDctTables();
  buildColourTables(colourFormat == 15 ? 15 : 16);
  // Fills the spiral from its outer corner (32, 32) inwards. Each ring has four sides of n
  // entries, and 4 * (63 + 61 + ... + 1) = 4096. The last ring puts (1, 0), (0, 0), (0, 1) and (1,
  // 1) at indexes 0 to 3.
  int dx = 32, dy = 32, i = 4095;
  for (int n = 63; n >= 1; n -= 2) {
    for (int j = 0; j < n; ++j, --dx) spiralTable[i--] = {int16_t(dx), int16_t(dy)};
    for (int j = 0; j < n; ++j, --dy) spiralTable[i--] = {int16_t(dx), int16_t(dy)};
    for (int j = 0; j < n; ++j, ++dx) spiralTable[i--] = {int16_t(dx), int16_t(dy)};
    for (int j = 0; j < n; ++j, ++dy) spiralTable[i--] = {int16_t(dx), int16_t(dy)};
    --dx;
    --dy;
  }
  for (int k = 0; k < 4096; ++k) {
    nearTable[k] = {int16_t(31 - (k & 63)), int16_t(31 - (k >> 6))};
    // dx runs from 63 to -64 and dy from 6 to -25, so a source can lie beside or above the
    // sub-block, or inside the same block.
    localTable[k] = {int16_t(63 - (k & 127)), int16_t(6 - (k >> 7))};
  }
  for (int k = 0; k < 512; ++k) {
    // The first 96 entries lie to the left, 12 columns by 8 rows (dy 6 to -1). The other 416 lie
    // above, 32 columns by 13 rows, with dy from -2 to -15 leaving out -8.
    if (k < 96) {
      pairTable[k] = {int16_t(-2 - k % 12), int16_t(6 - k / 12)};
    } else {
      int j = k - 96, r = j / 32;
      pairTable[k] = {int16_t(19 - j % 32), int16_t(r < 6 ? -2 - r : -3 - r)};
    }
  }
}

void resetVideo() {
  dec = Decoder{};
  dctSimdLevel = dctSimdSupported();
  encoderSimdLevel = encoderSimdSupported();
  encoderThreads = 0;
  initPictureDecoder(16);
  hnmHeader = HnmHeader{};
  streamVersion = 0;
  soundParameters = SoundParameters{};
  frameChunks = FrameChunks{};
  resetVideoPlayer();
}

DecodeError decodeVideoPicture(const uint8_t* picture, size_t length, const uint16_t* previous,
                               uint16_t* current) {
  int32_t quality = 0;
  if (!startPicture(picture, length, quality)) return dec.error;
  // The range is tested before the sign is removed below, so the negation cannot overflow.
  if (quality == 0 || quality > 100 || quality < -100) return DecodeError::Quality;
  // A negative quality marks a self-contained picture, whose tree does not read previous, so null
  // is accepted for it.
  if (!current || (quality > 0 && !previous)) return DecodeError::Buffers;
  setQuality(quality < 0 ? -quality : quality);
  dec.current = current;
  dec.previous = previous;
  dec.width = videoWidth;
  dec.height = videoHeight;
  dec.total = long(videoWidth) * videoHeight;
  return quality > 0 ? decodeBlocks<predictedBlock>() : decodeBlocks<selfBlock>();
}

DecodeError decodePanorama(const uint8_t* picture, size_t length, uint16_t* panorama) {
  int32_t quality = 0;
  if (!startPicture(picture, length, quality)) return dec.error;
  if (quality < 1 || quality > 100) return DecodeError::Quality;
  if (!panorama) return DecodeError::Buffers;
  setQuality(quality);
  dec.current = panorama;
  // The panorama tree copies from the current picture alone.
  dec.previous = nullptr;
  dec.width = panoramaWidth;
  dec.height = panoramaHeight;
  dec.total = long(panoramaWidth) * panoramaHeight;
  return decodeBlocks<panoramaBlock>();
}

}  // namespace video
