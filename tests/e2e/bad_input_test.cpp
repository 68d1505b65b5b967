// The toolkit and the runners on wrong input, as a newcomer meets them: files of another kind,
// folders and missing paths, inflated sizes, outputs over other files. Each is refused with one
// line that names the path, and a non-zero exit; nothing aborts.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "audio/apc_encoder.h"
#include "audio/wav_file.h"
#include "graphics/font_file.h"
#include "graphics/packed_file.h"
#include "graphics/png_file.h"
#include "graphics/sprite_file.h"
#include "graphics/tga_file.h"
#include "support/capture.h"
#include "support/process.h"
#include "video/hnm_writer.h"

namespace {

using testing_support::CommandResult;
using testing_support::readFileText;
using testing_support::runCommand;
using testing_support::runTool;

std::string text(const std::vector<uint8_t>& v) {
  return std::string(v.begin(), v.end());
}
int lines(const std::string& s) {
  return int(std::count(s.begin(), s.end(), '\n'));
}

// A folder of one small file of every kind the toolkit reads, made by the project's writers.
class BadInput : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    std::vector<uint16_t> small(640 * 480), pano(2048 * 768);
    for (size_t i = 0; i < small.size(); ++i) small[i] = uint16_t(i * 77);
    for (size_t i = 0; i < pano.size(); ++i) pano[i] = uint16_t(i / 2048 * 85);
    ASSERT_TRUE(graphics::writePng(path("f_000.png"),
                                   graphics::imageFromPixels(small.data(), 640, 480, 640, 16), error));
    ASSERT_TRUE(graphics::writePng(path("f_001.png"),
                                   graphics::imageFromPixels(small.data(), 640, 480, 640, 16), error));
    ASSERT_TRUE(graphics::writePng(path("p.png"), graphics::imageFromPixels(pano.data(), 2048, 768, 2048, 16),
                                   error));
    audio::WavSound wav;
    for (int i = 0; i < 4410; ++i) wav.samples.push_back(int16_t(3000 * std::sin(i * 0.05)));
    dir.write("speech.wav", text(audio::wavBytes(wav)));
    dir.write("s.apc", text(audio::apcEncode(wav.samples.data(), wav.frames(), wav.rate, false)));
    dir.write("pano_24.hnm", text(video::writePanoramaFile(pano.data(), 60)));
    video::VideoWriter video({}, {});
    video.addFrame(small.data());
    video.addFrame(small.data());
    dir.write("v.hns", text(video.finish()));
    dir.write("t.TGA", text(graphics::writeTga(small.data(), 640, 480)));
    std::vector<graphics::FontGlyph> glyphs(95);
    for (auto& g : glyphs) g = {6, 5, 0, 0, 5, std::vector<uint8_t>(30, 1)};
    dir.write("f.crf", text(graphics::writeCharacterFont(glyphs, 8)));
    std::vector<graphics::SpriteFrame> frames(1);
    frames[0] = {2, 2, {1, 2, 3, 4}, {}, true, 0, 0};
    dir.write("s.SPR", text(graphics::writeSpriteFile(frames, false)));
    dir.write("notes.txt", "some words\n");
    dir.write("n.pak", text(graphics::packBytes(reinterpret_cast<const uint8_t*>("some words\n"), 11)));
    std::filesystem::create_directory(path("folder"));
  }
  std::string path(const std::string& name) const { return dir.path() + "/" + name; }
  // The command with every {name} replaced by the path of that file of the folder.
  CommandResult tool(std::string args) const {
    for (size_t at; (at = args.find('{')) != std::string::npos;) {
      size_t end = args.find('}', at);
      args.replace(at, end - at + 1, path(args.substr(at + 1, end - at - 1)));
    }
    return runTool(args);
  }

  testing_support::TempDir dir;
};

