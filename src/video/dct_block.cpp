// DCT blocks of HNM pictures: tables, nibble code, inverse DCT and colour conversion.
#include "video/dct_block.h"

#include "video/dct_simd.h"

#include <cmath>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace video {

// Decodes 8 x 8 DCT blocks into 16-bit pixels. Nibbles become dequantised coefficients for Y, U
// and V with a row/column mask apiece; the masks steer the inverse transform, and colour
// conversion fills a local block that is copied out only when no check has failed. The quantisers,
// colour tables and stream position are shared globals, so setQuality, buildColourTables and, for
// decodeDctBlock, startNibbleStream must run first. Plain and vector forms are chosen by
// dctSimdLevel at the call.
const uint8_t zigzag[64] = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

const uint8_t lumaBase[64] = {
    16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
    14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
    18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
    49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};

const uint8_t chromaBase[64] = {
    17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99, 24, 26, 56, 99, 99, 99,
    99, 99, 47, 66, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};

uint16_t aanScale[64];
// In zigzag order, because readCoefficients multiplies by quant[k] before mapping k to its place.
// All zeros until setQuality runs.
int32_t lumaQuant[64];
int32_t chromaQuant[64];
uint16_t redTable[192];
uint16_t greenTable[192];
uint16_t blueTable[192];
// Set during dynamic initialisation, so a static initialiser in another source file may still see
// 0 here.
int dctSimdLevel = dctSimdSupported();

namespace {

// Mask bits by zigzag position: bit 8 + row and bit column. Position 2 is element 8 (row 1, column
// 0), giving 0x201.
uint16_t positionBits[64];
bool tablesBuilt = false;
// The SSE2 conversion computes pixels from this instead of reading the tables. The tables start as
// zeros, so buildColourTables must run before the forms can agree.
int colourFormat = 16;  // the format the colour tables were built for

// Pair values (+1, +2, -2, -1) and small values (1..8, -8..-1) of the coefficient code.
constexpr int8_t pairValue[4] = {1, 2, -2, -1};
constexpr int8_t smallValue[16] = {1, 2, 3, 4, 5, 6, 7, 8, -8, -7, -6, -5, -4, -3, -2, -1};

// The nibble stream, unpacked ahead into one nibble per byte. At the start of every block at
// least maxBlockNibbles are ready; past the end of the data the buffer holds zeros, and a block
// that used any of them has run out of stream.
constexpr size_t maxBlockNibbles = 640;  // a valid block takes at most 3 x 201 nibbles
constexpr size_t bufferNibbles = 16384;
uint8_t nibbles[bufferNibbles + maxBlockNibbles];
size_t nibblePos = 0, nibbleFill = 0, nibbleValid = 0;
const uint8_t* sourcePos = nullptr;
const uint8_t* sourceEnd = nullptr;

// Moves the unread nibbles to the front, then tops the buffer up from the source. The two ranges
// can overlap, hence memmove.
void refillNibbles() {
  size_t left = nibbleFill - nibblePos;
  std::memmove(nibbles, nibbles + nibblePos, left);
  nibbleValid -= nibblePos;
  nibblePos = 0;
  nibbleFill = left;
#ifdef __SSE2__
  // Sixteen bytes at a time: low nibbles and high nibbles interleaved.
  const __m128i low = _mm_set1_epi8(15);
  while (nibbleFill + 32 <= bufferNibbles && sourceEnd - sourcePos >= 16) {
    __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sourcePos));
    // The 16-bit shift drags bits of the neighbouring byte in; the mask removes them. Byte 0xA3
    // yields 3, then 10.
    __m128i lo = _mm_and_si128(b, low), hi = _mm_and_si128(_mm_srli_epi16(b, 4), low);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(nibbles + nibbleFill), _mm_unpacklo_epi8(lo, hi));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(nibbles + nibbleFill + 16), _mm_unpackhi_epi8(lo, hi));
    sourcePos += 16;
    nibbleFill += 32;
  }
