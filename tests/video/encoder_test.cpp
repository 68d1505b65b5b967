// The encoders: pictures of the three kinds and whole files decode with our decoder to what the
// encoder expects, close to the input.
#include "video/picture_encoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "video/block_error.h"
#include "video/hnm_stream.h"
#include "video/hnm_writer.h"
#include "video/picture_decoder.h"
#include "video/picture_streams.h"
#include "video/sample_picture.h"
#include "video/video_frames.h"

namespace {

constexpr size_t videoPixels = size_t(video::videoWidth) * video::videoHeight;

class Encoder : public ::testing::Test {
 protected:
  void SetUp() override { video::resetVideo(); }
  void TearDown() override { video::resetVideo(); }
};

TEST_F(Encoder, SelfContainedAndPredictedRoundTrips) {
  auto first = video_test::photoLike(video::videoWidth, video::videoHeight, 3);
  auto second = video_test::photoLike(video::videoWidth, video::videoHeight, 3, 2);  // panned 2 pixels
  for (int quality : {30, 75, 95}) {
    auto self = video::encodeSelfContained(first.data(), quality);
    std::vector<uint16_t> a(videoPixels, 0), b(videoPixels, 0);
    ASSERT_EQ(video::decodeVideoPicture(self.data.data(), self.data.size(), b.data(), a.data()), video::DecodeError::None);
    EXPECT_EQ(a, self.decoded);
    double selfSnr = video::pictureSnr(a.data(), first.data(), videoPixels);

    auto pred = video::encodePredicted(second.data(), a.data(), quality);
    ASSERT_EQ(video::decodeVideoPicture(pred.data.data(), pred.data.size(), a.data(), b.data()), video::DecodeError::None);
    EXPECT_EQ(b, pred.decoded);
    double predSnr = video::pictureSnr(b.data(), second.data(), videoPixels);
    std::printf("quality %d: self-contained %.2f dB (%zu bytes), predicted %.2f dB (%zu bytes, %d of %d DCT)\n",
                quality, selfSnr, self.data.size(), predSnr, pred.data.size(), pred.dctBlocks, pred.blocks);
    EXPECT_GT(selfSnr, quality >= 75 ? 33.0 : 25.5);
    EXPECT_GT(predSnr, quality >= 75 ? 32.0 : 25.5);
    // Below the top qualities most blocks of a pan are copies.
    if (quality <= 75) {
      EXPECT_LT(pred.dctBlocks * 4, pred.blocks);
    }
  }
}

// A pan of 48 pixels, beyond the spiral's 32: displaced copies from the previous picture.
TEST_F(Encoder, LongPanUsesDisplacedCopies) {
  auto first = video_test::photoLike(video::videoWidth, video::videoHeight, 4);
  auto second = video_test::photoLike(video::videoWidth, video::videoHeight, 4, 48);
  auto self = video::encodeSelfContained(first.data(), 60);
  auto pred = video::encodePredicted(second.data(), self.decoded.data(), 60);
  std::vector<uint16_t> out(videoPixels, 0);
  ASSERT_EQ(video::decodeVideoPicture(pred.data.data(), pred.data.size(), self.decoded.data(), out.data()),
            video::DecodeError::None);
  EXPECT_EQ(out, pred.decoded);
  double snr = video::pictureSnr(out.data(), second.data(), videoPixels);
  std::printf("48-pixel pan at quality 60: %.2f dB, %d of %d DCT\n", snr, pred.dctBlocks, pred.blocks);
  EXPECT_GT(snr, 29.0);
  EXPECT_LT(pred.dctBlocks * 4, pred.blocks);
}

TEST_F(Encoder, PanoramaFileRoundTrip) {
  auto pano = video_test::photoLike(video::panoramaWidth, video::panoramaHeight, 9);
  auto file = video::writePanoramaFile(pano.data(), 80);
  auto header = video::readHnmHeader(file.data());
  EXPECT_EQ(header.fileSize, file.size());
  EXPECT_EQ(header.frameCount, 0u);
  EXPECT_EQ(header.maxFrameSize, file.size() - 64 - 4);
  std::vector<uint16_t> out(pano.size(), 0);
  ASSERT_EQ(video::decodePanorama(file.data() + video::panoramaPictureOffset, file.size() - video::panoramaPictureOffset,
                                  out.data()),
            video::DecodeError::None);
  double snr = video::pictureSnr(out.data(), pano.data(), pano.size());
  std::printf("panorama quality 80: %.2f dB, %zu bytes\n", snr, file.size());
  EXPECT_GT(snr, 33.0);
}

TEST_F(Encoder, VideoFileRoundTrip) {
  video::VideoOptions options;
  options.quality = 70;
  options.keyframeInterval = 3;
  std::vector<int16_t> track(1470 * 20);
  for (size_t i = 0; i < track.size(); ++i) track[i] = int16_t(8000 * std::sin(double(i) * 0.05));
  video::VideoWriter writer(options, track);
  std::vector<std::vector<uint16_t>> inputs, expected;
  std::vector<bool> self;
  for (int i = 0; i < 5; ++i) {
    // A cut to another scene at frame 4.
    inputs.push_back(video_test::photoLike(video::videoWidth, video::videoHeight, i < 4 ? 1 : 50, i * 3));
    self.push_back(writer.addFrame(inputs.back().data()));
    expected.push_back(writer.lastDecoded());
  }
  EXPECT_EQ(self, (std::vector<bool>{true, false, false, true, true}));
  auto file = writer.finish();
  auto header = video::readHnmHeader(file.data());
  EXPECT_EQ(header.fileSize, file.size());
  EXPECT_EQ(header.frameCount, 4u);
  EXPECT_EQ(header.audioFormat, 1 << 5);  // 22050 Hz, one channel
  EXPECT_EQ(std::vector<uint8_t>(file.end() - 4, file.end()), std::vector<uint8_t>(4, 0));
  uint32_t largest = 0;
  int frames = 0;
  std::string error;
  video::SoundTrack sound;
  ASSERT_TRUE(video::walkVideoFrames(file, [&](const video::VideoFrame& f) {
    EXPECT_TRUE(sound.add(f.chunks, error)) << error;
    largest = std::max(largest, f.size);
    ASSERT_LT(f.index, 5);
    EXPECT_EQ(f.error, video::DecodeError::None);
    EXPECT_EQ(f.quality < 0, bool(self[size_t(f.index)]));
    EXPECT_EQ(std::vector<uint16_t>(f.picture, f.picture + videoPixels), expected[size_t(f.index)]);
    // 1470 samples a frame as 4-bit codes; the first frame carries 32 frames after its header.
    EXPECT_EQ(f.chunks.soundKind, f.index == 0 ? video::SoundAA : video::SoundBB);
    EXPECT_EQ(f.chunks.soundLength, f.index == 0 ? 32u + 32 * 735 : 735u);
    ++frames;
  }, error)) << error;
  EXPECT_EQ(frames, 5);
  // The track comes back in 32 + 4 frames of sound, the part past its end silent.
  ASSERT_EQ(sound.samples.size(), 1470u * 36);
  double signal = 0, noise = 0;
  for (size_t i = 0; i < track.size(); ++i) {
    signal += double(track[i]) * track[i];
    noise += double(track[i] - sound.samples[i]) * (track[i] - sound.samples[i]);
  }
  double soundSnr = 10 * std::log10(signal / noise);
  std::printf("sound track: %.2f dB\n", soundSnr);
  EXPECT_GT(soundSnr, 20.0);
  for (size_t i = track.size() + 2000; i < sound.samples.size(); ++i) ASSERT_LT(std::abs(sound.samples[i]), 64) << i;
  EXPECT_EQ(header.maxFrameSize, largest);
  // The "AA" header: the magic, version and the sample frames of the whole track.
  const uint8_t* aa = file.data() + 64 + 4 + 8;
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(aa), 12), "VASK_APC1.20");
  EXPECT_EQ(aa[12] | aa[13] << 8 | aa[14] << 16, 1470 * (32 + 4));
}

