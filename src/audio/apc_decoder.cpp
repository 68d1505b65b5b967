// The APC header checks and the 4-bit ADPCM decoder.
#include "audio/apc_decoder.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "graphics/pixel_bytes.h"

namespace audio {

const int32_t apcStepTable[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
    130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
    544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
    2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
    9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
// Indexed by the code without its sign bit: small changes (0 to 3) lower the step index by one,
// larger ones raise it by 2 to 8.
const int32_t apcIndexTable[8] = {-1, -1, -1, -1, 2, 4, 6, 8};

namespace {

// What one code does at one step index: the predictor change and the next index.
struct Transition {
  int32_t diff;
  int32_t next;
};

// All 89 x 16 transitions, so that a sample costs one table look-up.
const std::array<Transition, 89 * 16> transitions = [] {
  std::array<Transition, 89 * 16> table{};
  for (int i = 0; i < 89; ++i) {
    for (int c = 0; c < 16; ++c) {
      // At index 0 the step is 7, so code 7 gives 0 + 7 + 3 + 1 = 11 and next index 8; code 15
      // gives -11 and the same index. The clamp keeps the next index inside the 89 steps, so
      // following transitions never leaves the table.
      table[i * 16 + c] = {apcDiff(apcStepTable[i], c), std::clamp(i + apcIndexTable[c & 7], 0, 88)};
    }
  }
  return table;
}();

// One channel's running state in registers.
struct Channel {
  uint32_t predictor;  // unsigned so that passing the 32-bit range wraps as the sum does
  int32_t index;
  // Takes a code from 0 to 15. The sum is not clamped: only the returned sample is cut to 16 bits,
  // while the predictor keeps its full value. From 32760 at index 0, code 7 adds 11, and 32771
  // comes out as -32765.
  int16_t sample(int code) {
    const Transition& t = transitions[index * 16 + code];
    predictor += uint32_t(t.diff);
    index = t.next;
    return int16_t(predictor);
  }
};

// Decodes `frames` frames; the caller has checked that the data holds them.
void decodeFrames(ApcStream& s, int16_t* out, uint32_t frames) {
  Channel left{uint32_t(s.predictor[0]), s.stepIndex[0]};
  const uint8_t* data = s.data;
  // A stereo byte is one whole frame, left in the high nibble and right in the low one, so no
  // half-used byte can remain and phase plays no part.
  if (s.stereo) {
    Channel right{uint32_t(s.predictor[1]), s.stepIndex[1]};
    for (uint32_t f = 0; f < frames; ++f) {
      uint8_t byte = *data++;
      out[0] = left.sample(byte >> 4);
      out[1] = right.sample(byte & 15);
      out += 2;
    }
    // With no frames decoded there is no byte behind the pointer to remember.
    if (frames) s.currentByte = data[-1];
    s.predictor[1] = int32_t(right.predictor);
    s.stepIndex[1] = right.index;
    s.step[1] = apcStepTable[right.index];
  } else {
    uint32_t f = 0;
    if (frames && s.phase) {  // the low nibble left over from the last call
      *out++ = left.sample(s.currentByte & 15);
      s.phase = 0;
      f = 1;
    }
    // Mono takes the high nibble first. With phase set and 4 frames asked, one sample comes from
    // the kept nibble, two from a full byte and the last from half of the next byte, which sets
    // phase again.
    for (; f + 2 <= frames; f += 2) {
      uint8_t byte = *data++;
      out[0] = left.sample(byte >> 4);
      out[1] = left.sample(byte & 15);
      out += 2;
      s.currentByte = byte;
    }
    if (f < frames) {
      s.currentByte = *data++;
      *out = left.sample(s.currentByte >> 4);
      s.phase = 1;
    }
  }
  // The pointer is already past a half-used byte; its low nibble survives only in currentByte,
  // with phase telling that it is pending.
  s.data = data;
  s.predictor[0] = int32_t(left.predictor);
  s.stepIndex[0] = left.index;
  s.step[0] = apcStepTable[left.index];
}

// Frames the data still at hand can give.
uint64_t framesInData(const ApcStream& s) {
  uint64_t bytes = s.data && s.dataEnd > s.data ? uint64_t(s.dataEnd - s.data) : 0;
  // Three mono bytes with a nibble pending give 2 * 3 + 1 = 7 frames.
  return s.stereo ? bytes : 2 * bytes + (s.phase ? 1 : 0);
}

}  // namespace

int apcOpen(const uint8_t* header, size_t size, ApcStream* stream) {
  if (!header) return ApcInvalidAdpcmBufPtr;
  if (!stream) return ApcInvalidStreamStructPtr;
  // The size test comes first, so the comparisons and the header read stay within the image.
  if (size < apcHeaderSize || std::memcmp(header, "VASK_APC", 8) != 0) return ApcInvalidFileType;
  if (std::memcmp(header + 8, "1.20", 4) != 0) return ApcInvalidFileVers;
  ApcHeader h = apcReadHeader(header);
  ApcStream& s = *stream;
  // Only bit 0 counts here, whereas apcDecodeFile goes by channels(), where any non-zero flags
  // word means stereo.
  s.stereo = h.flags & 1;
  // The stream points into the caller's image without copying it, so the image must outlive the
  // decoding.
  s.data = header + apcHeaderSize;
  s.dataEnd = header + size;
  s.phase = 0;
  s.rate = int32_t(h.rate);
  s.totalFrames = h.frames;
  s.framesLeft = int32_t(h.frames);
  s.predictor[0] = h.predictor[0];
  s.predictor[1] = h.predictor[1];
  s.stepIndex[0] = s.stepIndex[1] = 0;
  s.step[0] = s.step[1] = 7;
  s.currentByte = 0;
  return ApcOk;
}

// Predictor, step index, phase and frames left carry over, so a nibble pending from the previous
// block is still decoded before the new data.
void apcContinue(ApcStream& stream, const uint8_t* data, size_t size) {
  stream.data = data;
  stream.dataEnd = data + size;
}

int apcDecode(int16_t** output, ApcStream* stream, uint32_t frames, uint32_t* shortfall) {
  if (!output || !*output) return ApcInvalidPcmBufPtr;
  if (!stream) return ApcInvalidStreamStructPtr;
  // A header count above the signed 32-bit range is stored as negative, and is treated here as
  // nothing left.
  uint64_t left = stream->framesLeft > 0 ? uint32_t(stream->framesLeft) : 0;
  // Asking for 100 frames with 80 left and data for 60 decodes 60, reports a shortfall of 40 and
  // leaves 20. This limit is what lets decodeFrames read without checks of its own.
  uint32_t count = uint32_t(std::min({uint64_t(frames), left, framesInData(*stream)}));
  decodeFrames(*stream, *output, count);
  *output += size_t(count) * (stream->stereo ? 2 : 1);
  stream->framesLeft -= int32_t(count);
  if (shortfall) *shortfall = frames - count;
  return ApcOk;
}

ApcHeader apcReadHeader(const uint8_t* file) {
  return {graphics::load32(file + 12), graphics::load32(file + 16), {int32_t(graphics::load32(file + 20)), int32_t(graphics::load32(file + 24))},
          graphics::load32(file + 28)};
}

uint64_t apcDataFrames(const ApcHeader& header, size_t size) {
  uint64_t bytes = size > apcHeaderSize ? size - apcHeaderSize : 0;
  return header.channels() == 2 ? bytes : 2 * bytes;
}

uint64_t apcFileSamples(const uint8_t* file, size_t size) {
  if (!file || size < apcHeaderSize) return 0;
  ApcHeader h = apcReadHeader(file);
  // Widened before multiplying, since a 32-bit frame count times two channels can pass 32 bits.
  return uint64_t(h.frames) * h.channels();
}

size_t apcDecodeFile(const uint8_t* file, size_t size, int16_t* output, size_t outputSamples) {
  if (!output) return 0;
  size_t samples = size_t(std::min<uint64_t>(apcFileSamples(file, size), outputSamples));
  // A null or too short image also ends here, because apcFileSamples gives 0 for it; the header is
  // read only after this.
  if (samples == 0) return 0;
  ApcHeader h = apcReadHeader(file);
  ApcStream s;
  s.stereo = h.channels() == 2;
  s.data = file + apcHeaderSize;
  s.dataEnd = file + size;
  s.predictor[0] = h.predictor[0];
  s.predictor[1] = h.predictor[1];
  // Room for 5 stereo samples gives 2 whole frames; the fill below sets the odd fifth sample to 0,
  // along with whatever the data could not supply.
  uint32_t frames = uint32_t(std::min<uint64_t>(samples / h.channels(), apcDataFrames(h, size)));
  decodeFrames(s, output, frames);
  size_t written = size_t(frames) * h.channels();
  std::fill(output + written, output + samples, int16_t(0));
  return samples;
}

const char* apcErrorName(int code) {
  static const char* const names[] = {
      "ADPCMERR_ODDPCMSIZE",          "ADPCMERR_INVALIDPCMSIZE",      "ADPCMERR_INVALIDPCMSIZEPTR",
      "ADPCMERR_INVALIDPCMBUFPTR",    "ADPCMERR_INVALIDFREQUENCYPTR", "ADPCMERR_INVALIDADPCMSIZE",
      "ADPCMERR_INVALIDADPCMSIZEPTR", "ADPCMERR_INVALIDADPCMBUFPTR",  "ADPCMERR_INVALIDSTEREOPTR",
      "ADPCMERR_INVALIDSTREAMSTRUCTPTR", "ADPCMERR_INVALIDFILETYPE",  "ADPCMERR_INVALIDFILEVERS"};
  // Codes start at 1, so names must stay in the order of ApcError; ApcOk also yields "Unknown
  // Error".
  return code >= 1 && code <= 12 ? names[code - 1] : "Unknown Error";
}

std::string apcErrorText(int code) { return std::string("Adpcm Error : ") + apcErrorName(code); }

}  // namespace audio
