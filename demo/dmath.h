// Arithmetic for the demo generator that gives the same bits on every machine: trigonometry and
// exponentials built from IEEE operations (+ - * / sqrt are exactly rounded everywhere, unlike the
// C library's transcendental functions), integer hashing and value noise.
#pragma once
#include <cmath>
#include <cstdint>

namespace demo {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;

inline double dsqrt(double x) { return x > 0 ? std::sqrt(x) : 0.0; }
inline double clamp01(double x) { return x < 0 ? 0 : x > 1 ? 1 : x; }
inline double clampTo(double x, double lo, double hi) { return x < lo ? lo : x > hi ? hi : x; }
inline double mix(double a, double b, double t) { return a + (b - a) * t; }
inline double smooth(double e0, double e1, double x) {
  double t = clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}
inline double dfloor(double x) {
  double f = double(int64_t(x));
  return f > x ? f - 1 : f;
}
inline double fract(double x) { return x - dfloor(x); }

// sin and cos by reduction to [-pi/4, pi/4] and Taylor series to the 17th power.
double dsin(double x);
double dcos(double x);
double datan(double x);
double datan2(double y, double x);
double dexp(double x);
double dlog(double x);
inline double dpow(double a, double b) { return a <= 0 ? 0 : dexp(b * dlog(a)); }

// Hashes of integer coordinates to [0, 1).
uint32_t hash32(uint32_t x);
inline uint32_t hash2(int32_t x, int32_t y, uint32_t seed) {
  return hash32(uint32_t(x) * 0x8DA6B343u ^ uint32_t(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu);
}
inline double hashUnit(int32_t x, int32_t y, uint32_t seed) { return (hash2(x, y, seed) >> 8) * (1.0 / 16777216.0); }

// Smooth value noise in [0, 1) and its fractal sum over octaves.
double valueNoise(double x, double y, uint32_t seed);
double fbm(double x, double y, int octaves, uint32_t seed);

// A small deterministic generator for the music, the voices and the layouts.
class Rng {
 public:
  explicit Rng(uint32_t seed) : state_(seed * 2654435761u + 1) {}
  uint32_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  double unit() { return (next() >> 8) * (1.0 / 16777216.0); }
  int below(int n) { return int(next() % uint32_t(n)); }

 private:
  uint32_t state_;
};

}  // namespace demo
