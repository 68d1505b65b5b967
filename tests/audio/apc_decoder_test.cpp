// The APC decoder: header checks, nibble order, the sample model, shortfalls and the error texts.
#include "audio/apc_decoder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using audio::ApcStream;

// Appends v lowest byte first: 22050 (0x5622) goes out as 22 56 00 00 in hex. The shifts give that
// order whatever the byte order of the machine running the test.
void putU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

// Builds a sound in memory: 8 bytes of magic, 4 of version, then frames, rate, left and right
// start values and flags at 4 bytes each, 32 in all, followed by the coded data. Nothing ties the
// frame count to the data's size, so a test can promise more or fewer frames than the data holds.
std::vector<uint8_t> apcImage(uint32_t frames, int32_t left, int32_t right, uint32_t flags,
                              const std::vector<uint8_t>& data, const char* version = "1.20") {
  std::vector<uint8_t> out = {'V', 'A', 'S', 'K', '_', 'A', 'P', 'C'};
  // Copies exactly four characters without the terminating null, so a version passed in must have
  // at least four.
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(version[i]));
  putU32(out, frames);
  putU32(out, 22050);
  putU32(out, uint32_t(left));
  putU32(out, uint32_t(right));
  putU32(out, flags);
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

// Decodes `frames` frames into a buffer pre-filled with a marker, so that unwritten samples show.
std::vector<int16_t> decode(ApcStream& s, uint32_t frames, uint32_t& shortfall) {
  // Two samples a frame is enough for stereo, and four more leave room behind the request. A mono
  // decode fills at most half of it.
  std::vector<int16_t> out(frames * 2 + 4, int16_t(0x5A5A));
  int16_t* p = out.data();
  EXPECT_EQ(audio::apcDecode(&p, &s, frames, &shortfall), 0);
  // The decoder moves p past what it wrote, so the distance from the start is the number of
  // samples, not of frames. Cutting the vector there lets the callers compare size and contents in
  // one go.
  out.resize(size_t(p - out.data()));
  return out;
}

TEST(ApcDecoder, MonoTakesHighThenLowNibbleAcrossCalls) {
  std::vector<uint8_t> file = apcImage(10, 0, 0, 0, {0x12, 0x34});
  ApcStream s;
  ASSERT_EQ(audio::apcOpen(file.data(), file.size(), &s), 0);
  // Starts at a value that no correct call here reports, so a decoder that forgot to write the
  // shortfall would fail the check for 0.
  uint32_t shortfall = 99;
  // Codes 1, 2, 3 at step 7: +1, +3, +4; the index stays at 0.
  EXPECT_EQ(decode(s, 3, shortfall), (std::vector<int16_t>{1, 4, 8}));
  EXPECT_EQ(shortfall, 0u);
  // Three codes use up 0x12 and the high half of 0x34. The phase of 1 and the kept byte are what
  // let the next call go on with the low half.
  EXPECT_EQ(s.phase, 1);
  EXPECT_EQ(s.currentByte, 0x34);
  // The next call starts with code 4 from the same byte: +7, index 0 + 2.
  EXPECT_EQ(decode(s, 1, shortfall), (std::vector<int16_t>{15}));
  EXPECT_EQ(s.stepIndex[0], 2);
  EXPECT_EQ(s.step[0], audio::apcStepTable[2]);
  // The count comes from the header's 10 frames, less the 4 decoded, although the two data bytes
  // are used up by now.
  EXPECT_EQ(s.framesLeft, 6);
}

TEST(ApcDecoder, StereoTakesLeftFromHighAndRightFromLowNibble) {
  std::vector<uint8_t> file = apcImage(1, 100, -200, 1, {0x9F});
  ApcStream s;
  ASSERT_EQ(audio::apcOpen(file.data(), file.size(), &s), 0);
  EXPECT_EQ(s.stereo, 1);
  uint32_t shortfall;
  // Left code 9: -(0 + 1); right code 15: -(0 + 7 + 3 + 1), index 8.
  EXPECT_EQ(decode(s, 1, shortfall), (std::vector<int16_t>{99, -211}));
  EXPECT_EQ(s.stepIndex[0], 0);
  EXPECT_EQ(s.stepIndex[1], 8);
  // A stereo frame takes both halves of its byte, so the next frame starts on a fresh one.
  EXPECT_EQ(s.phase, 0);
}