#endif
  while (nibbleFill + 2 <= bufferNibbles && sourcePos < sourceEnd) {
    uint8_t b = *sourcePos++;
    nibbles[nibbleFill++] = b & 15;
    nibbles[nibbleFill++] = b >> 4;
  }
  nibbleValid = nibbleFill;
  // Fewer than maxBlockNibbles can be ready here only once the source is used up. The zeros added
  // read as end codes, so a block reader that reaches them stops.
  if (sourcePos == sourceEnd && nibbleFill < maxBlockNibbles) {
    std::memset(nibbles + nibbleFill, 0, maxBlockNibbles - nibbleFill);
    nibbleFill = maxBlockNibbles;
  }
}

// Reads one coefficient block (Y, U or V) into coef (cleared by the caller) and its mask.
bool readCoefficients(const uint8_t*& p, const int32_t* quant, int32_t* coef, uint32_t& mask) {
  int k = 0;
  uint32_t m = 0;
  auto put = [&](int v) {
    coef[zigzag[k]] = v * quant[k];
    m |= positionBits[k];
    ++k;
  };
  // The first value has no code: it is a signed byte, high nibble first. Storing it even when it
  // is 0 means a finished block's mask holds at least 0x101, which highestBit relies on.
  put(int8_t((p[0] << 4) | p[1]));
  p += 2;
  for (;;) {
    int code = *p++;
    switch (code) {
      case 0:
        mask = m;
        return true;
      case 1:
      case 14:
        k += code == 1 ? 5 : 1;
        // A skip may land exactly on 64, but it does not end the block: from k = 59, code 1 gives
        // 64 and the loop reads on. Only code 0 is then accepted.
        if (k > 64) return false;
        continue;
      case 2: case 3: case 4: case 5: case 6: case 7:
        // The code's upper bits are the zeros to skip and its lowest bit the sign: code 5 skips 2
        // and stores -1.
        k += code >> 1;
        if (k + 1 > 64) return false;
        put(code & 1 ? -1 : 1);
        break;
      case 8: {
        int h = *p++;
        // The header nibble holds zeros - 1 above and count - 2 below: 6 (binary 0110) skips 2 and
        // stores 4 values from two nibbles. With an odd count the last nibble's low two bits are
        // ignored.
        k += ((h >> 2) & 3) + 1;
        int n = (h & 3) + 2;
        if (k + n > 64) return false;
        for (int i = 0; i < n; i += 2) {
          int v = *p++;
          put(pairValue[v >> 2]);
          if (i + 1 < n) put(pairValue[v & 3]);
        }
        break;
      }
      case 9: {
        int h = *p++;
        // Laid out as for code 8, but the count is one to four and each value takes a whole
        // nibble.
        k += ((h >> 2) & 3) + 1;
        int n = (h & 3) + 1;
        if (k + n > 64) return false;
        for (int i = 0; i < n; ++i) put(smallValue[*p++]);
        break;
      }
      case 10: {
        if (k + 2 > 64) return false;
        int v = *p++;
        put(pairValue[v >> 2]);
        put(pairValue[v & 3]);
        break;
      }
      case 11: case 12: case 13: {
        int n = code - 10;
        if (k + n > 64) return false;
        for (int i = 0; i < n; ++i) put(smallValue[*p++]);
        break;
      }
      default: {  // 15: escape
        if (k + 1 > 64) return false;
        put(int8_t((p[0] << 4) | p[1]));
        p += 2;
        break;
      }
    }
    // Storing a value at position 63 ends the block without a 0 code; reading on would take the
    // next block's first nibble.
    if (k == 64) {
      mask = m;
      return true;
    }
  }
}

