// The APC sound format: its 32-byte header, the stream record, the 4-bit ADPCM decoder and its
// error codes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace audio {

constexpr size_t apcHeaderSize = 32;

// Error codes returned by the decoder (0 is success).
enum ApcError : int {
  ApcOk = 0,
  ApcOddPcmSize = 1,
  ApcInvalidPcmSize = 2,
  ApcInvalidPcmSizePtr = 3,
  ApcInvalidPcmBufPtr = 4,
  ApcInvalidFrequencyPtr = 5,
  ApcInvalidAdpcmSize = 6,
  ApcInvalidAdpcmSizePtr = 7,
  ApcInvalidAdpcmBufPtr = 8,
  ApcInvalidStereoPtr = 9,
  ApcInvalidStreamStructPtr = 10,
  ApcInvalidFileType = 11,
  ApcInvalidFileVers = 12,
};

// Step sizes and index changes of the 4-bit IMA coding.
extern const int32_t apcStepTable[89];
extern const int32_t apcIndexTable[8];

// The predictor change that a 4-bit code makes at a step size.
constexpr int32_t apcDiff(int32_t step, int code) {
  int32_t diff = step >> 3;
  if (code & 4) diff += step;
  if (code & 2) diff += step >> 1;
  if (code & 1) diff += step >> 2;
  return code & 8 ? -diff : diff;
}

// The state of one stream being decoded, carried from one call to the next. `data` .. `dataEnd`
// is the coded data still at hand: the decoder never reads at or past `dataEnd`.
struct ApcStream {
  int32_t stereo = 0;
  const uint8_t* data = nullptr;
  const uint8_t* dataEnd = nullptr;
  int32_t phase = 0;
  int32_t rate = 0;
  uint32_t totalFrames = 0;
  int32_t framesLeft = 0;
  int32_t predictor[2] = {0, 0};
  int32_t stepIndex[2] = {0, 0};
  int32_t step[2] = {7, 7};
  uint8_t currentByte = 0;
};

// Checks the header of an APC image of `size` bytes and fills the stream so that decoding starts
// at its first sample. An image shorter than its header is refused as ApcInvalidFileType.
int apcOpen(const uint8_t* header, size_t size, ApcStream* stream);

// Points the stream at the next block of coded data (a continuation block of a video's sound).
void apcContinue(ApcStream& stream, const uint8_t* data, size_t size);

// Decodes up to `frames` frames at *output (interleaved left/right for stereo) and advances
// *output past them. Frames requested beyond the end of the stream or of its data are counted in
// *shortfall (when given) and nothing is written for them.
int apcDecode(int16_t** output, ApcStream* stream, uint32_t frames, uint32_t* shortfall);

// The header's fields (magic and version aside); the image must hold at least the header.
struct ApcHeader {
  uint32_t frames, rate;
  int32_t predictor[2];
  uint32_t flags;
  size_t channels() const { return flags ? 2 : 1; }  // any non-zero flags word means stereo here
};
ApcHeader apcReadHeader(const uint8_t* file);

// Frames the coded data of an image of `size` bytes holds (the header aside).
uint64_t apcDataFrames(const ApcHeader& header, size_t size);

// The number of samples (frames times channels) a whole image decodes to, from its header; 0 for
// an image shorter than its header.
uint64_t apcFileSamples(const uint8_t* file, size_t size);

// Decodes a whole APC image (magic and version unchecked) into at most outputSamples samples:
// the header's frames, with silence where the data runs out. Returns the samples written.
size_t apcDecodeFile(const uint8_t* file, size_t size, int16_t* output, size_t outputSamples);

// The code's name ("ADPCMERR_INVALIDFILEVERS", or "Unknown Error") and the message made of it.
const char* apcErrorName(int code);
std::string apcErrorText(int code);

}  // namespace audio
