// The block difference that the encoder's copy searches rank candidates by, in plain and vector
// forms, and the lower bound of it that the areas' channel sums give.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace video {

// The squared difference of two RGB 565 areas of size x size pixels (8 or 4), their rows as and
// bs pixels apart, summed over the pixels' channels in 8-bit steps: (8 dr)^2 + (4 dg)^2 + (8 db)^2.
// Exact when below limit; otherwise some value of at least limit (the top half's, when that
// reaches it already).
uint32_t blockError(const uint16_t* a, int as, const uint16_t* b, int bs, int size,
                    uint32_t limit = UINT32_MAX);
// The same one pixel at a time: the reference for the vector forms.
uint32_t blockErrorPlain(const uint16_t* a, int as, const uint16_t* b, int bs, int size,
                         uint32_t limit = UINT32_MAX);

// The first of n candidate areas (rows bs pixels apart) whose error against a is below limit:
// its index, with the error in `error`; n when there is none. The same as blockError on each in
// turn, with a's channels taken once.
int firstBelow(const uint16_t* a, int as, const uint16_t* const* candidates, int n, int bs, int size,
               uint32_t limit, uint32_t& error);
int firstBelowPlain(const uint16_t* a, int as, const uint16_t* const* candidates, int n, int bs, int size,
                    uint32_t limit, uint32_t& error);

// Which forms the encoder uses (the block difference, its bounds, the forward DCT): 0 plain,
// 1 SSE2, 2 AVX2. Starts at the processor's best; tests lower it to check each form against the
// plain one.
extern int encoderSimdLevel;
int encoderSimdSupported();

// The channel sums of an 8 x 8 area.
struct AreaSums {
  int16_t red = 0, green = 0, blue = 0;
};
AreaSums areaSums(const uint16_t* area, int stride);
// No two areas with these sums differ by less (the squared difference of two areas is at least
// the squared difference of their means, over every pixel).
inline uint32_t errorBound(AreaSums a, AreaSums b) {
  int r = a.red - b.red, g = a.green - b.green, bl = a.blue - b.blue;
  return uint32_t(r * r + bl * bl) + (uint32_t(g * g) >> 2);
}

// The sums of the 8 x 8 area at every position of a picture, each channel on its own so that
// the bounds of a row of positions go several at once.
class PictureSums {
 public:
  // On `threads` threads (0: every processor the process may use).
  void build(const uint16_t* picture, int width, int height, int threads);
  // The area whose top left pixel is (x, y); x <= width - 8, y <= height - 8.
  AreaSums at(int x, int y) const {
    size_t i = size_t(y) * size_t(width_) + size_t(x);
    return {all_.red[i], all_.green[i], all_.blue[i]};
  }
  // The bounds against own of the count areas from (x, y) to the right, into bounds[0..count);
  // x + count - 1 <= width - 8, count <= 64.
  void boundsAlong(AreaSums own, int x, int y, int count, uint32_t* bounds) const;
  // The same for the areas at (x + 4k, y), k < count, of a search every 4 pixels (x and y
  // multiples of 4); bit k of the result set when bounds[k] < best: the areas worth measuring.
  uint64_t closerAlong(AreaSums own, int x, int y, int count, uint32_t best, uint32_t* bounds) const;

 private:
  struct Planes {
    std::vector<int16_t> red, green, blue;
  };
  int width_ = 0;
  Planes all_;
  Planes fourth_;  // every fourth position of every fourth row
};

}  // namespace video