// The 1-D transform of eight values step elements apart, in place; values from index `live` on
// are known to be 0 (the sums then simply lose those terms).
template <int step, int live = 8>
inline void transform1d(int32_t* x) {
  // Elements from live on are ignored, not checked, and then overwritten with output. All inputs
  // are loaded before the first store, which is what lets the transform work in place.
  auto in = [x](int i) { return i < live ? x[i * step] : 0; };
  int32_t x0 = in(0), x1 = in(1), x2 = in(2), x3 = in(3), x4 = in(4), x5 = in(5), x6 = in(6), x7 = in(7);
  int32_t a = x2 + x6;
  // The multipliers are coarse fractions: 3/2 here, then 30/16, 17/16 and 40/16 below. With the
  // downward-rounding shifts they determine the exact output, so finer constants or regrouped
  // terms would change pixels.
  int32_t b = ((3 * (x2 - x6)) >> 1) - a;
  int32_t c = x0 + x4, d = x0 - x4;
  int32_t e0 = c + a, e3 = c - a, e1 = d + b, e2 = d - b;
  int32_t z13 = x5 + x3, z10 = x5 - x3, z11 = x1 + x7, z12 = x1 - x7;
  int32_t o7 = z11 + z13;
  int32_t o11 = (3 * (z11 - z13)) >> 1;
  int32_t f = 30 * (z10 + z12);
  int32_t o10 = (17 * z12 - f) >> 4;
  int32_t o12 = (f - 40 * z10) >> 4;
  int32_t o6 = o12 - o7, o5 = o11 - o6, o4 = o10 + o5;
  x[0] = e0 + o7;
  x[7 * step] = e0 - o7;
  x[step] = e1 + o6;
  x[6 * step] = e1 - o6;
  x[2 * step] = e2 + o5;
  x[5 * step] = e2 - o5;
  x[3 * step] = e3 - o4;
  x[4 * step] = e3 + o4;
}

// The set must not be 0, for which __builtin_clz is undefined.
int highestBit(uint32_t set) { return 31 - __builtin_clz(set); }

// The 1-D transform of lines 0 .. lines - 1 (lineStep elements apart), whose values from index
// live on are 0.
template <int step, int lineStep>
void pass(int32_t* b, int lines, int live) {
  auto each = [b, lines](auto t) {
    for (int i = 0; i < lines; ++i) t(b + lineStep * i);
  };
  // Turns the run-time count into a template argument, so the terms known to be zero can drop out
  // of the compiled transform.
  switch (live) {
    case 1: return each(transform1d<step, 1>);
    case 2: return each(transform1d<step, 2>);
    case 3: return each(transform1d<step, 3>);
    case 4: return each(transform1d<step, 4>);
    case 5: return each(transform1d<step, 5>);
    case 6: return each(transform1d<step, 6>);
    case 7: return each(transform1d<step, 7>);
    default: return each(transform1d<step, 8>);
  }
}

}  // namespace

void inverseDctPlain(int32_t* b, uint32_t mask) {
  // Only the first coefficient was written, and the transform of that alone is its value in all 64
  // places.
  if (mask == 0x101) {
    for (int i = 1; i < 64; ++i) b[i] = b[0];
    return;
  }
  uint32_t rows = (mask >> 8) & 255, cols = mask & 255;
  // The comparison is signed: a used row 7 or column 7 makes its side negative. Rows 0x81 become
  // -127, below columns 3, so the row pass goes first. Because of rounding the two orders can give
  // different results, so an unsigned comparison would alter pixels.
  if (int8_t(rows) >= int8_t(cols)) {
    // Columns 0 .. n - 1 (rows past the highest row are 0), then the rows.
    int n = highestBit(cols) + 1;
    pass<8, 1>(b, n, highestBit(rows) + 1);
    // With only column 0 in use, each row now holds one value followed by zeros, whose transform
    // is that value repeated.
    if (cols == 1) {
      for (int r = 0; r < 8; ++r)
        for (int c = 1; c < 8; ++c) b[8 * r + c] = b[8 * r];
    } else {
      pass<1, 8>(b, 8, n);
    }
  } else {
    int n = highestBit(rows) + 1;
    pass<1, 8>(b, n, highestBit(cols) + 1);
    if (rows == 1) {
      for (int i = 8; i < 64; ++i) b[i] = b[i & 7];
    } else {
      pass<8, 1>(b, 8, n);
    }
  }
}

bool convertColoursPlain(const int32_t* y, const int32_t* u, const int32_t* v, uint16_t* out, int count) {
  // An index outside the tables is read as entry -64 and reported once for the block.
  uint32_t bad = 0;
  for (int i = 0; i < count; ++i) {
    int32_t luma = (y[i] >> 4) + 128;
    int32_t tv = (16 * (v[i] >> 4) + 8) / 10;
    int32_t tu = (u[i] >> 4) / 3;
    // The cast turns negative indexes into huge ones, so a single upper test covers both ends.
    // With y = 800, u = -96, v = 160: luma 178, tv 16, tu -2, giving entries 48, 43 and 41, at
    // elements 112, 107 and 105.
    uint32_t ri = uint32_t(((luma + tv) >> 2) + 64);
    uint32_t gi = uint32_t(((luma - (tv >> 1) - tu) >> 2) + 64);
    uint32_t bi = uint32_t(((luma + (u[i] >> 3)) >> 2) + 64);
    bad |= uint32_t(ri > 191) | uint32_t(gi > 191) | uint32_t(bi > 191);
    out[i] = uint16_t(redTable[ri < 192 ? ri : 0] | greenTable[gi < 192 ? gi : 0] |
                      blueTable[bi < 192 ? bi : 0]);
  }
  return bad == 0;
}

