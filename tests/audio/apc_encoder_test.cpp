// The APC encoder: whole files and video sound blocks decode back close to the source.
#include "audio/apc_encoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <vector>

#include "audio/apc_decoder.h"

namespace {

// A test signal: two tones and a sweep, interleaved for stereo with a different mix on the right.
std::vector<int16_t> signal(size_t frames, int channels) {
  std::vector<int16_t> out;
  for (size_t f = 0; f < frames; ++f) {
    double t = double(f) / 22050;
    for (int ch = 0; ch < channels; ++ch) {
      double v = 9000 * std::sin(2 * M_PI * (220 + 110 * ch) * t) + 5000 * std::sin(2 * M_PI * 1870 * t) +
                 3000 * std::sin(2 * M_PI * (50 + 2000 * t) * t);
      out.push_back(int16_t(std::lround(std::clamp(v, -32768.0, 32767.0))));
    }
  }
  return out;
}

double snrDb(const std::vector<int16_t>& source, const std::vector<int16_t>& decoded) {
  double signalPower = 0, noisePower = 0;
  for (size_t i = 0; i < source.size(); ++i) {
    double d = double(source[i]) - decoded[i];
    signalPower += double(source[i]) * source[i];
    noisePower += d * d;
  }
  return 10 * std::log10(signalPower / noisePower);
}

TEST(ApcEncoder, FileRoundTripTracksTheSource) {
  for (int channels : {1, 2}) {
    size_t frames = 22051;
    std::vector<int16_t> source = signal(frames, channels);
    std::vector<uint8_t> file = audio::apcEncode(source.data(), frames, 22050, channels == 2);
    ASSERT_EQ(file.size(), 32 + (channels == 2 ? frames : (frames + 1) / 2));
    audio::ApcStream s;
    ASSERT_EQ(audio::apcOpen(file.data(), file.size(), &s), 0);
    EXPECT_EQ(s.stereo, channels - 1);
    EXPECT_EQ(s.totalFrames, frames);
    EXPECT_EQ(s.rate, 22050);
    std::vector<int16_t> decoded(source.size());
    ASSERT_EQ(audio::apcDecodeFile(file.data(), file.size(), decoded.data(), decoded.size()), source.size());
    double snr = snrDb(source, decoded);
    std::printf("APC round trip, %d channel(s): SNR %.1f dB\n", channels, snr);
    RecordProperty("snr_db_" + std::to_string(channels), std::to_string(snr));
    EXPECT_GT(snr, 25.0);
    // Silence codes to silence exactly, with no drift.
    std::vector<int16_t> quiet(1000, 0);
    std::vector<uint8_t> q = audio::apcEncode(quiet.data(), 1000, 22050, false);
    std::vector<int16_t> back(1000, 1);
    audio::apcDecodeFile(q.data(), q.size(), back.data(), back.size());
    EXPECT_EQ(back, quiet);
  }
}

TEST(ApcEncoder, FullScaleEdgesDoNotWrap) {
  // A full-scale square wave: the predictor may overshoot the 16-bit range, which would wrap the
  // written samples to the other rail; the encoder keeps clear of that.
  std::vector<int16_t> square;
  for (int i = 0; i < 800; ++i) square.push_back((i / 40) % 2 ? 32767 : -32768);
  std::vector<uint8_t> file = audio::apcEncode(square.data(), square.size(), 22050, false);
  std::vector<int16_t> back(square.size());
  audio::apcDecodeFile(file.data(), file.size(), back.data(), back.size());
  for (size_t i = 0; i < square.size(); ++i) {
    if (i % 40 >= 20) {
      EXPECT_LT(std::abs(back[i] - square[i]), 1000) << i;  // settled on the rail
    }
    if (i % 40 >= 10) {
      EXPECT_EQ(back[i] < 0, square[i] < 0) << i;  // never on the wrong side
    }
  }
}

TEST(ApcEncoder, VideoBlocksContinueTheCodingState) {
  // A first block with the header, then blocks of raw data; a mono block of odd length is padded
  // with one code, which the video player decodes (it reads whole blocks).
  for (int channels : {1, 2}) {
    const size_t sizes[] = {705, 735, 734, 736, 1001, 2};
    size_t total = 0;
    for (size_t n : sizes) total += n + (channels == 1 && n % 2);
    std::vector<int16_t> source = signal(total, channels);
    audio::ApcEncoder encoder(channels == 2);
    audio::ApcStream s;
    std::vector<int16_t> decoded(source.size());
    int16_t* out = decoded.data();
    size_t at = 0;
    std::vector<uint8_t> first;
    for (size_t n : sizes) {
      size_t coded = n + (channels == 1 && n % 2);
      const int16_t* in = source.data() + at * channels;
      uint32_t shortfall = 1;
      if (at == 0) {
        first = encoder.headerBlock(in, n, uint32_t(total), 22050);
        ASSERT_EQ(audio::apcOpen(first.data(), first.size(), &s), 0);
        ASSERT_EQ(audio::apcDecode(&out, &s, uint32_t((2 * first.size() - 64) / channels), &shortfall), 0);
      } else {
        std::vector<uint8_t> data = encoder.block(in, n);
        ASSERT_EQ(data.size(), channels == 2 ? n : (n + 1) / 2);
        audio::apcContinue(s, data.data(), data.size());
        ASSERT_EQ(audio::apcDecode(&out, &s, uint32_t(2 * data.size() / channels), &shortfall), 0);
      }
      EXPECT_EQ(shortfall, 0u);
      // The padding code repeats the block's last sample.
      if (coded != n) source[(at + n) * channels] = source[(at + n - 1) * channels];
      at += coded;
    }
    EXPECT_EQ(size_t(out - decoded.data()), source.size());
    double snr = snrDb(source, decoded);
    std::printf("APC video blocks, %d channel(s): SNR %.1f dB\n", channels, snr);
    EXPECT_GT(snr, 25.0);
  }
}

}  // namespace
