// zorvat-tool apc: describe APC sound files, decode them to WAV and encode WAV files to APC; and
// the `info` probes for APC and WAV files.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "audio/apc_decoder.h"
#include "audio/apc_encoder.h"
#include "audio/wav_file.h"
#include "tools/command.h"
#include "tools/file_kind.h"
#include "tools/tool_files.h"

namespace tool {

namespace {

// The size test comes first, so the comparison never reads past a short file. It also covers
// describeApc, which reads the header and the version bytes without a check of its own.
bool isApc(const std::vector<uint8_t>& bytes) {
  return bytes.size() >= audio::apcHeaderSize && std::memcmp(bytes.data(), "VASK_APC", 8) == 0;
}

std::string seconds(uint64_t frames, uint32_t rate) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f s", rate ? double(frames) / rate : 0.0);
  return text;
}

// The caller must have checked the kind first: with fewer bytes than a header, the data size below
// would wrap round to a huge number.
std::string describeApc(const std::vector<uint8_t>& bytes) {
  audio::ApcHeader h = audio::apcReadHeader(bytes.data());
  std::string version(bytes.begin() + 8, bytes.begin() + 12);
  uint64_t held = audio::apcDataFrames(h, bytes.size());
  std::string text = "APC sound, version " + version + (version == "1.20" ? "" : " (videos refuse it; sound effects decode it)") + "\n";
  text += "channels: " + std::string(h.channels() == 2 ? "2 (stereo)" : "1 (mono)") +
          ", flags " + std::to_string(h.flags) + "\n";
  text += "rate: " + std::to_string(h.rate) + " Hz\n";
  text += "frames: " + std::to_string(h.frames) + " (" + seconds(h.frames, h.rate) + ")\n";
  text += "initial predictors: " + std::to_string(h.predictor[0]) + ", " + std::to_string(h.predictor[1]) + "\n";
  text += "data: " + std::to_string(bytes.size() - audio::apcHeaderSize) + " bytes, " + std::to_string(held) +
          " frames";
  // Both counts are unsigned, so the comparison also keeps the subtraction from wrapping. A header
  // of 1,000 frames over data for 600 reports 400 missing; data beyond the header's count gets no
  // remark.
  if (held < h.frames) text += " (" + std::to_string(h.frames - held) + " frames missing: decoded as silence)";
  return text + "\n";
}

bool probeApc(const std::string&, const std::vector<uint8_t>& bytes, std::string& text) {
  if (!isApc(bytes)) return false;
  text = describeApc(bytes);
  return true;
}

// True means the file was recognised, not that it can be used: a WAV that parseWav refuses still
// returns true, with the reason as its text. The 12 bytes cover "RIFF" at 0 and "WAVE" at 8; the
// four between are not looked at.
bool probeWav(const std::string&, const std::vector<uint8_t>& bytes, std::string& text) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return false;
  audio::WavSound sound;
  std::string error;
  if (!audio::parseWav(bytes.data(), bytes.size(), sound, error)) {
    text = "WAV file, not usable by the engine: " + error;
    return true;
  }
  text = "WAV sound, 16-bit PCM\nchannels: " + std::to_string(sound.channels) + "\nrate: " +
         std::to_string(sound.rate) + " Hz\nframes: " + std::to_string(sound.frames()) + " (" +
         seconds(sound.frames(), sound.rate) + ")\n";
  return true;
}

int runInfo(const std::string& path) {
  std::vector<uint8_t> bytes;
  std::string error;
  if (!readWholeFile(path, bytes, error) || !expectKind(path, bytes, Kind::Apc, error)) return fail(error);
  std::fputs(describeApc(bytes).c_str(), stdout);
  return 0;
}