#ifdef __SSE2__
// Eight pixels at a time in 16-bit lanes. The tables are the clamps below, so the arithmetic
// gives their entries; divisions by 10 and 3 are the exact multiply-high forms for 16-bit values.
// Values too large for 16-bit lanes cannot give indexes in range; such blocks take the plain path,
// which reports them.
bool convertColoursSse2(const int32_t* y, const int32_t* u, const int32_t* v, uint16_t* out) {
  // Keeps 16 x vs + 8 within a signed 16-bit lane: 16 x 2000 + 8 = 32008.
  const __m128i limit = _mm_set1_epi16(2000);
  __m128i big = _mm_setzero_si128();
  __m128i lo = _mm_setzero_si128(), hi = _mm_setzero_si128();
  const bool rgb555 = colourFormat == 15;
  for (int i = 0; i < 64; i += 8) {
    auto load16 = [i](const int32_t* p, int shift) {
      __m128i a = _mm_srai_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)), shift);
      __m128i b = _mm_srai_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 4)), shift);
      // Packing saturates instead of wrapping, so an oversized value still exceeds the limit and
      // is noticed.
      return _mm_packs_epi32(a, b);
    };
    __m128i ys = load16(y, 4), u3 = load16(u, 3), vs = load16(v, 4);
    auto outside = [&limit](__m128i x) {
      return _mm_or_si128(_mm_cmpgt_epi16(x, limit), _mm_cmplt_epi16(x, _mm_sub_epi16(_mm_setzero_si128(), limit)));
    };
    big = _mm_or_si128(big, _mm_or_si128(outside(ys), _mm_or_si128(outside(u3), outside(vs))));
    __m128i luma = _mm_add_epi16(ys, _mm_set1_epi16(128));
    __m128i x = _mm_add_epi16(_mm_slli_epi16(vs, 4), _mm_set1_epi16(8));
    __m128i tv = _mm_sub_epi16(_mm_srai_epi16(_mm_mulhi_epi16(x, _mm_set1_epi16(26215)), 2), _mm_srai_epi16(x, 15));
    __m128i u4 = _mm_srai_epi16(u3, 1);
    // Subtracting the sign word makes the quotient round toward zero, as the plain division does:
    // for -6 the high half is -3, and -3 + 1 = -2.
    __m128i tu = _mm_sub_epi16(_mm_mulhi_epi16(u4, _mm_set1_epi16(21846)), _mm_srai_epi16(u4, 15));
    __m128i ri = _mm_srai_epi16(_mm_add_epi16(luma, tv), 2);
    __m128i gi = _mm_srai_epi16(_mm_sub_epi16(_mm_sub_epi16(luma, _mm_srai_epi16(tv, 1)), tu), 2);
    __m128i bi = _mm_srai_epi16(_mm_add_epi16(luma, u3), 2);
    // These indexes lack the plain form's + 64, so they are tested against -64 and 127 at the end.
    lo = _mm_min_epi16(lo, _mm_min_epi16(ri, _mm_min_epi16(gi, bi)));
    hi = _mm_max_epi16(hi, _mm_max_epi16(ri, _mm_max_epi16(gi, bi)));
    const __m128i zero = _mm_setzero_si128();
    auto clamp = [zero](__m128i a, int top) { return _mm_max_epi16(_mm_min_epi16(a, _mm_set1_epi16(int16_t(top))), zero); };
    __m128i r5 = clamp(_mm_srai_epi16(ri, 1), 31), b5 = clamp(_mm_srai_epi16(bi, 1), 31);
    __m128i px = rgb555 ? _mm_or_si128(_mm_slli_epi16(r5, 10), _mm_slli_epi16(clamp(_mm_srai_epi16(gi, 1), 30), 5))
                        : _mm_or_si128(_mm_slli_epi16(r5, 11), _mm_slli_epi16(clamp(gi, 62), 5));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_or_si128(px, b5));
  }
  // The pixels stored by the loop are overwritten here. When false is returned, out holds pixels
  // that are not meant for use; decodeBlockAt drops them.
  if (_mm_movemask_epi8(big)) return convertColoursPlain(y, u, v, out, 64);
  alignas(16) int16_t l[8], h[8];
  _mm_store_si128(reinterpret_cast<__m128i*>(l), lo);
  _mm_store_si128(reinterpret_cast<__m128i*>(h), hi);
  for (int i = 0; i < 8; ++i)
    if (l[i] < -64 || h[i] > 127) return false;
  return true;
}
#endif

