// Instruments, effects, music and voices of the demo, synthesised sample by sample.
#include "demo/synth.h"

#include <algorithm>
#include <cmath>

#include "demo/characters.h"
#include "demo/dmath.h"
#include "demo/game_files.h"
#include "graphics/code_page.h"

namespace demo {

namespace {

// Builds all the demo's sound from three sources: a sine table, seeded noise and two-pole
// resonators that colour the noise. Each instrument or effect returns its samples as doubles at
// kRate, with no fixed loudness. Music is mixed by adding such sounds into a Track, and
// Track::clip brings the result to 16 bits at the very end. Speech takes another path: the text
// becomes a list of sounds, and one loop runs a buzz and a hiss through resonators that keep their
// state from sound to sound, noting the mouth shapes on the way. Random draws come in sequence
// from one generator per call, so adding or removing a draw changes what follows it.
const std::vector<double>& sineTable() {
  static const std::vector<double> table = [] {
    // One entry more than the 4096 steps: the last repeats the start of the circle, so that
    // interpolation from step 4095 has a right-hand neighbour.
    std::vector<double> t(4097);
    for (int i = 0; i <= 4096; ++i) t[size_t(i)] = dsin(i * kTwoPi / 4096);
    return t;
  }();
  return table;
}

double noise(Rng& r) { return r.unit() * 2 - 1; }

// Multiplies a rise and a fall, so in a sound shorter than the two together both apply at once and
// full level is not reached. With attack 0.08, length 1 and release 0.15, the level is 0.5 at t =
// 0.04 and again at t = 0.925. An attack or release of zero skips that ramp and its division.
double envelope(double t, double attack, double length, double release) {
  if (t < 0 || t > length) return 0;
  double a = attack > 0 ? clamp01(t / attack) : 1;
  double r = release > 0 ? clamp01((length - t) / release) : 1;
  return a * r;
}

}  // namespace

// Takes the phase in turns, not radians: 0.25 is the crest, and whole turns drop out, so callers
// may let a phase grow. A phase of 1.25 leaves 0.25, which is table step 1024 exactly; between
// steps the value is interpolated linearly.
double sineAt(double phase) {
  const auto& t = sineTable();
  double p = (phase - dfloor(phase)) * 4096;
  int i = int(p);
  double f = p - i;
  return t[size_t(i)] + (t[size_t(i) + 1] - t[size_t(i)]) * f;
}

// Places a pair of poles: the bandwidth sets their radius r and the frequency their angle, the
// quarter turn making a cosine out of the sine. The bandwidth must be positive to keep r below 1,
// or the ringing would not die away. The past outputs are left alone, which lets water, wind and
// speak retune a resonator in mid-sound without a break.
void Resonator::set(double frequency, double bandwidth) {
  double r = dexp(-kPi * bandwidth / kRate);
  double c = sineAt(frequency / kRate + 0.25);
  a1_ = 2 * r * c;
  a2_ = -r * r;
  gain_ = 1 - r;
}

double Resonator::run(double x) {
  double y = gain_ * x + a1_ * y1_ + a2_ * y2_;
  // The older output has to be moved before the newer one is overwritten, or both would hold the
  // same sample.
  y2_ = y1_;
  y1_ = y;
  return y;
}

// Adds to what is already there, so sounds can overlap. A sound that runs past the end of the
// track is cut, since the track does not grow; notes near the end of a piece rely on this.
void Track::add(size_t at, const std::vector<double>& sound, double gain) {
  for (size_t i = 0; i < sound.size() && at + i < s.size(); ++i) s[at + i] += sound[i] * gain;
}

// Scales the whole track so that its loudest sample lands on the given peak: 0.75 gives 24575.
// Only the balance between sounds matters before this point, not their absolute level. The peak
// must not exceed 1, or the result would not fit in 16 bits.
std::vector<int16_t> Track::clip(double peak) const {
  // The tiny floor keeps a silent or empty track from dividing by zero; silence comes out as
  // zeros.
  double m = 1e-9;
  for (double v : s) m = std::max(m, std::abs(v));
  std::vector<int16_t> out(s.size());
  for (size_t i = 0; i < s.size(); ++i) out[i] = int16_t(dfloor(s[i] / m * peak * 32767 + 0.5));
  return out;
}

// A string made of a loop of noise one period long. Each pass blends every sample with its
// neighbour and takes off a little, so the noise turns into a tone that darkens and fades. High
// notes have shorter loops, go round more often and die sooner. The frequency must be above zero.
std::vector<double> pluck(double frequency, double seconds, uint32_t seed, double brightness) {
  Rng r(seed);
  size_t n = std::max<size_t>(2, size_t(kRate / frequency));
  std::vector<double> line(n);
  for (double& v : line) v = noise(r);
  std::vector<double> out(size_t(seconds * kRate));
  double last = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    size_t k = i % n;
    double next = line[(k + 1) % n];
    // At brightness 1 a sample keeps only itself, and at 0 it is a plain average with the next.
    // The harp's 0.45 weighs them 0.725 and 0.275.
    double v = (line[k] * (0.5 + 0.5 * brightness) + next * (0.5 - 0.5 * brightness)) * 0.996;
    // The old value is kept for the output before the loop is overwritten, so the first pass plays
    // the raw noise of the pluck.
    last = line[k];
    line[k] = v;
    out[i] = last * envelope(i / double(kRate), 0.002, seconds, 0.05);
  }
  return out;
}

