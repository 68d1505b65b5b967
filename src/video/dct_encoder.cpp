// The DCT block encoder: colour transform, forward DCT, quantiser and coefficient code.
#include "video/dct_encoder.h"

#include <cmath>
#include <cstring>

#include "video/block_error.h"
#include "video/dct_block.h"

namespace video {

namespace {

const double pi = 3.14159265358979323846;

struct CosineTable {
  double c[8][8];  // c[x][u] = C(u) / 2 x cos((2x + 1) u pi / 16)
  CosineTable() {
    for (int u = 0; u < 8; ++u)
      for (int x = 0; x < 8; ++x)
        c[x][u] = (u == 0 ? std::sqrt(0.5) : 1.0) / 2.0 * std::cos((2 * x + 1) * u * pi / 16.0);
  }
};
const CosineTable cosines;

// n doubles side by side: the outputs of a line go n at a time.
template <int n>
struct Lanes;
template <>
struct Lanes<1> {
  using type = double __attribute__((vector_size(8)));
};
template <>
struct Lanes<2> {
  using type = double __attribute__((vector_size(16)));
};
template <>
struct Lanes<4> {
  using type = double __attribute__((vector_size(32)));
};
template <int n>
using Doubles = typename Lanes<n>::type;

// The sums over x of c[x][u] x in[x * stride] into out[u * step], each taken in order from 0 as
// the plain sum is: the same results at every width.
template <int n>
__attribute__((always_inline)) inline void line(const double* in, int stride, double* out, int step) {
  Doubles<n> sums[8 / n] = {};
  for (int x = 0; x < 8; ++x) {
    double v = in[x * stride];
    for (int j = 0; j < 8 / n; ++j) {
      Doubles<n> c;
      std::memcpy(&c, &cosines.c[x][n * j], sizeof c);
      sums[j] += c * v;
    }
  }
  double lanes[8];
  std::memcpy(lanes, sums, sizeof lanes);
  for (int u = 0; u < 8; ++u) out[u * step] = lanes[u];
}

// The 2-D forward DCT of 8 x 8 samples (natural order): rows, then columns.
template <int n>
__attribute__((always_inline)) inline void forwardDct(const double in[64], double out[64]) {
  double tmp[64];
  for (int r = 0; r < 8; ++r) line<n>(in + 8 * r, 1, tmp + 8 * r, 1);
  for (int c = 0; c < 8; ++c) line<n>(tmp + c, 8, out + c, 8);
}

#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("avx"))) void forwardDctAvx(const double in[64], double out[64]) { forwardDct<4>(in, out); }
#endif

// One, two or four outputs at a time, as encoderSimdLevel says.
void forwardDctOf(const double in[64], double out[64]) {
#if defined(__x86_64__) && defined(__GNUC__)
  if (encoderSimdLevel >= 2) return forwardDctAvx(in, out);
#endif
  if (encoderSimdLevel == 1) return forwardDct<2>(in, out);
  forwardDct<1>(in, out);
}

// To the nearest integer, halves away from zero, within -128..127.
int roundToCoefficient(double v) {
  if (!(v > -128.5)) return -128;
  if (!(v < 127.5)) return 127;
  int t = int(v);  // toward zero; v - t is exact
  double rest = v - t;
  return rest >= 0.5 ? t + 1 : rest <= -0.5 ? t - 1 : t;
}

void quantise(const double samples[64], const double step[64], int zig[64]) {
  double f[64];
  forwardDctOf(samples, f);
  for (int n = 0; n < 64; ++n) f[n] /= step[n];
  for (int k = 0; k < 64; ++k) zig[k] = roundToCoefficient(f[zigzag[k]]);
}

// Index of a pair value (+1, +2, -2, -1) or -1; index of a small value (1..8, -8..-1) or -1.
int pairIndex(int v) { return v == 1 ? 0 : v == 2 ? 1 : v == -2 ? 2 : v == -1 ? 3 : -1; }
int smallIndex(int v) { return v >= 1 && v <= 8 ? v - 1 : v >= -8 && v <= -1 ? v + 16 : -1; }

}  // namespace

DctQuantiser::DctQuantiser(int quality) {
  buildDctTables();
  int l[64], c[64];
  quantiserSteps(quality, l, c);
  for (int i = 0; i < 64; ++i) {
    // The decoder multiplies by (Q x aanScale) >> 13, which is 2 x aanScale / 16384 times the
    // step in the plain DCT's scale.
    double scale = aanScale[i] / 8192.0;
    luma[i] = double((int64_t(l[i]) * aanScale[i]) >> 13) / scale;
    chroma[i] = double((int64_t(c[i]) * aanScale[i]) >> 13) / scale;
  }
}

void codeCoefficients(const int coef[64], std::vector<uint8_t>& out) {
  auto byte = [&out](int v) {
    out.push_back(uint8_t((v >> 4) & 15));
    out.push_back(uint8_t(v & 15));
  };
  byte(coef[0]);
  int last = 63;
  while (last > 0 && coef[last] == 0) --last;
  int k = 1;
  while (k <= last) {
    int p = k;
    while (coef[p] == 0) ++p;
    int zeros = p - k;
    if (zeros >= 5) {
      out.push_back(1);
      k += 5;
      continue;
    }
    // A run of values from p that one code can carry: small values, or pair values.
    auto runOf = [&](int (*index)(int), int most) {
      int n = 0;
      while (n < most && p + n <= last && index(coef[p + n]) >= 0) ++n;
      return n;
    };
    if (zeros > 0) {
      int v = coef[p];
      if ((v == 1 || v == -1) && zeros <= 3) {
        out.push_back(uint8_t(2 * zeros + (v < 0)));
        k = p + 1;
      } else if (int pairs = runOf(pairIndex, 5); pairs >= 2) {
        out.push_back(8);
        out.push_back(uint8_t((zeros - 1) << 2 | (pairs - 2)));
        for (int i = 0; i < pairs; i += 2)
          out.push_back(uint8_t(pairIndex(coef[p + i]) << 2 | (i + 1 < pairs ? pairIndex(coef[p + i + 1]) : 0)));
        k = p + pairs;
      } else if (int smalls = runOf(smallIndex, 4); smalls >= 1) {
        out.push_back(9);
        out.push_back(uint8_t((zeros - 1) << 2 | (smalls - 1)));
        for (int i = 0; i < smalls; ++i) out.push_back(uint8_t(smallIndex(coef[p + i])));
        k = p + smalls;
      } else {
        out.push_back(14);
        k += 1;
      }
      continue;
    }
    int pairs = runOf(pairIndex, 2);
    int smalls = runOf(smallIndex, 3);
    if (pairs == 2 && smalls < 3) {
      out.push_back(10);
      out.push_back(uint8_t(pairIndex(coef[p]) << 2 | pairIndex(coef[p + 1])));
      k = p + 2;
    } else if (smalls >= 1) {
      out.push_back(uint8_t(10 + smalls));
      for (int i = 0; i < smalls; ++i) out.push_back(uint8_t(smallIndex(coef[p + i])));
      k = p + smalls;
    } else {
      out.push_back(15);
      byte(coef[p]);
      k = p + 1;
    }
  }
  // A block whose last value lands on position 63 ends without the 0 code.
  if (k != 64) out.push_back(0);
}

void encodeDctBlock(const uint16_t* pixels, int stride, const DctQuantiser& quantiser,
                    std::vector<uint8_t>& nibbles, int kept) {
  double ys[64], us[64], vs[64];
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c) {
      uint16_t p = pixels[r * stride + c];
      // The middle of the 8-bit range that the decoder's tables map back to this pixel.
      double red = (p >> 11) * 8 + 4, green = ((p >> 5) & 63) * 4 + 2, blue = (p & 31) * 8 + 4;
      double y = 0.3 * red + 0.6 * green + 0.1 * blue;
      // The decoder's shifts round down; half a step up centres them.
      ys[8 * r + c] = y - 128 + 0.5;
      us[8 * r + c] = (blue - y) / 2 + 0.5;
      vs[8 * r + c] = (red - y) / 1.6 + 0.5;
    }
  int zy[64], zu[64], zv[64];
  quantise(ys, quantiser.luma, zy);
  quantise(us, quantiser.chroma, zu);
  quantise(vs, quantiser.chroma, zv);
  for (int k = kept; k < 64; ++k) zy[k] = zu[k] = zv[k] = 0;
  codeCoefficients(zy, nibbles);
  codeCoefficients(zu, nibbles);
  codeCoefficients(zv, nibbles);
}

}  // namespace video