void inverseDct(int32_t* b, uint32_t mask) {
  if (dctSimdLevel >= 2) return inverseDctAvx2(b, mask);
  inverseDctPlain(b, mask);
}

bool convertColours(const int32_t* y, const int32_t* u, const int32_t* v, uint16_t* out) {
  if (dctSimdLevel >= 2) return convertColoursAvx2(y, u, v, out, colourFormat == 15);
#ifdef __SSE2__
  if (dctSimdLevel >= 1) return convertColoursSse2(y, u, v, out);
#endif
  return convertColoursPlain(y, u, v, out, 64);
}

int dctSimdSupported() {
#ifdef __SSE2__
  return avx2Available() ? 2 : 1;
#else
  return 0;
#endif
}

const char* decodeErrorText(DecodeError error) {
  switch (error) {
    case DecodeError::None: return "no error";
    case DecodeError::Header: return "stream offsets outside the picture";
    case DecodeError::Quality: return "quality out of range";
    case DecodeError::Code: return "unassigned block code";
    case DecodeError::StreamEnd: return "a stream ran out";
    case DecodeError::CopySource: return "copy source outside the picture";
    case DecodeError::Coefficients: return "coefficient codes run past 64";
    case DecodeError::Colour: return "colour index out of range";
    case DecodeError::Buffers: return "picture buffer missing";
  }
  return "unknown error";
}

void buildDctTables() {
  if (tablesBuilt) return;
  const double pi = 3.14159265358979323846;
  double s[8];
  s[0] = 1.0;
  for (int k = 1; k < 8; ++k) s[k] = std::sqrt(2.0) * std::cos(k * pi / 16.0);
  for (int u = 0; u < 8; ++u)
    for (int v = 0; v < 8; ++v) aanScale[8 * u + v] = uint16_t(std::lround(16384.0 * s[u] * s[v]));
  for (int k = 0; k < 64; ++k) {
    int n = zigzag[k];
    // n / 8 is the row and n % 8 the column of the natural order.
    positionBits[k] = uint16_t((1 << (8 + n / 8)) | (1 << (n % 8)));
  }
  tablesBuilt = true;
}

void buildColourTables(int format) {
  colourFormat = format == 15 ? 15 : 16;
  for (int i = -64; i < 128; ++i) {
    uint16_t r = 0, g = 0, b = 0;
    if (i >= 0) {
      // Red and blue, and green in RGB 555, use half the index: entry 48 gives 24. Entries below 0
      // stay black and high ones saturate. Green stops at 30 or 62, and the SSE2 clamps must keep
      // these same caps.
      int half = i >> 1 < 31 ? i >> 1 : 31;
      b = uint16_t(half);
      if (format == 15) {
        r = uint16_t(half << 10);
        g = uint16_t((half < 30 ? half : 30) << 5);
      } else {
        r = uint16_t(half << 11);
        g = uint16_t((i < 62 ? i : 62) << 5);
      }
    }
    redTable[i + 64] = r;
    greenTable[i + 64] = g;
    blueTable[i + 64] = b;
  }
}

void quantiserSteps(int q, int luma[64], int chroma[64]) {
  // The clamp also keeps the division below away from zero. Quality 25 scales by 200 percent, 50
  // by 100 and 75 by 50; at 75 a base of 11 gives 6, raised to 8.
  q = q < 1 ? 1 : q > 100 ? 100 : q;
  int scale = q < 50 ? 5000 / q : 200 - 2 * q;
  auto step = [scale](int base) {
    int v = (base * scale + 50) / 100;
    return v < 8 ? 8 : v > 255 ? 255 : v;
  };
  for (int i = 0; i < 64; ++i) {
    luma[i] = step(lumaBase[i]);
    chroma[i] = step(chromaBase[i]);
  }
}

