// The video player on the headless backend: whole videos against the codec's own decode and the
// decoded sound track, the sound buffer's segments and the pacing, the ends of a stream, the mouse,
// and malformed streams that end cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "audio/wav_file.h"
#include "platform/sdl/sdl_backend.h"
#include "player_rig.h"
#include "sample_picture.h"
#include "support/process.h"
#include "video/hnm_writer.h"
#include "video/video_frames.h"
#include "video_builder.h"

namespace {

using video_test::Chunk;
using video_test::PlayerRig;
using video_test::VideoFile;

// A video made by the writer: frames of a photo-like picture panning sideways, with a tone.
std::vector<uint8_t> writtenVideo(int frames, int keyframeInterval = 0) {
  video::VideoOptions options;
  options.quality = 60;
  options.keyframeInterval = keyframeInterval;
  size_t samples = size_t(video::soundFramesPerVideoFrame(22050)) * (frames + 32);
  video::VideoWriter writer(options, video_test::toneSamples(samples));
  for (int i = 0; i < frames; ++i) writer.addFrame(video_test::photoLike(640, 480, 5, 9 * i).data());
  return writer.finish();
}

// The writer's video of 12 frames panning sideways, made once.
const std::vector<uint8_t>& pannedVideo() {
  static const std::vector<uint8_t> file = writtenVideo(12);
  return file;
}

// What one headless run of a video left: the flips, the recorded sound, the captures.
struct Recorded {
  std::vector<video_test::RecordingBackend::Flip> flips;
  std::vector<std::string> trace;
  std::string wav;
  std::vector<std::string> captures;
};

Recorded playRecorded(const std::vector<uint8_t>& file) {
  testing_support::TempDir out;
  headless::Options options;
  options.outDir = out.path();
  options.soundPath = out.path() + "/sound.wav";
  for (int f = 1; f <= 60; ++f) options.capture.insert(f);
  Recorded r;
  {
    PlayerRig rig(options);
    rig.backend.keepSurfaces = true;
    rig.play(file);
    r.flips = rig.backend.flips;
    r.trace = rig.capture->lines;
  }
  r.wav = testing_support::readFileText(options.soundPath);
  for (int f = 1; f <= 60; ++f) {
    char name[32];
    std::snprintf(name, sizeof name, "/frame_%05d.png", f);
    r.captures.push_back(testing_support::readFileText(out.path() + name));
  }
  return r;
}

TEST(VideoPlayer, AWholeVideoPlaysTheSameTwiceWithTheCodecsPicturesInStepWithItsSound) {
  const std::vector<uint8_t>& file = pannedVideo();
  Recorded first = playRecorded(file), second = playRecorded(file);
  EXPECT_EQ(first.trace, second.trace);
  ASSERT_EQ(first.flips.size(), second.flips.size());
  for (size_t k = 0; k < first.flips.size(); ++k) {
    EXPECT_EQ(first.flips[k].ms, second.flips[k].ms) << k;
    EXPECT_TRUE(first.flips[k].surface == second.flips[k].surface) << k;
  }
  EXPECT_EQ(first.captures, second.captures);
  EXPECT_EQ(
      std::count_if(first.captures.begin(), first.captures.end(), [](auto& png) { return !png.empty(); }),
      long(first.flips.size()));
  EXPECT_EQ(first.wav, second.wav);

  // Each flip shows the picture decoded a frame before, as the codec decodes it.
  std::vector<std::vector<uint16_t>> pictures;
  video::SoundTrack track;
  std::string error;
  ASSERT_TRUE(video::walkVideoFrames(
      file,
      [&](const video::VideoFrame& f) {
        pictures.emplace_back(f.picture, f.picture + 640 * 480);
        ASSERT_TRUE(track.add(f.chunks, error)) << error;
      },
      error))
      << error;
  ASSERT_EQ(first.trace, (std::vector<std::string>{"video play video frames 11 sound 22050 x 1",
                                                   "video end shown 11 by end"}));
  ASSERT_EQ(first.flips.size(), 11u);
  for (size_t k = 0; k < first.flips.size(); ++k)
    EXPECT_TRUE(first.flips[k].surface == pictures[k]) << "flip " << k;

  // The recording (stereo at 22,050 Hz) is the decoded track from the moment the buffer plays
  // until it stops, each flip falling in the segment of the picture it shows.
  audio::WavSound wav;
  ASSERT_TRUE(
      audio::parseWav(reinterpret_cast<const uint8_t*>(first.wav.data()), first.wav.size(), wav, error))
      << error;
  ASSERT_EQ(wav.channels, 2);
  size_t frames = wav.samples.size() / 2;
  auto left = [&](size_t i) { return wav.samples[2 * i]; };
  size_t start = 0, stop = frames;
  while (start < frames && left(start) == 0) ++start;
  while (stop > start && left(stop - 1) == 0) --stop;
  const size_t segment = 1470;
  ASSERT_GE(stop - start, first.flips.size() * segment);
  ASSERT_LE(stop - start, track.samples.size());
  for (size_t n = 0; n < stop - start; ++n) {
    ASSERT_EQ(left(start + n), track.samples[n]) << n;
    ASSERT_EQ(wav.samples[2 * (start + n) + 1], track.samples[n]) << n;
  }
  for (size_t k = 0; k < first.flips.size(); ++k) {
    double at = double(first.flips[k].ms) * 22.05 - double(start);
    EXPECT_NEAR(at / segment, double(k), 1.0) << "flip " << k;
  }
}

// A grey picture, self-contained, then the predicted picture that repeats it.
const Chunk& stillPicture(bool repeat) {
  static const std::vector<uint16_t> grey(640 * 480, 0x8410);
  static const video::EncodedPicture first = video::encodeSelfContained(grey.data(), 60);
  static const Chunk self{"IV", first.data};
  static const Chunk same{"IV", video::encodePredicted(grey.data(), first.decoded.data(), 60).data};
  return repeat ? same : self;
}

// Still frames with a mono tone at 22,050 Hz: an "AA" block of aaFrames sample frames, then a
// "BB" block of bbFrames in every frame but the silent ones.
VideoFile stillVideo(int frames, size_t aaFrames = 16384, size_t bbFrames = 512,
                     std::vector<int> silent = {}) {
  VideoFile v;
  video_test::MonoTrack track;
  for (int i = 0; i < frames; ++i) {
    std::vector<Chunk> chunks;
    if (std::find(silent.begin(), silent.end(), i) == silent.end())
      chunks.push_back(i == 0 ? track.aa(aaFrames) : track.bb(bbFrames));
    chunks.push_back(stillPicture(i > 0));
    v.frames.push_back(video_test::frameOf(chunks));
  }
  return v;
}

std::vector<uint8_t> segmentOf(const std::vector<uint8_t>& buffer, int segment) {
  return std::vector<uint8_t>(buffer.begin() + segment * 1024, buffer.begin() + (segment + 1) * 1024);
}
bool silentBytes(const std::vector<uint8_t>& bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; });
}

