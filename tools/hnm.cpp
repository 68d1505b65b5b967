// zorvat-tool hnm: inspect HNM videos and panoramas, decode them to PNG or raw pixels, and make
// new ones from PNG pictures.
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <future>

#include "audio/wav_file.h"
#include "graphics/png_file.h"
#include "platform/backend.h"
#include "tools/command.h"
#include "tools/file_writers.h"
#include "tools/file_kind.h"
#include "tools/hnm_play.h"
#include "tools/tool_files.h"
#include "video/hnm_stream.h"
#include "video/hnm_writer.h"
#include "video/picture_decoder.h"
#include "video/video_frames.h"

namespace {

using tool::Args;
using tool::fail;
using tool::usageFail;

// Carries out the hnm subcommands: runHnm parses the options, picks the run function by the first
// positional argument and prints the usage when that function returns 2. The decoding commands
// check the file's kind, settle the pixel depth, run the video decoder and write through
// writePixels. The encoding commands go the other way, from readFramePicture to a writer that
// builds the whole file in memory. The describe text serves both hnm info and the general info
// command, which reaches it through probe.
int32_t qualityOf(const uint8_t* picture, uint32_t length) {
  if (length < 4) return 0;
  return int32_t(uint32_t(picture[0]) | uint32_t(picture[1]) << 8 | uint32_t(picture[2]) << 16 |
                 uint32_t(picture[3]) << 24);
}

// In a video the sign of the stored number tells the kind of picture: 75 gives "predicted, quality
// 75" and -75 gives "self-contained, quality 75". Zero, which qualityOf returns for a chunk under
// four bytes, falls in the second group. A panorama's number is printed with its sign.
std::string pictureKind(int32_t quality, bool panorama) {
  if (panorama) return "panorama, quality " + std::to_string(quality);
  if (quality > 0) return "predicted, quality " + std::to_string(quality);
  return "self-contained, quality " + std::to_string(-quality);
}

// The description that `hnm info` and `info` print.
std::string describe(const std::string& path, const std::vector<uint8_t>& bytes) {
  // The header reader gets no length, so callers must make sure that a whole header is there;
  // probe does so by size, runHnm through the file's kind.
  video::HnmHeader h = video::readHnmHeader(bytes.data());
  bool panorama = tool::kindOf(bytes) == tool::Kind::HnmPanorama;
  char line[256];
  std::string text;
  // The audio byte holds stereo in bit 7 and a multiple of 22050 Hz in bits 5 and 6: 0xC0 is 2
  // channels at 2 * 22050 = 44100 Hz, 0x20 is 1 channel at 22050 Hz.
  std::snprintf(line, sizeof line,
                "%s: HNM %s file, %zu bytes\n  magic %.4s, width %d, height %d, pixel format %d (RGB %s)\n"
                "  audio format 0x%02X (%d channel(s), %d Hz), file size %u, frame count %u, largest frame %u\n",
                path.c_str(), panorama ? "panorama" : "video", bytes.size(), h.magic, h.width, h.height,
                h.pixelFormat, h.pixelFormat == 15 ? "555" : "565", h.audioFormat, h.audioFormat & 0x80 ? 2 : 1,
                22050 * ((h.audioFormat >> 5) & 3), h.fileSize, h.frameCount, h.maxFrameSize);
  text += line;
  size_t pos = video::hnmHeaderSize;
  int frames = 0;
  // A frame starts with a four-byte header, so a tail of one to three bytes ends the listing
  // without a message.
  for (uint32_t shown = 0; bytes.size() - pos >= 4; ++shown) {
    uint32_t header = uint32_t(bytes[pos]) | uint32_t(bytes[pos + 1]) << 8 | uint32_t(bytes[pos + 2]) << 16 |
                      uint32_t(bytes[pos + 3]) << 24;
    // A zero header is the end mark and is not counted as a frame.
    if (header == 0) {
      text += "  end of stream at offset " + std::to_string(pos) + "\n";
      break;
    }
    uint32_t size = video::frameSize(header);
    std::snprintf(line, sizeof line, "  frame %u at %zu, %u bytes:", shown, pos, size);
    text += line;
    bool ok = video::forEachChunk(bytes.data() + pos, bytes.size() - pos,
                                  [&](const char tag[2], const uint8_t* data, uint32_t length) {
                                    text += std::string(" ") + tag[0] + tag[1] + " " + std::to_string(length);
                                    if (tag[0] == 'I') text += " (" + pictureKind(qualityOf(data, length), panorama) + ")";
                                  });
    text += ok ? "\n" : " [broken chunk]\n";
    ++frames;
    // A size below four would not even step over the frame's own header, and zero would repeat the
    // same frame for good. The frame is already counted here, so the total includes a broken one.
    if (!ok || size < 4) break;
    pos += size;
    // The test comes after the frame is listed, so one more than frameCount can appear: a count of
    // 10 allows frames 0 to 10.
    if (shown >= h.frameCount) break;
  }
  text += "  " + std::to_string(frames) + " frame(s)\n";
  return text;
}

// The size test has to come first, since both memcmp and describe read the header without
// checking.
bool probe(const std::string& path, const std::vector<uint8_t>& bytes, std::string& text) {
  if (bytes.size() < size_t(video::hnmHeaderSize) || std::memcmp(bytes.data(), "HNM6", 4) != 0) return false;
  text = describe(path, bytes);
  return true;
}
// Constructed before main, this adds probe to the list of describeFile, where lower numbers are
// tried first.
tool::RegisterInfo info{40, probe};

// An integer option within lo..hi (fallback when absent); false with a message otherwise.
bool readRange(const Args& args, const char* name, int fallback, int lo, int hi, int& out) {
  long v = fallback;
  if (!args.intValue(name, fallback, v)) return false;
  // The range is tested on the long, before the cast to int could change a huge value. On failure
  // out keeps what it had.
  if (v < lo || v > hi) {
    std::fprintf(stderr, "zorvat-tool: --%s must be %d to %d\n", name, lo, hi);
    return false;
  }
  out = int(v);
  return true;
}
// --depth, or 0 when absent (the file's own pixel format).
bool readDepth(const Args& args, int& depth) {
  // Zero is no valid depth, so it can tell the callers to take the depth from the file's header.
  if (!args.has("depth")) return depth = 0, true;
  return readRange(args, "depth", 16, 15, 16, depth);
}
bool readQuality(const Args& args, int& quality) { return readRange(args, "quality", 75, 1, 100, quality); }

// Raw output stores the pixel words as they are, low byte first on any host: 0x1234 becomes 34 12.
// The depth and the compression matter only for a picture file, where the 16-bit pixels must be
// turned into colours.
bool writePixels(const std::string& path, const uint16_t* pixels, int width, int height, bool raw, int depth,
                 graphics::PngCompression compression, std::string& error) {
  if (raw) {
    // The cast makes the whole product size_t arithmetic instead of int.
    std::vector<uint8_t> bytes(size_t(width) * height * 2);
    for (size_t i = 0; i < size_t(width) * height; ++i) {
      bytes[2 * i] = uint8_t(pixels[i]);
      bytes[2 * i + 1] = uint8_t(pixels[i] >> 8);
    }
    return tool::writeWholeFile(path, bytes, error);
  }
  return tool::writePicture(path, graphics::imageFromPixels(pixels, width, height, width, depth), error,
                            compression);
}

// Both encoders take their input through this. The size must match exactly, as nothing is scaled
// or cropped, and pixels is replaced only on success.
bool readFramePicture(const std::string& path, int width, int height, std::vector<uint16_t>& pixels,
                      std::string& error) {
  graphics::RgbaImage image;
  if (!tool::readPicture(path, image, error)) return false;
  if (image.width != width || image.height != height) {
    error = path + ": " + std::to_string(image.width) + " x " + std::to_string(image.height) + " pixels, " +
            std::to_string(width) + " x " + std::to_string(height) + " needed";
    return false;
  }
  // The encoders are always fed RGB 565, whatever the picture file holds.
  pixels = graphics::pixelsFromImage(image, 16);
  return true;
}

// Keeps the message boxes that the engine's decoders show (OK goes on) for the command to report.
class KeptBoxes : public platform::DialogBackend {
 public:
  // Copies the installed backend and exchanges only its dialogs, so every other service keeps
  // working while this object lives. The object must outlive the decoding, because the backend
  // points to it until the destructor puts the saved one back.
  KeptBoxes() : saved_(platform::backend()) {
    platform::Backend b = saved_;
    b.dialogs = this;
    platform::installBackend(b);
  }
  ~KeptBoxes() override { platform::installBackend(saved_); }
  // Later boxes are answered but not kept, so the report names the first problem.
  bool messageBox(const std::string& caption, const std::string& text, bool) override {
    if (first.empty()) first = "[" + caption + "] " + text;
    return true;
  }
  void trace(const std::string&) override {}
  std::string first;  // the first box, "" when none