std::vector<double> drum(double frequency, double seconds, uint32_t seed) {
  Rng r(seed);
  std::vector<double> out(size_t(seconds * kRate));
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = i / double(kRate);
    // The skin starts 60 percent sharp and settles quickly: a drum of 90 Hz begins at 144. Because
    // the frequency moves, the phase is summed step by step; multiplying it by t would bend the
    // pitch wrongly.
    double f = frequency * (1 + 0.6 * dexp(-t * 30));
    phase += f / kRate;
    out[i] = (sineAt(phase) * 0.8 + noise(r) * 0.25 * dexp(-t * 60)) * dexp(-t * 9);
  }
  return out;
}

std::vector<double> flute(double frequency, double seconds, uint32_t seed) {
  Rng r(seed);
  Resonator breath;
  breath.set(frequency * 2, 300);
  std::vector<double> out(size_t(seconds * kRate));
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = i / double(kRate);
    // The vibrato, 0.6 percent at most, grows in over the first half second, so short notes stay
    // nearly straight.
    double vibrato = 1 + 0.006 * sineAt(t * 5.2) * clamp01(t * 2);
    phase += frequency * vibrato / kRate;
    double tone = sineAt(phase) + 0.25 * sineAt(phase * 2) + 0.08 * sineAt(phase * 3);
    out[i] = (tone + 3 * breath.run(noise(r))) * envelope(t, 0.08, seconds, 0.15);
  }
  return out;
}

// The partials are not whole multiples of 98 Hz, which gives the metallic sound. Higher ones are
// weaker and fade faster, the decay rate going from 0.9 for the first to 4.9 for the sixth, so the
// gong darkens as it rings. The opening ramp of 5 ms avoids a click.
std::vector<double> gong(double seconds) {
  static const double ratios[6] = {1, 1.52, 2.1, 2.74, 3.42, 4.19};
  std::vector<double> out(size_t(seconds * kRate));
  for (size_t i = 0; i < out.size(); ++i) {
    double t = i / double(kRate), v = 0;
    for (int k = 0; k < 6; ++k)
      v += sineAt(t * 98 * ratios[k] + 0.003 * k * sineAt(t * 3)) * dexp(-t * (0.9 + 0.8 * k)) / (1 + k * 0.5);
    out[i] = v * clamp01(t * 200);
  }
  return out;
}

std::vector<double> chime(double seconds) {
  std::vector<double> out(size_t(seconds * kRate));
  for (size_t i = 0; i < out.size(); ++i) {
    double t = i / double(kRate);
    out[i] = (sineAt(t * 880) * dexp(-t * 2.5) + 0.5 * sineAt(t * 1320) * dexp(-t * 3.5) +
              0.3 * sineAt(t * 2217) * dexp(-t * 5)) * clamp01(t * 300);
  }
  return out;
}