// The bytes of every kind of picture are the same on one thread or several, and with the plain
// block difference or any vector form: a grainy pan (every search runs to its end), a clean one
// (copies found early) and a pan beyond the spiral's reach (far copies).
TEST_F(Encoder, SameBytesOnAnyThreadsAndEveryVectorForm) {
  auto grainy0 = video_test::panFrame(0, 16), grainy1 = video_test::panFrame(1, 16);
  auto far0 = video_test::photoLike(video::videoWidth, video::videoHeight, 4);
  auto far1 = video_test::photoLike(video::videoWidth, video::videoHeight, 4, 48);
  auto clean0 = video_test::panFrame(0, 0), clean1 = video_test::panFrame(1, 0);
  auto pano = video_test::photoLike(video::panoramaWidth, video::panoramaHeight, 9);
  auto codeAll = [&] {
    std::vector<std::vector<uint8_t>> out;
    for (auto* pair : {&grainy0, &far0, &clean0}) {
      auto self = video::encodeSelfContained(pair->data(), 60);
      out.push_back(self.data);
      const auto& next = pair == &grainy0 ? grainy1 : pair == &far0 ? far1 : clean1;
      out.push_back(video::encodePredicted(next.data(), self.decoded.data(), 60).data);
    }
    out.push_back(video::encodePanoramaPicture(pano.data(), 80).data);
    return out;
  };
  video::encoderThreads = 1;
  video::encoderSimdLevel = 0;
  auto plain = codeAll();
  struct Run {
    int threads, level;
  } runs[] = {{3, video::encoderSimdSupported()}, {2, 1}, {1, video::encoderSimdSupported()}};
  for (Run run : runs) {
    video::encoderThreads = run.threads;
    video::encoderSimdLevel = run.level;
    auto coded = codeAll();
    for (size_t i = 0; i < plain.size(); ++i)
      EXPECT_EQ(coded[i], plain[i]) << "picture " << i << ", " << run.threads << " threads, level "
                                    << run.level;
  }
}