// Decodes frames sample frames of mono sound from the blocks in turn, as one stream.
std::vector<uint8_t> decodedBytes(const std::vector<std::pair<Chunk, uint32_t>>& blocks) {
  audio::ApcStream stream;
  std::vector<int16_t> samples;
  for (const auto& [chunk, frames] : blocks) {
    if (chunk.tag == "AA")
      EXPECT_EQ(audio::apcOpen(chunk.data.data(), chunk.data.size(), &stream), 0);
    else
      audio::apcContinue(stream, chunk.data.data(), chunk.data.size());
    size_t at = samples.size();
    samples.resize(at + frames);
    int16_t* out = samples.data() + at;
    audio::apcDecode(&out, &stream, frames, nullptr);
  }
  std::vector<uint8_t> bytes(samples.size() * 2);
  std::memcpy(bytes.data(), samples.data(), bytes.size());
  return bytes;
}

TEST(VideoPlayer, TheFirstBlockSizesTheSegmentsAndEveryFrameOneIsWrittenAndPlayed) {
  // "AA" of 32 + 8,192 bytes at 22,050 Hz mono: segments of 1,024 bytes lasting 23.2 ms.
  VideoFile v = stillVideo(80);
  video::scanFrameChunks(v.frames[0].data(), v.frames[0].size());
  ASSERT_EQ(video::frameChunks.soundLength, 32u + 8192u);
  PlayerRig rig;
  rig.backend.keepSound = true;
  rig.play(v.bytes());
  ASSERT_EQ(rig.endLine(), "video end shown 79 by end");
  EXPECT_EQ(rig.capture->lines.front(), "video play video frames 79 sound 22050 x 1");
  const video::VideoSound& s = video::player.sound;
  EXPECT_EQ(s.segmentBytes, 1024u);
  EXPECT_EQ(s.frameTime, 232u);
  EXPECT_EQ(rig.backend.flips[0].sound.size(), 65536u);
  // 32 segments before the loop and one a frame, the write position wrapping 63 -> 0 twice.
  EXPECT_EQ(s.segmentsWritten, 32u + 79u);
  // The timer counted the segments played across the play cursor's wrap, 32 behind the writing.
  int32_t behind = int32_t(s.segmentsWritten - video::positionTicks.segmentsPlayed.load());
  EXPECT_GE(behind, 31);
  EXPECT_LE(behind, 34);
  // Paced on the sound: a frame a segment.
  const auto& flips = rig.backend.flips;
  double perFrame = double(flips.back().ms - flips[1].ms) / double(flips.size() - 2);
  EXPECT_NEAR(perFrame, 23.2, 1.0);
}