std::vector<double> fire(double seconds, uint32_t seed) {
  Rng r(seed);
  Resonator rumble, crack;
  rumble.set(180, 260);
  crack.set(2400, 1400);
  std::vector<double> out(size_t(seconds * kRate));
  double pop = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = i / double(kRate);
    // Each sample has a small chance to start a crackle, which loses half its strength in about 46
    // samples. The chance is per sample, so another kRate would change how many crackles fall in a
    // second.
    if (r.unit() < 0.0012) pop = 1;
    pop *= 0.985;
    out[i] = (rumble.run(noise(r)) * 6 + crack.run(noise(r) * pop) * 3) * envelope(t, 0.15, seconds, 0.4);
  }
  return out;
}

std::vector<double> water(double seconds, uint32_t seed) {
  Rng r(seed);
  Resonator band;
  std::vector<double> out(size_t(seconds * kRate));
  for (size_t i = 0; i < out.size(); ++i) {
    double t = i / double(kRate);
    // Retuning costs an exponential and a table lookup, so it is done once in 32 samples, which is
    // enough for such a slow sweep. Sample 0 is among them, so the filter is tuned before its
    // first use.
    if (i % 32 == 0) band.set(380 + 260 * sineAt(t * 0.7) + 120 * sineAt(t * 2.3), 180);
    double lap = 0.55 + 0.45 * sineAt(t * 0.45);
    out[i] = band.run(noise(r)) * 8 * lap * envelope(t, 0.3, seconds, 0.6);
  }
  return out;
}

std::vector<double> wind(double seconds, uint32_t seed) {
  Rng r(seed);
  Resonator band;
  std::vector<double> out(size_t(seconds * kRate));
  for (size_t i = 0; i < out.size(); ++i) {
    double t = i / double(kRate);
    if (i % 64 == 0) band.set(500 + 300 * sineAt(t * 0.21) + 150 * sineAt(t * 0.53), 400);
    out[i] = band.run(noise(r)) * 5 * (0.6 + 0.4 * sineAt(t * 0.3)) * envelope(t, 0.8, seconds, 0.8);
  }
  return out;
}

std::vector<double> footsteps(double seconds, double every, uint32_t seed) {
  Rng r(seed);
  std::vector<double> out(size_t(seconds * kRate));
  // The step interval must be positive or the loop would not end. Stopping 0.3 s early leaves room
  // for a thud of 0.25 s: with 2 seconds and a step every 0.6, the feet fall at 0.2, 0.8 and 1.4.
  for (double at = 0.2; at < seconds - 0.3; at += every) {
    std::vector<double> thud = drum(70, 0.25, r.next());
    Resonator grit;
    grit.set(1800, 1500);
    for (size_t i = 0; i < thud.size(); ++i)
      thud[i] = thud[i] * 0.6 + grit.run(noise(r)) * 4 * dexp(-(i / double(kRate)) * 25);
    for (size_t i = 0; i < thud.size() && size_t(at * kRate) + i < out.size(); ++i) out[size_t(at * kRate) + i] += thud[i];
  }
  return out;
}

// ---- music ----

