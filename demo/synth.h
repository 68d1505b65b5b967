// The demo's sound synthesis: a sine table, plucked strings, drums, a breathy flute, noise
// through resonant filters, the music pieces built from them, and a voice made from a text
// (formants shaped by its letters) with the mouth shapes that go with it. Everything is
// arithmetic on the generator's own tables, so every machine makes the same samples.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace demo {

constexpr int kRate = 22050;

double sineAt(double phase);  // phase in turns

// A two-pole resonator (a formant, a band of noise).
class Resonator {
 public:
  void set(double frequency, double bandwidth);
  double run(double x);

 private:
  double a1_ = 0, a2_ = 0, gain_ = 0, y1_ = 0, y2_ = 0;
};

// A mix buffer of float samples at 22,050 Hz; clip() makes 16-bit samples of it.
struct Track {
  std::vector<double> s;
  explicit Track(double seconds) : s(size_t(seconds * kRate), 0.0) {}
  void add(size_t at, const std::vector<double>& sound, double gain);
  std::vector<int16_t> clip(double peak = 0.85) const;  // normalised to the peak
};

std::vector<double> pluck(double frequency, double seconds, uint32_t seed, double brightness = 0.5);
std::vector<double> drum(double frequency, double seconds, uint32_t seed);
std::vector<double> flute(double frequency, double seconds, uint32_t seed);
std::vector<double> gong(double seconds);
std::vector<double> fire(double seconds, uint32_t seed);
std::vector<double> water(double seconds, uint32_t seed);
std::vector<double> wind(double seconds, uint32_t seed);
std::vector<double> footsteps(double seconds, double every, uint32_t seed);
std::vector<double> chime(double seconds);

// A piece of music: a drone, a harp melody, a flute and a frame drum, in a mode and a tempo
// chosen by the style.
std::vector<int16_t> musicPiece(int style, double seconds, uint32_t seed);

// A spoken line: 16-bit samples and the mouth shapes (time in milliseconds, shape 0 to 26).
struct MouthCue {
  uint32_t ms;
  int shape;
};
struct Voice {
  std::vector<int16_t> samples;
  std::vector<MouthCue> mouth;
};
// pitch: the speaker's base pitch in Hz (an old man about 100, a young one 140).
Voice speak(const std::string& utf8, double pitch, uint32_t seed);

}  // namespace demo