TEST(VideoPlayer, AFrameWithoutSoundLastsAtLeast66MsAndLeavesItsSegment) {
  // Frame 34 is written into segment (32 + 33) % 64 = 1, which still holds the first block's sound.
  PlayerRig rig;
  rig.backend.keepSound = true;
  rig.play(stillVideo(40, 16384, 512, {34}).bytes());
  ASSERT_EQ(rig.endLine(), "video end shown 39 by end");
  const auto& flips = rig.backend.flips;
  for (size_t k = 1; k + 1 < flips.size(); ++k) {
    uint32_t took = flips[k + 1].ms - flips[k].ms;
    if (k == 33)
      EXPECT_GE(took, 66u);
    else
      EXPECT_LT(took, 30u) << k;
  }
  std::vector<uint8_t> prefilled = segmentOf(flips[0].sound, 1);
  EXPECT_FALSE(silentBytes(prefilled));
  EXPECT_EQ(segmentOf(flips[33].sound, 1), prefilled);
  EXPECT_NE(segmentOf(flips[34].sound, 2), segmentOf(flips[0].sound, 2));  // the next frame's sound went in
}

TEST(VideoPlayer, ABlockLargerThanItsSegmentFillsOnlyThatSegment) {
  // Frame 2 opens the stream again with a block for 32 segments, frame 3 continues with 4
  // segments' worth: each decodes what one segment holds (AddressSanitizer sees any write past).
  VideoFile v;
  video_test::MonoTrack track;
  Chunk again = track.aa(16384), longer = track.bb(2048);
  std::vector<std::vector<Chunk>> frames = {
      {track.aa(16384)}, {track.bb(512)}, {again}, {longer}, {track.bb(512)}};
  for (size_t i = 0; i < frames.size(); ++i) {
    frames[i].push_back(stillPicture(i > 0));
    v.frames.push_back(video_test::frameOf(frames[i]));
  }
  PlayerRig rig;
  rig.backend.keepSound = true;
  rig.play(v.bytes());
  ASSERT_EQ(rig.endLine(), "video end shown 4 by end");
  const auto& flips = rig.backend.flips;
  EXPECT_EQ(segmentOf(flips[1].sound, 33), decodedBytes({{again, 512}}));
  EXPECT_TRUE(silentBytes(segmentOf(flips[1].sound, 34)));
  EXPECT_EQ(segmentOf(flips[2].sound, 34), segmentOf(decodedBytes({{again, 512}, {longer, 512}}), 1));
  EXPECT_TRUE(silentBytes(segmentOf(flips[2].sound, 35)));
  EXPECT_TRUE(rig.capture->boxes.empty());
}

TEST(VideoPlayer, WithoutAUsableTrackOrSoundDeviceFramesArePacedByTheClock) {
  struct Case {
    const char* what;
    VideoFile video;
    bool soundDevice;
    uint32_t frameMs;  // at least, and less than one more
  };
  VideoFile shortBlock = stillVideo(6, 60), noRate = stillVideo(6);
  noRate.audioFormat = 0x00;
  Case cases[] = {
      {"a first block too short for a segment", shortBlock, true, 66},
      {"a sample rate of 0", noRate, true, 66},
      {"no sound device", stillVideo(6), false, 24},
  };
  for (Case& c : cases) {
    PlayerRig rig({}, c.soundDevice);
    rig.play(c.video.bytes());
    EXPECT_EQ(rig.capture->lines,
              (std::vector<std::string>{"video play video frames 5 sound 0 x 0", "video end shown 5 by end"}))
        << c.what;
    EXPECT_TRUE(rig.capture->boxes.empty()) << c.what;
    const auto& flips = rig.backend.flips;
    ASSERT_EQ(flips.size(), 5u) << c.what;
    EXPECT_LT(flips[0].ms, 5u) << c.what;  // no wait for a sound to start
    for (size_t k = 1; k < flips.size(); ++k) {
      EXPECT_GE(flips[k].ms - flips[k - 1].ms, c.frameMs) << c.what << " " << k;
      EXPECT_LE(flips[k].ms - flips[k - 1].ms, c.frameMs + 1) << c.what << " " << k;
    }
  }
}