std::vector<int16_t> musicPiece(int style, double seconds, uint32_t seed) {
  struct Style {
    std::vector<int> mode;
    double root, bpm;
    bool drums;
  };
  static const Style styles[6] = {
      {{0, 1, 4, 5, 7, 8, 10}, 146.83, 84, true},   // the ending: solemn
      {{0, 2, 3, 5, 7, 9, 10}, 164.81, 96, true},   // by day
      {{0, 1, 4, 5, 7, 8, 11}, 130.81, 72, false},  // the hall
      {{0, 2, 3, 5, 7, 8, 10}, 138.59, 80, true},
      {{0, 3, 5, 7, 10}, 146.83, 66, false},        // the night
      {{0, 2, 4, 6, 7, 9, 11}, 155.56, 90, true},   // the quay
  };
  // Larger style numbers wrap round, 7 playing as 1; a negative one would index before the table.
  const Style& st = styles[style % 6];
  Rng r(seed);
  Track track(seconds);
  // Turns a degree of the mode into a frequency, carrying into other octaves at either end. In a
  // mode of seven notes, degree 9 is the third note one octave up, and -1 is the last note one
  // octave down; in the mode of five, 7 is already the third note of the next octave.
  auto note = [&](int degree, int octave) {
    int n = int(st.mode.size());
    int d = ((degree % n) + n) % n, o = octave + (degree - d) / n;
    double semis = st.mode[size_t(d)] + 12 * o;
    return st.root * dpow(2, semis / 12);
  };
  double beat = 60 / st.bpm;
  int beats = int(seconds / beat);
  // The drone: the root and its fifth, breathing.
  std::vector<double> drone(size_t(seconds * kRate));
  // Against the lowest tone at half the root, 0.75 of the root is a pure fifth and the root itself
  // the octave.
  for (size_t i = 0; i < drone.size(); ++i) {
    double t = i / double(kRate);
    drone[i] = (sineAt(t * st.root / 2) + 0.5 * sineAt(t * st.root * 0.75) + 0.2 * sineAt(t * st.root)) *
               (0.7 + 0.3 * sineAt(t * 0.1)) * envelope(t, 1.5, seconds, 1.5);
  }
  track.add(0, drone, 0.18);
  // Harp chords, a flute melody over them, a frame drum.
  int chord = 0, melody = 7;
  // The last beat starts no new notes, so that the strings can ring out: 10 seconds at 96 beats a
  // minute make 16 beats, of which 15 are played.
  for (int b = 0; b < beats - 1; ++b) {
    size_t at = size_t(b * beat * kRate);
    // A new chord every four beats, on the first, fourth or fifth degree of the mode, counted from
    // 0 here.
    if (b % 4 == 0) chord = (r.below(3) == 0) ? 0 : r.below(2) ? 3 : 4;
    for (int k = 0; k < 2; ++k) {
      int degree = chord + (k == 0 ? 0 : 2 + 2 * r.below(2));
      track.add(at + size_t(k * beat / 2 * kRate), pluck(note(degree, 1), 1.6, r.next(), 0.45), 0.32);
    }
    // The melody waits for the first four beats, then enters on even beats and sometimes rests. It
    // walks at most two degrees at a time between 4 and 12, which keeps it singable above the
    // harp.
    if (b >= 4 && b % 2 == 0 && r.below(5) != 0) {
      melody = std::clamp(melody + r.below(5) - 2, 4, 12);
      double len = beat * (1 + r.below(2));
      track.add(at, flute(note(melody, 1), len, r.next()), 0.2);
    }
    if (st.drums) {
      if (b % 2 == 0) track.add(at, drum(90, 0.4, r.next()), 0.5);
      if (b % 4 == 3) track.add(at + size_t(beat / 2 * kRate), drum(260, 0.12, r.next()), 0.25);
    }
  }
  // Fades the finished mix as a whole, so notes cut by the end of the track do not stop with a
  // click.
  for (size_t i = 0; i < track.s.size(); ++i) track.s[i] *= envelope(i / double(kRate), 0.05, seconds, 0.8);
  return track.clip(0.75);
}

// ---- voices ----