void setQuality(int q) {
  buildDctTables();
  int luma[64], chroma[64];
  quantiserSteps(q, luma, chroma);
  for (int k = 0; k < 64; ++k) {
    int i = zigzag[k];
    // aanScale has 14 fraction bits, so shifting by 13 leaves a factor of 2. A first step of 16
    // becomes 32; a coefficient of 10 is then 320, and the conversion's shift by 4 makes it 20,
    // one eighth of 10 x 16.
    lumaQuant[k] = int32_t((int64_t(luma[i]) * aanScale[i]) >> 13);
    chromaQuant[k] = int32_t((int64_t(chroma[i]) * aanScale[i]) >> 13);
  }
}

// Keeps only pointers, so the data must outlive the decoding. Emptying the buffer makes the next
// decodeDctBlock refill it.
void startNibbleStream(const uint8_t* data, size_t length) {
  sourcePos = data;
  sourceEnd = data + length;
  nibblePos = nibbleFill = nibbleValid = 0;
}

namespace {

// One block from the nibbles at p (one a byte, maxBlockNibbles of them readable), of which those
// before valid are the stream's; p is left after the block's last nibble.
DecodeError decodeBlockAt(const uint8_t*& p, const uint8_t* valid, uint16_t* destination, int rowBytes) {
  // Must start cleared: only coded positions are written, and the transforms rely on zeros
  // elsewhere.
  int32_t y[64] = {}, u[64] = {}, v[64] = {};
  uint32_t maskY = 0, maskU = 0, maskV = 0;
  bool ok = readCoefficients(p, lumaQuant, y, maskY) && readCoefficients(p, chromaQuant, u, maskU) &&
            readCoefficients(p, chromaQuant, v, maskV);
  // Tested before ok, so codes that broke after running past valid count as a stream end.
  // Finishing exactly at valid is accepted.
  if (p > valid) return DecodeError::StreamEnd;
  if (!ok) return DecodeError::Coefficients;
  inverseDct(y, maskY);
  inverseDct(u, maskU);
  inverseDct(v, maskV);
  uint16_t out[64];
  bool inRange;
  if ((maskY & maskU & maskV) == 0x101 && (maskY | maskU | maskV) == 0x101) {
    // Three flat blocks: one colour.
    inRange = convertColoursPlain(y, u, v, out, 1);
    for (int i = 1; i < 64; ++i) out[i] = out[0];
  } else {
    inRange = convertColours(y, u, v, out);
  }
  if (!inRange) return DecodeError::Colour;
  // rowBytes counts bytes, not pixels, hence the byte pointer; 16 bytes are eight pixels.
  for (int r = 0; r < 8; ++r)
    std::memcpy(reinterpret_cast<uint8_t*>(destination) + r * rowBytes, out + 8 * r, 16);
  return DecodeError::None;
}

}  // namespace

DecodeError decodeDctBlock(uint16_t* destination, int rowBytes) {
  buildDctTables();
  if (nibbleFill - nibblePos < maxBlockNibbles) refillNibbles();
  const uint8_t* p = nibbles + nibblePos;
  DecodeError e = decodeBlockAt(p, nibbles + nibbleValid, destination, rowBytes);
  // The position advances on errors too, and may then lie inside the failed block.
  nibblePos = size_t(p - nibbles);
  return e;
}

// Needs setQuality and buildColourTables beforehand, and neither may run during the call, since
// the tables are shared. Each input byte must be 0..15, because values index the small tables
// directly.
DecodeError decodeDctBlockNibbles(const uint8_t* blockNibbles, size_t count, uint16_t* destination,
                                  int rowBytes) {
  uint8_t padded[maxBlockNibbles] = {};
  if (count > maxBlockNibbles) return DecodeError::Coefficients;
  std::memcpy(padded, blockNibbles, count);
  const uint8_t* p = padded;
  return decodeBlockAt(p, padded + count, destination, rowBytes);
}

}  // namespace video