TEST(VideoPlayer, StreamsEndAtTheirCountTheirZeroHeaderOrWhereTheyBreak) {
  auto cut = [](VideoFile v, size_t keep) {
    std::vector<uint8_t> bytes = v.bytes();
    bytes.resize(keep);
    return bytes;
  };
  VideoFile counted = stillVideo(6), zeroEarly = stillVideo(6), broken = stillVideo(4),
            tooLarge = stillVideo(4), noLargest = stillVideo(3), longCut = stillVideo(6), none;
  counted.frameCount = 3;
  zeroEarly.frames.insert(zeroEarly.frames.begin() + 4, std::vector<uint8_t>(4, 0));
  zeroEarly.frameCount = 6;
  // A size of 2 with the top byte set: not the end marker, and it would never move on.
  broken.frames[2] = {2, 0, 0, 0xFF};
  tooLarge.maxFrameSize = int64_t(tooLarge.frames[0].size());
  tooLarge.frames[2].resize(tooLarge.frames[0].size() + 4, 0);
  video_test::put32(tooLarge.frames[2], 0, uint32_t(tooLarge.frames[2].size()));
  noLargest.maxFrameSize = 0;
  VideoFile zeroFirst;
  zeroFirst.maxFrameSize = none.maxFrameSize = 16;
  none.zeroEnd = false;
  longCut.zeroEnd = false;
  longCut.fileSize = 1 << 20;  // the header says more than the file holds
  std::vector<uint8_t> longCutBytes = cut(longCut, longCut.bytes().size() - 100);
  // A frame as large as the 131,072-byte ring.
  VideoFile ringSized = stillVideo(3);
  ringSized.frames[1].resize(131072, 0);
  video_test::put32(ringSized.frames[1], 0, 131072);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    std::string end;
    std::vector<std::string> boxes;
  } cases[] = {
      {"frame count", counted.bytes(), "video end shown 3 by end", {}},
      {"zero header before the count", zeroEarly.bytes(), "video end shown 3 by zero", {}},
      {"zero header first", zeroFirst.bytes(), "video end shown 0 by zero", {}},
      {"no frame at all", none.bytes(), "video end shown 0 by end", {}},
      {"file shorter than its header says", longCutBytes, "video end shown 4 by end", {}},
      {"frame smaller than its header", broken.bytes(), "video end shown 1 by end", {"Frame incorrecte"}},
      {"frame over the largest", tooLarge.bytes(), "video end shown 1 by end", {"Frame incorrecte"}},
      {"largest frame 0",
       noLargest.bytes(),
       "video end shown 0 by end",
       {"Header incorrect", "Frame incorrecte"}},
      {"frame as large as the ring", ringSized.bytes(), "video end shown 0 by end", {"Frame incorrecte"}},
  };
  for (Case& c : cases) {
    PlayerRig rig;
    rig.play(c.bytes);
    EXPECT_EQ(rig.endLine(), c.end) << c.what;
    EXPECT_EQ(rig.boxTexts(), c.boxes) << c.what;
  }
}

TEST(VideoPlayer, AButtonPressedDuringTheVideoEndsItButNotOneHeldSinceBefore) {
  struct Case {
    const char* script;
    bool byMouse;
  } cases[] = {
      {"", false},
      {"20 down right", true},
      {"0 down left", false},
      {"0 down left\n10 up left", false},
      {"0 down left\n10 up left\n20 down left", true},
  };
  VideoFile v = stillVideo(30);
  for (Case& c : cases) {
    PlayerRig rig(video_test::scripted(c.script));
    rig.play(v.bytes());
    if (c.byMouse) {
      // A press at frame 20 (of 1/60 s) is seen after the picture shown then.
      EXPECT_EQ(rig.endLine(), "video end shown " + std::to_string(rig.backend.flips.size()) + " by mouse")
          << c.script;
      EXPECT_LT(rig.backend.flips.size(), 29u) << c.script;
    } else {
      EXPECT_EQ(rig.endLine(), "video end shown 29 by end") << c.script;
    }
  }
}