namespace {

enum class Kind { Vowel, Fricative, Plosive, Nasal, Liquid, Pause };
// The tables below fill this by position, so the order of the fields must not change. Pauses leave
// the frequencies at zero, and their length is all that counts.
struct Sound {
  Kind kind;
  double f1, f2, f3;  // formants (voiced) or the noise's centre in f1 (fricatives, bursts)
  bool voiced;
  double ms;
  Mouth mouth;
};

Sound vowel(char v) {
  switch (v) {
    case 'a': return {Kind::Vowel, 750, 1300, 2500, true, 105, Mouth::Wide};
    case 'e': return {Kind::Vowel, 400, 2050, 2700, true, 95, Mouth::Open};
    case 'E': return {Kind::Vowel, 550, 1800, 2500, true, 100, Mouth::Open};
    case 'i': return {Kind::Vowel, 290, 2250, 2900, true, 90, Mouth::Spread};
    case 'o': return {Kind::Vowel, 450, 850, 2500, true, 105, Mouth::Round};
    case 'u': return {Kind::Vowel, 310, 760, 2300, true, 95, Mouth::Small};
    case 'y': return {Kind::Vowel, 290, 1800, 2200, true, 90, Mouth::Small};
    case '@': return {Kind::Vowel, 480, 1450, 2450, true, 70, Mouth::Half};  // the mute e
    case 'A': return {Kind::Vowel, 650, 1050, 2500, true, 115, Mouth::Half};  // nasal vowels
    case 'O': return {Kind::Vowel, 480, 800, 2400, true, 115, Mouth::Round};
    default: return {Kind::Vowel, 560, 1500, 2500, true, 110, Mouth::Half};
  }
}

Sound consonant(char c) {
  switch (c) {
    case 'p': return {Kind::Plosive, 900, 0, 0, false, 60, Mouth::Pressed};
    case 'b': return {Kind::Plosive, 700, 0, 0, true, 55, Mouth::Pressed};
    case 't': return {Kind::Plosive, 3800, 0, 0, false, 55, Mouth::Teeth};
    case 'd': return {Kind::Plosive, 3000, 0, 0, true, 50, Mouth::Teeth};
    case 'k': return {Kind::Plosive, 2000, 0, 0, false, 60, Mouth::Narrow};
    case 'g': return {Kind::Plosive, 1700, 0, 0, true, 55, Mouth::Narrow};
    case 'f': return {Kind::Fricative, 4200, 0, 0, false, 80, Mouth::Lip};
    case 'v': return {Kind::Fricative, 3600, 0, 0, true, 65, Mouth::Lip};
    case 's': return {Kind::Fricative, 6000, 0, 0, false, 85, Mouth::Teeth};
    case 'z': return {Kind::Fricative, 5200, 0, 0, true, 70, Mouth::Teeth};
    case 'S': return {Kind::Fricative, 3000, 0, 0, false, 85, Mouth::Round};
    case 'Z': return {Kind::Fricative, 2700, 0, 0, true, 70, Mouth::Round};
    case 'm': return {Kind::Nasal, 280, 1100, 2400, true, 65, Mouth::Pressed};
    case 'n': return {Kind::Nasal, 280, 1500, 2500, true, 60, Mouth::Teeth};
    case 'l': return {Kind::Liquid, 360, 1300, 2700, true, 55, Mouth::Teeth};
    case 'r': return {Kind::Liquid, 500, 1250, 2300, true, 55, Mouth::Narrow};
    case 'w': return {Kind::Liquid, 320, 700, 2300, true, 45, Mouth::Small};
    default: return {Kind::Liquid, 300, 2100, 2800, true, 45, Mouth::Spread};  // j
  }
}

// The text's letters, lower-cased, with the accented vowels folded into the vowel codes above.
std::u32string letters(const std::string& s) {
  std::u32string out;
  for (char32_t cp : graphics::utf8CodePoints(s)) {
    if (cp >= 'A' && cp <= 'Z') cp += 32;
    switch (cp) {
      case U'é': cp = U'1'; break;  // closed e
      case U'è': case U'ê': case U'ë': cp = U'2'; break;
      case U'à': case U'â': cp = 'a'; break;
      case U'î': case U'ï': cp = 'i'; break;
      case U'ô': cp = 'o'; break;
      case U'û': case U'ù': cp = 'u'; break;
      case U'ç': cp = U'3'; break;
      case U'œ': cp = 'e'; break;
      case U'É': cp = U'1'; break;
      default: break;
    }
    out += cp;
  }
  return out;
}

bool isVowelLetter(char32_t c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'y' || c == '1' || c == '2'; }
bool isLetter(char32_t c) { return (c >= 'a' && c <= 'z') || c == '1' || c == '2' || c == '3'; }

// French spelling to sounds, roughly: enough to shape a voice and its lips.
std::vector<Sound> sounds(const std::string& text) {
  std::u32string t = letters(text);
  std::vector<Sound> out;
  // Reading past the end gives a space, so the last word ends like any other and no test needs a
  // bounds check.
  auto at = [&](size_t i) -> char32_t { return i < t.size() ? t[i] : U' '; };
  for (size_t i = 0; i < t.size();) {
    char32_t c = t[i];
    if (!isLetter(c)) {
      // Punctuation sets the rhythm: 200 ms for a comma, 360 for the end of a sentence, 22 between
      // words. In "Hori ?" the space and the mark both count, 382 ms together.
      if (c == ',' || c == ';' || c == ':') out.push_back({Kind::Pause, 0, 0, 0, false, 200, Mouth::Rest});
      else if (c == '.' || c == '!' || c == '?') out.push_back({Kind::Pause, 0, 0, 0, false, 360, Mouth::Rest});
      else if (c == ' ' || c == '-' || c == '\'') out.push_back({Kind::Pause, 0, 0, 0, false, 22, Mouth::Rest});
      ++i;
      continue;
    }
    bool wordEnd = !isLetter(at(i + 1));
    size_t wordStart = i;
    while (wordStart > 0 && isLetter(t[wordStart - 1])) --wordStart;
    auto two = [&](const char* s) { return at(i) == char32_t(s[0]) && at(i + 1) == char32_t(s[1]); };
    bool beforeConsonant = !isVowelLetter(at(i + 2));
    if (two("ou")) { out.push_back(vowel('u')); i += 2; continue; }
    if (two("oi")) { out.push_back(consonant('w')); out.push_back(vowel('a')); i += 2; continue; }
    if (two("ai") || two("ei")) { out.push_back(vowel('E')); i += 2; continue; }
    if (two("au")) { out.push_back(vowel('o')); i += 2; continue; }
    if (two("eu")) { out.push_back(vowel('@')); i += 2; continue; }
    // The n or m melts into the vowel only if no vowel follows. In "temple" the "em" is nasal
    // before p, while "lune" keeps a sounded u and n.
    if ((two("an") || two("en") || two("am") || two("em")) && beforeConsonant) { out.push_back(vowel('A')); i += 2; continue; }
    if ((two("on") || two("om")) && beforeConsonant) { out.push_back(vowel('O')); i += 2; continue; }
    if ((two("in") || two("un")) && beforeConsonant) { out.push_back(vowel('E')); i += 2; continue; }
    if (two("ch")) { out.push_back(consonant('S')); i += 2; continue; }
    if (two("qu")) { out.push_back(consonant('k')); i += 2; continue; }
    if (two("ph")) { out.push_back(consonant('f')); i += 2; continue; }
    if (two("gn")) { out.push_back(consonant('n')); out.push_back(consonant('j')); i += 2; continue; }
    if (c == at(i + 1) && !isVowelLetter(c)) { ++i; continue; }  // double consonants sound once
    // Only the very last letter of a word can fall silent, and never its first: "temple" loses its
    // e, while "temples" loses the s and keeps the e. A single letter, like the d of "d'or", is
    // sounded.
    if (wordEnd && i - wordStart >= 1 && (c == 's' || c == 't' || c == 'd' || c == 'x' || c == 'z' || c == 'e')) {
      if (c == 'e' && i - wordStart == 1) out.push_back(vowel('@'));  // le, de, je
      ++i;
      continue;
    }
    // Moving on first means that at(i) now reads the following letter, which decides whether c and
    // g are soft or hard.
    ++i;
    switch (c) {
      case 'a': case 'i': case 'o': case 'u': out.push_back(vowel(char(c))); break;
      case 'y': out.push_back(vowel('i')); break;
      case 'e': out.push_back(vowel('@')); break;
      case '1': out.push_back(vowel('e')); break;
      case '2': out.push_back(vowel('E')); break;
      case '3': out.push_back(consonant('s')); break;
      case 'c': out.push_back(consonant(at(i) == 'e' || at(i) == 'i' || at(i) == 'y' ? 's' : 'k')); break;
      case 'g': out.push_back(consonant(at(i) == 'e' || at(i) == 'i' ? 'Z' : 'g')); break;
      case 'j': out.push_back(consonant('Z')); break;
      case 'h': break;
      case 'x': out.push_back(consonant('k')); out.push_back(consonant('s')); break;
      case 'q': out.push_back(consonant('k')); break;
      default: out.push_back(consonant(char(c))); break;
    }
  }
  return out;
}

}  // namespace

