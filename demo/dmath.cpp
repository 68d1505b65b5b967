// Deterministic trigonometry, exponentials, hashing and noise for the demo generator.
#include "demo/dmath.h"

namespace demo {

namespace {

// Builds the functions from short series, each fed an argument first reduced to a small range
// where few terms are enough. dcos goes through dsin, datan2 through datan, and the noise blends
// hashed lattice corners, with fbm summing several layers of it.
double sinSeries(double x) {
  double x2 = x * x, term = x, sum = x;
  for (int n = 1; n <= 8; ++n) {
    term *= -x2 / double((2 * n) * (2 * n + 1));
    sum += term;
  }
  return sum;
}

double cosSeries(double x) {
  double x2 = x * x, term = 1, sum = 1;
  for (int n = 1; n <= 8; ++n) {
    term *= -x2 / double((2 * n - 1) * (2 * n));
    sum += term;
  }
  return sum;
}

// atan on [0, 1] by halving the angle twice and a series on the small remainder.
double atanSmall(double x) {
  // Each step turns tan(a) into tan(a/2): 1 becomes 0.414, then 0.199, where the series converges
  // quickly. The factor 4 on return undoes both halvings.
  double t = x;
  for (int i = 0; i < 2; ++i) t = t / (1 + dsqrt(1 + t * t));
  double t2 = t * t, term = t, sum = t;
  for (int n = 1; n <= 12; ++n) {
    term *= -t2;
    sum += term / double(2 * n + 1);
  }
  return 4 * sum;
}

}  // namespace

double dsin(double x) {
  // q is the nearest multiple of pi/2 and r the remainder. For x = 2, q = 1 and r = 0.429, so case
  // 1 gives cos(0.429) = 0.909.
  double q = dfloor(x / (kPi / 2) + 0.5);
  double r = x - q * (kPi / 2);
  // The mask also works for negative q: -1 becomes 3.
  int quadrant = int(int64_t(q) & 3);
  switch (quadrant) {
    case 0: return sinSeries(r);
    case 1: return cosSeries(r);
    case 2: return -sinSeries(r);
    default: return -cosSeries(r);
  }
}

double dcos(double x) { return dsin(x + kPi / 2); }

double datan(double x) {
  if (x < 0) return -datan(-x);
  if (x > 1) return kPi / 2 - atanSmall(1 / x);
  return atanSmall(x);
}

double datan2(double y, double x) {
  if (x > 0) return datan(y / x);
  // datan can't tell opposite directions apart, so the left half plane is shifted by pi: y = 1, x
  // = -1 gives -pi/4 + pi = 3pi/4.
  if (x < 0) return y >= 0 ? datan(y / x) + kPi : datan(y / x) - kPi;
  return y > 0 ? kPi / 2 : y < 0 ? -kPi / 2 : 0;
}

double dexp(double x) {
  if (x < -700) return 0;
  // e^x = 2^k * e^r with |r| <= ln2 / 2.
  const double ln2 = 0.69314718055994530942;
  double k = dfloor(x / ln2 + 0.5);
  double r = x - k * ln2, term = 1, sum = 1;
  for (int n = 1; n <= 14; ++n) {
    term *= r / n;
    sum += term;
  }
  return std::ldexp(sum, int(k));
}

double dlog(double x) {
  if (x <= 0) return -1e300;
  int e = 0;
  // For x = 8, m = 0.5 and e = 4, so the result is -0.693 + 4 * 0.693 = 2.079.
  double m = std::frexp(x, &e);  // x = m * 2^e, m in [0.5, 1)
  // ln m by the series of atanh((m - 1) / (m + 1)).
  double s = (m - 1) / (m + 1), s2 = s * s, term = s, sum = s;
  for (int n = 1; n <= 20; ++n) {
    term *= s2;
    sum += term / double(2 * n + 1);
  }
  return 2 * sum + e * 0.69314718055994530942;
}

// Each step can be reversed, so different inputs never share a hash; 0 stays 0.
uint32_t hash32(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7FEB352Du;
  x ^= x >> 15;
  x *= 0x846CA68Bu;
  x ^= x >> 16;
  return x;
}

double valueNoise(double x, double y, uint32_t seed) {
  double fx = dfloor(x), fy = dfloor(y);
  int32_t ix = int32_t(fx), iy = int32_t(fy);
  double tx = x - fx, ty = y - fy;
  // The weight has zero slope at both ends, so neighbouring cells join without a crease.
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  double a = hashUnit(ix, iy, seed), b = hashUnit(ix + 1, iy, seed);
  double c = hashUnit(ix, iy + 1, seed), d = hashUnit(ix + 1, iy + 1, seed);
  return mix(mix(a, b, tx), mix(c, d, tx), ty);
}

// Dividing by the summed amplitudes (0.875 for three octaves) keeps the range of a single layer.
// octaves must be at least 1, or total is 0.
double fbm(double x, double y, int octaves, uint32_t seed) {
  double sum = 0, amplitude = 0.5, total = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += amplitude * valueNoise(x, y, seed + uint32_t(i) * 101);
    total += amplitude;
    x = x * 2.03 + 17.1;
    y = y * 2.01 + 3.7;
    amplitude *= 0.5;
  }
  return sum / total;
}

}  // namespace demo