// Each case decodes one mono code from the high nibble at step 7, index 0. The predictor and the
// sample are checked apart, since they differ once the sum leaves 16 bits: 32760 + 11 = 32771
// stays in the predictor, while the sample becomes 32771 - 65536 = -32765.
TEST(ApcDecoder, SingleCodesFromAFreshStream) {
  struct Case {
    uint8_t byte;
    int32_t predictor;
    int16_t sample;
    int32_t predictorAfter, indexAfter;
  } cases[] = {
      {0x80, 500, 500, 500, 0},                // sign only: -(7 >> 3) = 0
      {0x70, 0, 11, 11, 8},                    // 0 + 7 + 3 + 1
      {0x70, 32760, -32765, 32771, 8},         // the predictor is not limited: the sample wraps
      {0xF0, -32760, 32765, -32771, 8},        // and the same below
  };
  for (const Case& c : cases) {
    // The low nibble is 0 in each case and is never reached, because the header promises a single
    // frame.
    std::vector<uint8_t> file = apcImage(1, c.predictor, 0, 0, {c.byte});
    ApcStream s;
    ASSERT_EQ(audio::apcOpen(file.data(), file.size(), &s), 0);
    uint32_t shortfall;
    EXPECT_EQ(decode(s, 1, shortfall), std::vector<int16_t>{c.sample}) << int(c.byte);
    EXPECT_EQ(s.predictor[0], c.predictorAfter);
    EXPECT_EQ(s.stepIndex[0], c.indexAfter);
  }
}

TEST(ApcDecoder, RequestsBeyondTheEndAreShortfall) {
  // The 40 data bytes hold 80 mono codes, so here the header's 30 frames are the limit and not the
  // data: 100 asked, 30 given, 70 short.
  std::vector<uint8_t> file = apcImage(30, 0, 0, 0, std::vector<uint8_t>(40, 0x17));
  ApcStream s;
  ASSERT_EQ(audio::apcOpen(file.data(), file.size(), &s), 0);
  uint32_t shortfall;
  EXPECT_EQ(decode(s, 100, shortfall).size(), 30u);
  EXPECT_EQ(shortfall, 70u);
  EXPECT_EQ(s.framesLeft, 0);
  std::vector<int16_t> out(4, 0x5A5A);
  int16_t* p = out.data();
  EXPECT_EQ(audio::apcDecode(&p, &s, 4, &shortfall), 0);
  // At the end of the sound the call still succeeds, but it neither moves the output position nor
  // writes silence; filling the gap is left to the caller, who has the shortfall to go by.
  EXPECT_EQ(p, out.data());
  EXPECT_EQ(shortfall, 4u);
  EXPECT_EQ(out, std::vector<int16_t>(4, 0x5A5A));
}

TEST(ApcDecoder, HeaderPromisingMoreThanTheDataStopsAtTheData) {
  // 100 frames promised, 3 bytes given (6 mono frames); the buffer is exactly the image, so a
  // read past it shows under the address sanitizer.
  std::vector<uint8_t> file = apcImage(100, 0, 0, 0, {0x11, 0x22, 0x33});
  ApcStream s;
  ASSERT_EQ(audio::apcOpen(file.data(), file.size(), &s), 0);
  uint32_t shortfall;
  EXPECT_EQ(decode(s, 5, shortfall).size(), 5u);
  // Six codes in all: the first call took five, so this one gets the last and reports the other 4
  // as shortfall.
  EXPECT_EQ(decode(s, 5, shortfall).size(), 1u);
  EXPECT_EQ(shortfall, 4u);
  // 100 - 6: running out of data leaves the promised rest standing, and that rest is what allows a
  // continuation block to be decoded.
  EXPECT_EQ(s.framesLeft, 94);
  // A continuation block goes on from there.
  const uint8_t more[] = {0x44};
  audio::apcContinue(s, more, 1);
  // One more byte is two mono codes, so two samples come out of the five asked for.
  EXPECT_EQ(decode(s, 5, shortfall).size(), 2u);

  // The file decode gives the same 6 samples, then silence for the 94 missing frames.
  ASSERT_EQ(audio::apcOpen(file.data(), file.size(), &s), 0);
  // Opening the file again puts the stream back at its beginning, so these are the same six
  // samples as before. The resize then adds the 94 zeros.
  std::vector<int16_t> expected = decode(s, 6, shortfall);
  expected.resize(100, 0);
  // One sample more than the 100 promised, as a guard: it must still hold the marker after the
  // decode.
  std::vector<int16_t> whole(101, 0x5A5A);
  EXPECT_EQ(audio::apcDecodeFile(file.data(), file.size(), whole.data(), whole.size()), 100u);
  EXPECT_EQ(std::vector<int16_t>(whole.begin(), whole.begin() + 100), expected);
  EXPECT_EQ(whole[100], 0x5A5A);
  // The output's size limits the file decode too.
  std::vector<int16_t> small(3, 0x5A5A);
  EXPECT_EQ(audio::apcDecodeFile(file.data(), file.size(), small.data(), small.size()), 3u);
}