// Plays the sounds one after another into a single buffer. Amplitude, formants and phase carry
// over from each sound to the next, which joins them into speech rather than separate beeps. Text
// without any sound gives a short silence and one resting mouth.
Voice speak(const std::string& text, double pitch, uint32_t seed) {
  std::vector<Sound> seq = sounds(text);
  Rng r(seed);
  double total = 0.25;
  for (const Sound& s : seq) total += s.ms / 1000;
  std::vector<double> out(size_t(total * kRate) + kRate / 4, 0.0);
  Voice voice;
  Resonator f1, f2, f3, hiss;
  double cf1 = 500, cf2 = 1500, cf3 = 2500, phase = 0, tilt = 0, amp = 0;
  size_t pos = size_t(0.05 * kRate);
  bool question = text.find('?') != std::string::npos, exclaim = text.find('!') != std::string::npos;
  double spoken = 0;
  for (size_t k = 0; k < seq.size(); ++k) {
    const Sound& s = seq[k];
    // The cue is taken before the samples are made, so it marks the start of the sound, in
    // milliseconds; the times only increase because pos does.
    voice.mouth.push_back({uint32_t(pos * 1000 / kRate), mouthShape(s.mouth)});
    size_t n = size_t(s.ms / 1000 * kRate);
    bool lastVowel = true;
    // Looks ahead for another vowel, since only the last one of the whole text carries the rise of
    // a question.
    for (size_t j = k + 1; j < seq.size() && lastVowel; ++j) lastVowel = seq[j].kind != Kind::Vowel;
    for (size_t i = 0; i < n && pos < out.size(); ++i, ++pos) {
      double t = i / double(n);
      double progress = spoken / total;
      // The pitch falls through the line, rises at the end of a question, trembles a little.
      double f0 = pitch * (1.12 - 0.22 * progress) * (1 + (exclaim ? 0.08 : 0));
      if (question && lastVowel && s.kind == Kind::Vowel) f0 *= 1 + 0.35 * t;
      f0 *= 1 + 0.015 * sineAt(pos / double(kRate) * 5.5) + 0.01 * (valueNoise(pos / 900.0, 0, seed) - 0.5);
      // Formants glide about half of the remaining way every 16 samples, so one sound slides into
      // the next. Fricatives and pauses are left out because their f1 is a noise centre or zero,
      // not a formant of the voice.
      if (i % 16 == 0 && s.kind != Kind::Fricative && s.kind != Kind::Pause) {
        double k1 = 0.12;
        cf1 += (s.f1 - cf1) * k1 * 4;
        cf2 += (s.f2 - cf2) * k1 * 4;
        cf3 += (s.f3 - cf3) * k1 * 4;
        f1.set(cf1, 90);
        f2.set(cf2, 120);
        f3.set(cf3, 180);
      }
      double target = s.kind == Kind::Pause     ? 0
                      : s.kind == Kind::Plosive ? (t < 0.55 ? (s.voiced ? 0.15 : 0) : 0.6)
                      : s.kind == Kind::Nasal   ? 0.45
                      : s.kind == Kind::Liquid  ? 0.6
                      : s.kind == Kind::Fricative ? (s.voiced ? 0.35 : 0)
                                                  : 1.0;
      // Eases towards the target, covering about 63 percent of the gap in 250 samples; jumping
      // there would click at every border between sounds.
      amp += (target - amp) * 0.004;
      phase += f0 / kRate;
      // The sawtooth below needs a phase between 0 and 1, so whole turns are removed as they build
      // up.
      phase -= dfloor(phase);
      double source = phase * 2 - 1;  // a sawtooth, softened
      tilt += (source - tilt) * 0.35;
      double voiced = f1.run(tilt) + f2.run(tilt) * 1.1 + f3.run(tilt) * 0.7;
      double noiseOut = 0;
      if (s.kind == Kind::Fricative || (s.kind == Kind::Plosive && t >= 0.55)) {
        if (i == 0 || (s.kind == Kind::Plosive && i == size_t(n * 0.55))) hiss.set(s.f1, s.f1 * 0.35);
        // A plosive's burst is strongest as the closure opens at 55 percent of its length and has
        // almost gone by its end. A fricative swells and fades over its own length, with t running
        // from 0 to 1.
        double level = s.kind == Kind::Plosive ? dexp(-(t - 0.55) * 12) * 0.9 : envelope(t, 0.2, 1, 0.25) * 0.5;
        noiseOut = hiss.run(noise(r)) * level * 14;
      }
      out[pos] = voiced * amp * 6 + noiseOut;
    }
    spoken += s.ms / 1000;
  }
  // Closes the mouth when the last sound ends; otherwise the last shape would have no end mark.
  voice.mouth.push_back({uint32_t(pos * 1000 / kRate), mouthShape(Mouth::Rest)});
  // Keeps a tenth of a second of silence after the last sound and drops the rest of the spare
  // room; the minimum stops the buffer from growing.
  out.resize(std::min(out.size(), pos + size_t(kRate / 10)));
  // An empty track borrows the finished samples only to use clip, which brings every line to the
  // same peak, whatever its vowels or pitch.
  Track track(0);
  track.s = std::move(out);
  voice.samples = track.clip(0.8);
  return voice;
}

}  // namespace demo