// Every writer refuses to replace a file of another kind, and replaces its own kind.
TEST_F(BadInput, OutputsNeverReplaceAFileOfAnotherKind) {
  // Frames given in the old order, output first: the last frame is not turned into a video.
  std::string frame = readFileText(path("f_001.png"));
  for (const char* args :
       {"hnm encode-video {f_000.png} {f_001.png}", "spr from-png {f_000.png} {f_001.png}"}) {
    CommandResult r = tool(args);
    EXPECT_EQ(r.code, 1) << args;
    EXPECT_NE(r.err.find("f_001.png: is a PNG picture; not replaced"), std::string::npos) << r.err;
    EXPECT_TRUE(readFileText(path("f_001.png")) == frame) << args;
  }
  struct Case {
    const char* args;   // writes {out}
    const char* other;  // a file of another kind put at {out}
  } cases[] = {
      {"tga from-png {f_000.png} {out}", "speech.wav"},
      {"tga to-png {t.TGA} {out}", "speech.wav"},
      {"spr from-png {f_000.png} {out}", "speech.wav"},
      {"font render {f.crf} ab {out}", "speech.wav"},
      {"text render {f.crf} 100 ab {out}", "speech.wav"},
      {"hnm encode-video {f_000.png} {out}", "f_001.png"},
      {"hnm pano {pano_24.hnm} {out}", "speech.wav"},
      {"apc encode {speech.wav} {out}", "f_001.png"},
      {"apc decode {s.apc} {out}", "f_001.png"},
      {"view {pano_24.hnm} {out}", "speech.wav"},
      {"pack {notes.txt} {out}", "f_001.png"},
      {"unpack {n.pak} {out}", "f_001.png"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(path("out"));
    ASSERT_EQ(tool(c.args).code, 0) << c.args << tool(c.args).err;
    EXPECT_EQ(tool(c.args).code, 0) << c.args << ": again over its own output";
    std::filesystem::copy_file(path(c.other), path("out"), std::filesystem::copy_options::overwrite_existing);
    CommandResult r = tool(c.args);
    EXPECT_EQ(r.code, 1) << c.args;
    EXPECT_NE(r.err.find("out: is "), std::string::npos) << c.args << ": " << r.err;
    EXPECT_TRUE(readFileText(path("out")) == readFileText(path(c.other))) << c.args;
  }
}

// Each reader says what it found and what it wanted, on one line, and exits 1.
TEST_F(BadInput, InputsOfAnotherKindAreRefusedByName) {
  struct Case {
    const char* args;
    const char* said;
  } cases[] = {
      {"hnm info {speech.wav}", "speech.wav: a WAV sound, not an HNM file"},
      {"hnm frames {pano_24.hnm} {x}", "pano_24.hnm: an HNM panorama, not an HNM video"},
      {"hnm pano {v.hns} {x.png}", "v.hns: an HNM video, not an HNM panorama"},
      {"view {p.png} {x.png}", "p.png: a PNG picture, not a panorama"},
      {"font render {speech.wav} ab {x.png}", "speech.wav: a WAV sound, not a character font"},
      {"text render {speech.wav} 100 ab {x.png}", "speech.wav: a WAV sound, not a character font"},
      {"apc decode {f_000.png} {x.wav}", "f_000.png: a PNG picture, not an APC sound"},
      {"apc encode {f_000.png} {x.apc}", "f_000.png: a PNG picture, not a WAV sound"},
      {"tga from-png {speech.wav} {x.TGA}", "speech.wav: a WAV sound, not a PNG picture"},
      {"tga to-png {speech.wav} {x.png}", "speech.wav: a WAV sound, not a TGA picture"},
      {"spr to-png {speech.wav} {x}", "speech.wav: a WAV sound, not a sprite file"},
      {"unpack {f_000.png} {x}", "f_000.png: a PNG picture, not a packed (CPx5) file"},
      {"hnm encode-pano {speech.wav} {x_24.hnm}", "speech.wav: a WAV sound, not a PNG picture"},
      {"font from-ttf {speech.wav} 12 {x.crf}", "speech.wav: a WAV sound, not a font FreeType can read"},
  };
  for (const Case& c : cases) {
    CommandResult r = tool(c.args);
    EXPECT_EQ(r.code, 1) << c.args;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << c.args << ": " << r.err;
    EXPECT_EQ(lines(r.err), 1) << c.args << ": " << r.err;
    EXPECT_FALSE(std::filesystem::exists(path("x")) || std::filesystem::exists(path("x.png"))) << c.args;
  }
}

// A folder or a missing path where a file is read, and a file or an impossible path where an
// output folder is made: named, exit 1, never an abort.
TEST_F(BadInput, FoldersAndMissingPathsAreNamed) {
  for (const char* command :
       {"info {IN}", "hnm info {IN}", "hnm frames {IN} {x}", "tga to-png {IN} {x.png}", "spr to-png {IN} {x}",
        "font render {IN} ab {x.png}", "text render {IN} 100 ab {x.png}", "apc decode {IN} {x.wav}",
        "view {IN} {x.png}", "unpack {IN} {x}", "pack {IN} {x}", "hnm encode-pano {IN} {x_24.hnm}",
        "tga from-png {IN} {x.TGA}", "font from-ttf {IN} 12 {x.crf}"}) {
    for (auto [in, said] : {std::pair{"folder", ": is a folder, not a file"}, {"none", ": does not exist"}}) {
      std::string args = command;
      args.replace(args.find("IN"), 2, in);
      CommandResult r = tool(args);
      EXPECT_EQ(r.code, 1) << args << ": " << r.err;
      EXPECT_NE(r.err.find(path(in) + said), std::string::npos) << args << ": " << r.err;
      EXPECT_EQ(lines(r.err), 1) << args << ": " << r.err;
    }
  }
  struct Case {
    const char* out;
    const char* said;
  } outputs[] = {
      {"notes.txt", "notes.txt: is a file, not a folder"},
      {"notes.txt/frames", "cannot make the folder"},
  };
  for (const Case& c : outputs) {
    CommandResult r = tool(std::string("hnm frames {v.hns} {") + c.out + "}");
    EXPECT_EQ(r.code, 1) << c.out;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << c.out << ": " << r.err;
  }
  CommandResult longName = tool("hnm frames {v.hns} {" + std::string(300, 'n') + "}");
  EXPECT_EQ(longName.code, 1);
  EXPECT_NE(longName.err.find("File name too long"), std::string::npos) << longName.err;
  CommandResult intoFolder = tool("unpack {n.pak} {folder}");
  EXPECT_EQ(intoFolder.code, 1);
  EXPECT_NE(intoFolder.err.find("folder: is a folder"), std::string::npos) << intoFolder.err;
  CommandResult noParent = tool("unpack {n.pak} {none/x.txt}");
  EXPECT_EQ(noParent.code, 1);
  EXPECT_NE(noParent.err.find("does not exist"), std::string::npos) << noParent.err;
}

// What the engine's loaders read, the tools read the same way.
TEST_F(BadInput, ToolsReadAsTheEngineReads) {
  // A packed TGA panorama, as the picture loader unpacks it.
  std::vector<uint16_t> pano(2048 * 768);
  for (size_t i = 0; i < pano.size(); ++i) pano[i] = uint16_t(i % 2048 * 31);
  std::vector<uint8_t> tga = graphics::writeTga(pano.data(), 2048, 768);
  dir.write("p.TGA", text(tga));
  dir.write("packed.TGA", text(graphics::packBytes(tga.data(), tga.size())));
  ASSERT_EQ(tool("view {p.TGA} {a.png} --yaw 1").code, 0);
  CommandResult packed = tool("view {packed.TGA} {b.png} --yaw 1");
  ASSERT_EQ(packed.code, 0) << packed.err;
  EXPECT_TRUE(readFileText(path("a.png")) == readFileText(path("b.png")));

  // A video decodes in its header's pixel format unless --depth says otherwise.
  std::string video = readFileText(path("v.hns"));
  video[7] = 15;
  dir.write("v15.hns", video);
  ASSERT_EQ(tool("hnm frames {v15.hns} {d}").code, 0);
  ASSERT_EQ(tool("hnm frames {v15.hns} {d15} --depth 15").code, 0);
  ASSERT_EQ(tool("hnm frames {v15.hns} {d16} --depth 16").code, 0);
  EXPECT_TRUE(readFileText(path("d/frame_0000.png")) == readFileText(path("d15/frame_0000.png")));
  EXPECT_FALSE(readFileText(path("d/frame_0000.png")) == readFileText(path("d16/frame_0000.png")));
}

// Sizes read from a file are checked against what the file and the format can hold before
// anything is allocated for them.
TEST_F(BadInput, InflatedSizesAreRefusedOrCut) {
  std::string sprites = readFileText(path("s.SPR"));
  sprites[4] = sprites[5] = '\xFF';          // height 65535
  sprites[6] = '\xFF', sprites[7] = '\x7F';  // width 32767
  dir.write("big.SPR", sprites);
  CommandResult big = tool("spr to-png {big.SPR} {frames}");
  EXPECT_EQ(big.code, 1);
  EXPECT_NE(big.err.find("big.SPR: frame 0 claims 32767 x 65535 pixels, more than a panorama holds"),
            std::string::npos)
      << big.err;
  EXPECT_FALSE(std::filesystem::exists(path("frames")));

  std::string apc = readFileText(path("s.apc"));
  for (int i = 12; i < 16; ++i) apc[i] = '\x7F';  // the frame count
  dir.write("long.apc", apc);
  CommandResult longApc = tool("apc decode {long.apc} {long.wav}");
  EXPECT_EQ(longApc.code, 0) << longApc.err;
  EXPECT_NE(longApc.err.find("the header claims 2139062143 frames, the data holds"), std::string::npos)
      << longApc.err;
  EXPECT_LT(std::filesystem::file_size(path("long.wav")), 4u * apc.size() + 100);

  std::string packed = readFileText(path("n.pak"));
  packed[8] = '\x7F';  // an unpacked length of about 2 GB from 30 bytes
  dir.write("inflated.pak", packed);
  CommandResult inflated = tool("unpack {inflated.pak} {out.txt}");
  EXPECT_EQ(inflated.code, 1);
  EXPECT_NE(inflated.err.find("inflated.pak: damaged packed stream"), std::string::npos) << inflated.err;
}

// The message blames the file at fault, says what it found, once.
TEST_F(BadInput, MessagesNameTheRightCulprit) {
  std::vector<graphics::SpriteFrame> frames(1);
  frames[0] = {0, 3, {}, {}, true, 0, 0};
  dir.write("empty.SPR", text(graphics::writeSpriteFile(frames, false)));
  CommandResult empty = tool("spr to-png {empty.SPR} {frames}");
  EXPECT_EQ(empty.code, 1);
  EXPECT_NE(empty.err.find("empty.SPR: frame 0 is 0 x 3 pixels"), std::string::npos) << empty.err;
  EXPECT_EQ(lines(empty.err), 1) << empty.err;

  std::string video = readFileText(path("v.hns"));
  video[64 + 4 + 4] ^= 0x55;  // the first picture's data
  dir.write("broken.hns", video);
  CommandResult broken = tool("hnm frames {broken.hns} {b}");
  EXPECT_EQ(broken.code, 1);
  EXPECT_NE(broken.err.find("broken.hns: frame 0"), std::string::npos) << broken.err;
}

}  // namespace

// An option a command does not know is a wrong command line: named, exit 2, nothing read.
TEST_F(BadInput, UnknownOptionsAreAWrongCommandLine) {
  for (const char* args : {"hnm frames {none} {x} --bogus", "tga to-png {none} {x.png} --bogus",
                           "spr to-png {none} {x} --bogus", "view {none} {x.png} --bogus",
                           "apc info {none} --bogus", "font render {none} ab {x.png} --bogus",
                           "save info {none} --bogus", "syc info {none} --bogus"}) {
    CommandResult r = tool(args);
    EXPECT_EQ(r.code, 2) << args << ": " << r.err;
    EXPECT_NE(r.err.find("unknown option --bogus"), std::string::npos) << args << ": " << r.err;
  }
}