TEST(ApcDecoder, FileDecodeMatchesStreamDecodeInCallsOfAnySize) {
  for (uint32_t flags : {0u, 1u}) {
    std::vector<uint8_t> data;
    for (int i = 0; i < 301; ++i) data.push_back(uint8_t(i * 73 + 5));
    // Both rounds give 602 samples from the same 301 bytes: two mono frames a byte, or one stereo
    // frame of two samples a byte.
    std::vector<uint8_t> file = apcImage(flags ? 301 : 602, 1234, -4321, flags, data);
    size_t channels = flags ? 2 : 1;
    std::vector<int16_t> whole(602);
    ASSERT_EQ(audio::apcDecodeFile(file.data(), file.size(), whole.data(), whole.size()), 602u);
    ApcStream s;
    ASSERT_EQ(audio::apcOpen(file.data(), file.size(), &s), 0);
    std::vector<int16_t> pieces(602);
    int16_t* p = pieces.data();
    uint32_t shortfall = 0;
    // The request sizes run 0, 3, 7, 1, 10, 5, 4, 14, 16 and so on, with an empty request among
    // them and odd ones that end a mono call in the middle of a byte. The loop stops at the first
    // call that asks for more than is left; in mono that is a request for 15 with 8 left, a
    // shortfall of 7.
    for (uint32_t n = 0; shortfall == 0; n = (n * 7 + 3) % 17) {
      ASSERT_EQ(audio::apcDecode(&p, &s, n, &shortfall), 0);
    }
    EXPECT_EQ(size_t(p - pieces.data()), 602u);
    EXPECT_EQ(pieces, whole) << "channels " << channels;
  }
}

TEST(ApcDecoder, ErrorCodesAndTexts) {
  std::vector<uint8_t> good = apcImage(1, 0, 0, 0, {0});
  std::vector<uint8_t> oldVersion = apcImage(1, 0, 0, 0, {0}, "1.19");
  std::vector<uint8_t> badMagic = good;
  badMagic[0] = 'W';
  ApcStream s;
  EXPECT_EQ(audio::apcOpen(nullptr, 0, &s), 8);
  EXPECT_EQ(audio::apcOpen(good.data(), good.size(), nullptr), 10);
  EXPECT_EQ(audio::apcOpen(badMagic.data(), badMagic.size(), &s), 11);
  // One byte less than the 32-byte header gives the same code as a wrong magic, although the magic
  // itself is intact.
  EXPECT_EQ(audio::apcOpen(good.data(), 31, &s), 11);
  EXPECT_EQ(audio::apcOpen(oldVersion.data(), oldVersion.size(), &s), 12);
  EXPECT_EQ(audio::apcErrorText(12), "Adpcm Error : ADPCMERR_INVALIDFILEVERS");
  EXPECT_EQ(audio::apcErrorText(1), "Adpcm Error : ADPCMERR_ODDPCMSIZE");
  // Numbers outside the named codes, 0 for success among them, share one text.
  EXPECT_EQ(audio::apcErrorText(13), "Adpcm Error : Unknown Error");
  EXPECT_EQ(audio::apcErrorText(0), "Adpcm Error : Unknown Error");

  // A null output position, passed through a valid pointer to it. No open above succeeded, so
  // neither of the two calls below has a sound to decode; they test the argument checks alone.
  int16_t* none = nullptr;
  int16_t sample;
  int16_t* some = &sample;
  uint32_t shortfall;
  EXPECT_EQ(audio::apcDecode(&none, &s, 1, &shortfall), 4);
  EXPECT_EQ(audio::apcDecode(&some, nullptr, 1, &shortfall), 10);
}

}  // namespace