TEST(VideoPlayer, TheLastPictureShownStaysInTheThreeScreensUnlessMinimised) {
  for (const char* script : {"", "0 minimise"}) {
    PlayerRig rig(video_test::scripted(script));
    rig.backend.keepSurfaces = true;
    ASSERT_TRUE(core::allocateArena());
    for (uint16_t* screen : {core::workScreen, core::fromScreen, core::toScreen})
      std::fill(screen, screen + 640 * 480, 0x1234);
    rig.play(pannedVideo());
    EXPECT_EQ(rig.endLine(), "video end shown 11 by end") << script;
    std::vector<uint16_t> expected(640 * 480, 0x1234);
    if (*script)
      EXPECT_TRUE(rig.backend.flips.empty());
    else
      expected = rig.backend.flips.back().surface;
    for (uint16_t* screen : {core::workScreen, core::fromScreen, core::toScreen})
      EXPECT_TRUE(std::equal(expected.begin(), expected.end(), screen)) << script;
  }
}

TEST(VideoPlayer, PicturesAreShownClippedToTheHeadersHeightInTheDisplaysFormat) {
  std::vector<std::vector<uint16_t>> pictures[2];
  for (int depth : {15, 16}) {
    std::string error;
    ASSERT_TRUE(video::walkVideoFrames(
        pannedVideo(),
        [&](const video::VideoFrame& f) {
          pictures[depth - 15].emplace_back(f.picture, f.picture + 640 * 480);
        },
        error, depth))
        << error;
  }
  struct Case {
    int16_t height;
    uint8_t pixelFormat;
    int rows;
  } cases[] = {{200, 16, 200}, {1000, 16, 480}, {480, 15, 480}};
  for (const Case& c : cases) {
    std::vector<uint8_t> file = pannedVideo();
    file[7] = c.pixelFormat;
    file[10] = uint8_t(c.height), file[11] = uint8_t(c.height >> 8);
    PlayerRig rig;
    rig.backend.keepSurfaces = true;
    rig.play(file);
    ASSERT_EQ(rig.backend.flips.size(), 11u);
    const std::vector<uint16_t>& shown = rig.backend.flips[4].surface;
    const std::vector<uint16_t>& decoded = pictures[c.pixelFormat == 15 ? 0 : 1][4];
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        uint16_t p = decoded[size_t(y) * 640 + x];
        // RGB 555 widened to the display's RGB 565, the top of green repeated below it.
        if (c.pixelFormat == 15) p = uint16_t((p & 0x7FE0) << 1 | (p >> 4 & 0x20) | (p & 0x1F));
        ASSERT_EQ(shown[size_t(y) * 640 + x], y < c.rows ? p : 0) << c.height << " " << x << "," << y;
      }
  }
}

TEST(VideoPlayer, ASoundBlockThatDoesNotOpenLeavesTheVideoSilent) {
  // A first video leaves its stream behind; the next one's first block is not an APC header.
  VideoFile broken = stillVideo(4);
  broken.frames[0][4 + 8] = 'X';
  PlayerRig rig;
  rig.backend.keepSound = true;
  rig.play(stillVideo(4).bytes(), "first");
  rig.backend.flips.clear();
  rig.play(broken.bytes(), "second");
  EXPECT_EQ(rig.endLine(), "video end shown 3 by end");
  EXPECT_EQ(rig.boxTexts(), (std::vector<std::string>{"Adpcm Error : ADPCMERR_INVALIDFILETYPE"}));
  ASSERT_EQ(rig.backend.flips.size(), 3u);
  EXPECT_TRUE(silentBytes(rig.backend.flips[2].sound));
}

TEST(VideoPlayerSdl, PlaysWithTheReaderTimerAndAudioOnTheirThreads) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
  {
    sdl::Options options;
    options.windowed = true;
    options.scale = 1;
    sdl::SdlBackend backend(options);
    std::string error;
    ASSERT_TRUE(backend.createWindow(error)) << error;
    PlayerRig rig(backend.all());
    ASSERT_EQ(audio::soundAvailable, 1);
    ASSERT_TRUE(core::allocateArena());
    rig.play(pannedVideo());
    EXPECT_EQ(rig.capture->lines.front(), "video play video frames 11 sound 22050 x 1");
    EXPECT_EQ(rig.endLine(), "video end shown 11 by end");
    EXPECT_GT(video::positionTicks.segmentsPlayed.load(), 5u);  // the cursor moved and was counted
    std::vector<uint16_t> last;
    std::string walkError;
    video::walkVideoFrames(
        pannedVideo(),
        [&](const video::VideoFrame& f) {
          if (f.index == 10) last.assign(f.picture, f.picture + 640 * 480);
        },
        walkError);
    EXPECT_TRUE(std::equal(last.begin(), last.end(), core::workScreen));
  }
  SDL_Quit();
}

}  // namespace