 private:
  platform::Backend saved_;
};

// The HNM file at path, of the kind wanted; false with what it is instead.
bool readHnm(const std::string& path, tool::Kind kind, std::vector<uint8_t>& bytes, std::string& error) {
  if (!tool::readWholeFile(path, bytes, error)) return false;
  if (tool::expectKind(path, bytes, kind, error)) return true;
  // Reached only when the kind is not the wanted one, so a panorama here means that a video was
  // asked for, and the hint names the command that fits.
  if (tool::kindOf(bytes) == tool::Kind::HnmPanorama) error += " (hnm pano writes its picture)";
  if (tool::kindOf(bytes) == tool::Kind::HnmVideo) error += " (hnm frames writes its pictures)";
  return false;
}

// Walks the video once; for each frame the callback notes the first problem, collects the sound
// and queues the picture for writing. Problems in single frames do not stop the walk, so the
// pictures are on disk before the command reports failure.
int runFrames(const Args& args) {
  const auto& p = args.positional();
  int depth = 0;
  if (p.size() != 3 || !readDepth(args, depth)) return 2;
  std::vector<uint8_t> bytes;
  std::string error;
  // The kind is checked before the folder is made, so a wrong input leaves no empty folder behind.
  if (!readHnm(p[1], tool::Kind::HnmVideo, bytes, error) || !tool::makeFolder(p[2], error))
    return fail(error);
  // Any header value other than 15 is treated as 16, as in runPano.
  if (depth == 0) depth = video::readHnmHeader(bytes.data()).pixelFormat == 15 ? 15 : 16;
  bool raw = args.flag("raw");
  // Used for the progress display only; the extra one agrees with describe, which also accepts
  // frames 0 to frameCount.
  uint32_t total = bytes.size() >= 64 ? video::readHnmHeader(bytes.data()).frameCount + 1 : 0;
  auto compression = tool::pngCompression(args);
  tool::FileWriters writers;
  video::SoundTrack sound;
  std::string soundError;
  bool soundOk = true;
  std::string broken;  // the first frame that did not decode, or that the engine showed a box for
  // Must be in place before the walk starts, or the decoder's boxes would go to the backend's own
  // dialogs.
  KeptBoxes boxes;
  bool ok = video::walkVideoFrames(
      bytes,
      [&](const video::VideoFrame& f) {
        // Tested before the frame's own error, so when both are there the text of the box is the
        // one reported.
        if (!boxes.first.empty() && broken.empty())
          broken = "frame " + std::to_string(f.index) + ": " + boxes.first;
        // The channel count is taken over before the chunk's samples are added, so it is set by
        // the time the track is written.
        if (soundOk && f.chunks.soundKind == video::SoundAA) sound.channels = video::soundParameters.channels;
        // After the first failure add is no longer called and soundError keeps its reason, while
        // the pictures go on.
        soundOk = soundOk && sound.add(f.chunks, soundError);
        if (f.error != video::DecodeError::None && broken.empty())
          broken = "frame " + std::to_string(f.index) + ": " + video::decodeErrorText(f.error);
        char name[32];
        std::snprintf(name, sizeof name, "frame_%04d.%s", f.index, raw ? "raw" : "png");
        std::string path = (std::filesystem::path(p[2]) / name).string();
        // Each queued write owns a copy of the picture, so it does not depend on f.picture once
        // the callback has returned.
        std::vector<uint16_t> picture(f.picture, f.picture + size_t(video::videoWidth) * video::videoHeight);
        writers.add([=, picture = std::move(picture)](std::string& e) {
          return writePixels(path, picture.data(), video::videoWidth, video::videoHeight, raw, depth,
                             compression, e);
        });
        tool::progress("frames", f.index + 1, total);
      },
      error, depth);
  std::string writeError;
  // The queue is finished before any result is looked at, so no return below abandons a picture. A
  // write error is reported ahead of decoding errors, and those ahead of sound errors.
  if (!writers.finish(writeError)) return fail(writeError);
  if (!ok) return fail(p[1] + ": " + error);
  if (!broken.empty()) return fail(p[1] + ": " + broken);
  if (!soundOk) return fail(p[1] + ": sound: " + soundError);
  // A video without sound gets no sound.wav.
  if (video::soundParameters.rate > 0 && !sound.samples.empty()) {
    audio::WavSound wav;
    wav.rate = uint32_t(video::soundParameters.rate);
    wav.channels = sound.channels;
    wav.samples = std::move(sound.samples);
    if (!tool::writeSound((std::filesystem::path(p[2]) / "sound.wav").string(), wav, error))
      return fail(error);
  }
  return 0;
}

int runPano(const Args& args) {
  const auto& p = args.positional();
  int depth = 0;
  if (p.size() != 3 || !readDepth(args, depth)) return 2;
  std::vector<uint8_t> bytes;
  std::string error;
  if (!readHnm(p[1], tool::Kind::HnmPanorama, bytes, error)) return fail(error);
  // Without this test the subtraction in the decodePanorama call would wrap around to a huge
  // length for a short file.
  if (bytes.size() < size_t(video::panoramaPictureOffset)) return fail(p[1] + ": too short for a panorama");
  if (depth == 0) depth = video::readHnmHeader(bytes.data()).pixelFormat == 15 ? 15 : 16;
  // Sets the decoder to the chosen depth, so it has to precede decodePanorama.
  video::initPictureDecoder(depth);
  std::vector<uint16_t> pano(size_t(video::panoramaWidth) * video::panoramaHeight, 0);
  video::DecodeError e = video::decodePanorama(bytes.data() + video::panoramaPictureOffset,
                                               bytes.size() - video::panoramaPictureOffset, pano.data());
  if (e != video::DecodeError::None) return fail(p[1] + ": " + video::decodeErrorText(e));
  bool raw = args.flag("raw");
  // The decoded buffer starts with the scene's bottom row. Raw output keeps that order, a picture
  // file needs the top row first.
  if (!raw) pano = graphics::rowsReversed(pano.data(), video::panoramaWidth, video::panoramaHeight);
  if (!writePixels(p[2], pano.data(), video::panoramaWidth, video::panoramaHeight, raw, depth,
                   tool::pngCompression(args), error))
    return fail(error);
  return 0;
}

int runEncodePano(const Args& args) {
  const auto& p = args.positional();
  int quality = 75;
  if (p.size() != 3 || !readQuality(args, quality)) return 2;
  std::vector<uint16_t> pixels;
  std::string error;
  // The output is checked first, so a refused name costs no reading or coding.
  if (!tool::mayWrite(p[2], tool::Kind::HnmPanorama, error) ||
      !readFramePicture(p[1], video::panoramaWidth, video::panoramaHeight, pixels, error))
    return fail(error);
  // Undoes the row order of an upright picture, as runPano does in the other direction: row 0 of
  // 768 becomes row 767.
  pixels = graphics::rowsReversed(pixels.data(), video::panoramaWidth, video::panoramaHeight);
  if (!tool::writeWholeFile(p[2], video::writePanoramaFile(pixels.data(), quality), error)) return fail(error);
  return 0;
}

int runEncodeVideo(const Args& args) {
  const auto& p = args.positional();
  int quality = 75;
  long keyframe = 0;
  // Three positional arguments are the least: the subcommand, one picture and the output. A
  // keyframe interval of 0 leaves self-contained pictures to scene changes.
  if (p.size() < 3 || !readQuality(args, quality) || !args.intValue("keyframe", 0, keyframe) || keyframe < 0) return 2;
  video::VideoOptions options;
  options.quality = quality;
  options.keyframeInterval = int(keyframe);
  const std::string& out = p.back();
  std::string error;
  if (!tool::mayWrite(out, tool::Kind::HnmVideo, error)) return fail(error);
  audio::WavSound wav;
  // Without this option wav stays empty and the writer's default rate and channels stand.
  if (args.has("audio")) {
    if (!tool::readSound(args.value("audio"), wav, error)) return fail(error);
    if (wav.rate != 22050 && wav.rate != 44100) return fail(args.value("audio") + ": 22050 or 44100 Hz needed");
    options.rate = int(wav.rate);
    options.channels = wav.channels;
  }
  video::VideoWriter writer(options, std::move(wav.samples));
  // The subcommand and the output are not pictures: 5 positional arguments make 3 frames.
  long total = long(p.size()) - 2;
  // The next few pictures are read while the encoder codes the one before them.
  struct Picture {
    std::vector<uint16_t> pixels;
    // Carries a failed read back from its thread, to be reported when the picture's turn comes.
    std::string error;
  };
  auto read = [&p](size_t i) {
    Picture picture;
    readFramePicture(p[i], video::videoWidth, video::videoHeight, picture.pixels, picture.error);
    return picture;
  };
  // Futures from std::async wait in their destructor, so an early return still lets the running
  // reads end before the arguments they refer to go away.
  std::deque<std::future<Picture>> ahead;
  for (size_t i = 1, next = 1; i + 1 < p.size(); ++i) {
    // Keeps up to four reads under way, pictures i to i + 3: the first turn starts 1 to 4, the
    // second adds 5. They are queued in order and one is taken each turn, so the front is always
    // picture i, whichever read ends first.
    for (; next + 1 < p.size() && next < i + 4; ++next) ahead.push_back(std::async(std::launch::async, read, next));
    Picture picture = ahead.front().get();
    ahead.pop_front();
    if (!picture.error.empty()) return fail(picture.error);
    writer.addFrame(picture.pixels.data());
    tool::progress("encode-video", long(i), total);
  }
  // The output is written only after the last picture is coded, so a bad picture leaves no partial
  // file.
  if (!tool::writeWholeFile(out, writer.finish(), error)) return fail(error);
  return 0;
}

// Printed with fputs, so the percent sign in the text needs no doubling.
const char usage[] =
    "usage: zorvat-tool hnm info FILE\n"
    "       zorvat-tool hnm frames IN.hns OUTDIR [--raw] [--depth 15|16] [--compress]\n"
    "       zorvat-tool hnm pano IN_24.hnm OUT.png [--raw] [--depth 15|16] [--compress]\n"
    "       zorvat-tool hnm encode-pano IN.png OUT_24.hnm [--quality Q]\n"
    "       zorvat-tool hnm encode-video FRAME.png... OUT.hns [--audio IN.wav] [--quality Q] [--keyframe N]\n"
    "       zorvat-tool hnm play FILE.hns [--depth 15|16]   (in a window with its sound; a click ends it)\n"
    "HNM videos (640 x 480, 15 frames a second) and panoramas (2048 x 768). frames writes\n"
    "frame_0000.png... (or .raw: little-endian 16-bit pixels, top row first) decoded with the\n"
    "player's two buffers, and the sound track as sound.wav; pano writes the panorama picture\n"
    "upright (or .raw: the game's panorama buffer, 16-bit pixels with the scene's bottom row\n"
    "first); encode-pano takes an upright picture (its top row is the top of the scene).\n"
    "Both decode in the pixel format of the file's header; --depth chooses RGB 565 (16) or 555\n"
    "(15) instead; --compress writes PNG files 5 to 20 % smaller, several times more slowly.\n"
    "The encoders take PNG pictures; quality 1 to 100 (default 75); --keyframe N makes every\n"
    "N-th picture self-contained (default: only at scene changes); --audio gives the sound track\n"
    "(16-bit WAV, 22050 or 44100 Hz, mono or stereo; default silence).\n";

int runHnm(const std::vector<std::string>& argv) {
  // These options take a value; the list for unknown below adds raw and compress, which are plain
  // flags.
  Args args(argv, {"depth", "quality", "keyframe", "audio"});
  const auto& p = args.positional();
  if (args.wantsHelp() || p.empty()) {
    std::fputs(usage, args.wantsHelp() ? stdout : stderr);
    return args.wantsHelp() ? 0 : 2;
  }
  auto bad = args.unknown({"depth", "quality", "keyframe", "audio", "raw", "compress"});
  if (!bad.empty()) return usageFail("hnm: unknown option --" + bad[0]);
  // Stays 2 for an unknown subcommand or a wrong argument count for info, which brings up the
  // usage.
  int rc = 2;
  if (p[0] == "info" && p.size() == 2) {
    std::vector<uint8_t> bytes;
    std::string error;
    if (!tool::readWholeFile(p[1], bytes, error)) return fail(error);
    tool::Kind kind = tool::kindOf(bytes);
    if (kind != tool::Kind::HnmVideo && kind != tool::Kind::HnmPanorama)
      return fail(p[1] + ": " + tool::kindName(kind) + ", not an HNM file");
    std::fputs(describe(p[1], bytes).c_str(), stdout);
    return 0;
  }
  if (p[0] == "frames") rc = runFrames(args);
  else if (p[0] == "pano") rc = runPano(args);
  else if (p[0] == "encode-pano") rc = runEncodePano(args);
  else if (p[0] == "encode-video") rc = runEncodeVideo(args);
  else if (p[0] == "play") rc = tool::runHnmPlay(args);
  if (rc == 2) std::fputs(usage, stderr);
  return rc;
}

tool::Register reg{"hnm", "inspect, decode and make HNM videos and panoramas", runHnm};

}  // namespace