// A self-contained picture after a predicted one of the same pixels takes the DCT blocks that
// the predicted one coded: the same bytes as coded alone.
TEST_F(Encoder, KeptDctBlocksGiveTheSameBytes) {
  auto first = video_test::panFrame(0, 16), second = video_test::panFrame(1, 16);
  auto self = video::encodeSelfContained(first.data(), 70);
  video::DctBlocks blocks;
  auto pred = video::encodePredicted(second.data(), self.decoded.data(), 70, &blocks);
  EXPECT_GT(pred.dctBlocks * 2, pred.blocks);  // grain: most blocks are DCT blocks
  auto kept = video::encodeSelfContained(second.data(), 70, &blocks);
  auto alone = video::encodeSelfContained(second.data(), 70);
  EXPECT_EQ(kept.data, alone.data);
  EXPECT_EQ(kept.decoded, alone.decoded);
}

// Streams written in pieces and joined are the streams written whole.
TEST(PictureStreams, JoinedPiecesEqualOneWriter) {
  uint32_t seed = 7;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  video::PictureStreams whole, joined, piece;
  for (int i = 0; i < 3000; ++i) {
    uint32_t v = next();
    int n = int(v % 33), kind = int(next() % 4);
    auto write = [&](video::PictureStreams& s) {
      if (kind == 0) s.bits(v, n);
      if (kind == 1) s.word(v);
      if (kind == 2) s.value(v);
      if (kind == 3) s.nibbles(std::vector<uint8_t>(size_t(n % 5), uint8_t(v & 15)));
    };
    write(whole);
    write(piece);
    if (next() % 50 == 0) {
      joined.append(piece);
      piece = video::PictureStreams();
    }
  }
  joined.append(piece);
  EXPECT_EQ(joined.finish(42), whole.finish(42));
}

}  // namespace

namespace {

// A frame may go without sound: it holds no sound chunk, and the next frame's sound is the
// track's at that next frame's time (the skipped frame's share is left out).
TEST_F(Encoder, AFrameWithoutSoundSkipsItsShareOfTheTrack) {
  std::vector<int16_t> track(1470 * 40);
  for (size_t i = 0; i < track.size(); ++i) track[i] = int16_t(6000 * std::sin(double(i) * (0.02 + i * 1e-6)));
  video::VideoWriter writer({}, track);
  auto picture = video_test::photoLike(video::videoWidth, video::videoHeight, 1);
  for (int i = 0; i < 4; ++i) writer.addFrame(picture.data(), i != 0 && i != 2);  // the first always sounds
  auto file = writer.finish();
  std::string error;
  video::SoundTrack sound;
  std::vector<int> kinds;
  ASSERT_TRUE(video::walkVideoFrames(file, [&](const video::VideoFrame& f) {
    kinds.push_back(f.chunks.soundKind);
    if (f.chunks.soundKind != video::NoSound) {
      EXPECT_TRUE(sound.add(f.chunks, error)) << error;
    }
  }, error)) << error;
  EXPECT_EQ(kinds, (std::vector<int>{video::SoundAA, video::SoundBB, video::NoSound, video::SoundBB}));
  // 32 frames, frame 1's, then frame 3's (the track's 35th frame of samples).
  ASSERT_EQ(sound.samples.size(), 1470u * 34);
  double signal = 0, noise = 0;
  for (size_t i = 0; i < 1470; ++i) {
    double want = track[1470 * 34 + i], got = sound.samples[1470 * 33 + i];
    signal += want * want;
    noise += (want - got) * (want - got);
  }
  EXPECT_GT(10 * std::log10(signal / noise), 15.0);
}

}  // namespace