// The output is checked before the input is read, so a refused output path ends the command before
// any decoding.
int runDecode(const std::string& in, const std::string& out) {
  std::vector<uint8_t> bytes;
  std::string error;
  if (!mayWrite(out, Kind::Wav, error) || !readWholeFile(in, bytes, error) ||
      !expectKind(in, bytes, Kind::Apc, error))
    return fail(error);
  audio::ApcStream stream;
  // The stream serves only for this check. A non-zero code is a warning, and the decoding below
  // starts afresh from the file's bytes.
  if (int code = audio::apcOpen(bytes.data(), bytes.size(), &stream))
    std::fprintf(stderr, "zorvat-tool: %s: %s; decoded all the same, as the sound-effect loader does\n", in.c_str(),
                 audio::apcErrorText(code).c_str());
  audio::ApcHeader h = audio::apcReadHeader(bytes.data());
  // The WAV holds what the data holds: a header may claim far more frames than follow it.
  uint64_t held = audio::apcDataFrames(h, bytes.size());
  // The smaller count wins: 1,000 claimed and 600 held give 600, while 1,000 claimed and 1,001
  // held give 1,000, leaving out the surplus.
  uint64_t frames = std::min<uint64_t>(h.frames, held);
  if (held < h.frames)
    std::fprintf(
        stderr,
        "zorvat-tool: %s: the header claims %u frames, the data holds %llu: the WAV holds those (the game "
        "plays silence for the rest)\n",
        in.c_str(), h.frames, (unsigned long long)held);
  // Samples count each channel separately, so 600 stereo frames need 1,200.
  uint64_t samples = frames * h.channels();
  audio::WavSound sound;
  sound.channels = int(h.channels());
  sound.rate = h.rate;
  // Only the rate written to the WAV changes here; the decoded samples stay the same.
  if (sound.rate == 0) {
    std::fprintf(stderr, "zorvat-tool: %s: rate 0 in the header; writing 22050 Hz\n", in.c_str());
    sound.rate = 22050;
  }
  // The decoder writes through a bare pointer and a count, so the buffer must have its full size
  // before the call.
  sound.samples.resize(size_t(samples));
  audio::apcDecodeFile(bytes.data(), bytes.size(), sound.samples.data(), sound.samples.size());
  if (!writeSound(out, sound, error)) return fail(error);
  return 0;
}

int runEncode(const std::string& in, const std::string& out) {
  audio::WavSound sound;
  std::string error;
  if (!readSound(in, sound, error)) return fail(error);
  // The length goes in as frames, not samples: passing samples.size() would double it for stereo.
  std::vector<uint8_t> bytes = audio::apcEncode(sound.samples.data(), sound.frames(), sound.rate, sound.channels == 2);
  if (!writeWholeFile(out, bytes, error)) return fail(error);
  return 0;
}

int runApc(const std::vector<std::string>& argv) {
  Args args(argv, {});
  const std::vector<std::string>& p = args.positional();
  const char* usage =
      "usage: zorvat-tool apc info FILE.apc\n"
      "       zorvat-tool apc decode IN.apc OUT.wav\n"
      "       zorvat-tool apc encode IN.wav OUT.apc\n"
      "APC is the engine's 4-bit ADPCM sound format. decode writes the whole file as the engine\n"
      "decodes it (16-bit PCM at the header's rate, stereo when its flags say so); encode takes\n"
      "16-bit PCM WAV, mono or stereo, at any rate.\n";
  if (args.wantsHelp()) {
    std::fputs(usage, stdout);
    return 0;
  }
  std::vector<std::string> unknown = args.unknown({});
  if (!unknown.empty()) return usageFail("apc: unknown option --" + unknown[0]);
  // The count is tested before p[0], so an empty command line indexes nothing. "decode" with one
  // path matches no case and falls through to the usage text and exit code 2.
  if (p.size() == 2 && p[0] == "info") return runInfo(p[1]);
  if (p.size() == 3 && p[0] == "decode") return runDecode(p[1], p[2]);
  if (p.size() == 3 && p[0] == "encode") return runEncode(p[1], p[2]);
  std::fputs(usage, stderr);
  return 2;
}

// The functions above are local to this file, so these objects, built at program start, are what
// makes them reachable from the rest of the tool.
Register reg{"apc", "APC sound files: info, decode to WAV, encode from WAV", runApc};
RegisterInfo apcProbe{60, probeApc};
RegisterInfo wavProbe{61, probeWav};

}  // namespace
}  // namespace tool
