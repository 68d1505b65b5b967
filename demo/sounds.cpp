// The demo's sound files: six pieces of music (the ambient ones the encyclopedia picks from, the
// ending "a1"), the sound effects the scripts play, the voices of the conversation and of the
// Senet remarks, and the lip-sync files of the conversation.
#include "demo/parts.h"
#include "demo/story.h"
#include "demo/synth.h"
#include "audio/apc_encoder.h"
#include "audio/wav_file.h"

namespace demo {

namespace {

// Long enough that the music streamer's first fill of 524,288 bytes comes from the file.
constexpr double kMusicSeconds = 15;

std::vector<uint8_t> apc(const std::vector<int16_t>& samples) {
  return audio::apcEncode(samples.data(), samples.size(), kRate, false);
}

std::vector<uint8_t> wav(std::vector<int16_t> samples) {
  audio::WavSound w;
  w.rate = kRate;
  w.channels = 1;
  w.samples = std::move(samples);
  return audio::wavBytes(w);
}

std::vector<int16_t> effect(const std::vector<double>& s) {
  Track t(0);
  t.s = s;
  return t.clip(0.8);
}

// The lip-sync file: a header of 152 bytes, then (time + 290, shape, 0) per mouth change.
std::vector<uint8_t> lipSync(const std::vector<MouthCue>& cues) {
  std::vector<uint8_t> out(152, 0);
  const char tag[] = "zorvat demo lip sync";
  for (size_t i = 0; tag[i]; ++i) out[i] = uint8_t(tag[i]);
  auto put = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
  };
  for (const MouthCue& c : cues) {
    put(c.ms + 290);
    put(uint32_t(c.shape));
    put(0);
  }
  return out;
}

}  // namespace

bool makeSounds(GameFiles& files, std::string&) {
  static const char* const kPieces[6] = {"a1", "d1", "m2", "k1", "n1", "s1"};
  for (int i = 0; i < 6; ++i)
    files.add(std::string("music/") + kPieces[i] + ".wav", wav(musicPiece(i, kMusicSeconds, 100 + uint32_t(i))));
  files.add("music/gong.apc", apc(effect(gong(3.5))));
  files.add("music/feu.apc", apc(effect(fire(2.0, 5))));
  files.add("music/eau.apc", apc(effect(water(3.0, 6))));
  uint32_t seed = 1;
  for (const DialogueBlock& b : dialogueBlocks()) {
    ++seed;
    char who = speakerOf(b.label);
    if (b.line == "...") continue;  // the closing block: its line is never said
    Voice v = speak(b.line, who == 'p' ? 142 : 98, seed);
    if (who == 'r') {
      files.add("music/FR/" + b.label + ".apc", apc(v.samples));
    } else {
      files.add("sound/FR/" + b.label + ".apc", apc(v.samples));
      files.add("syc/FR/" + b.label + ".syc", lipSync(v.mouth));
    }
  }
  files.add("sound/FR/null.syc", lipSync({{0, 1}}));
  return true;
}

}  // namespace demo
