// The file-access object: chunked reads, its error boxes and codes.
#include "platform/file_access.h"

#include <vector>

#include "platform/paths.h"
#include "support/capture.h"

namespace {

using testing_support::Capture;
using testing_support::TempDir;

TEST(ReadInChunks, ReadsAtMost512AtATime) {
  struct Case {
    uint32_t count, fileSize;
    std::vector<uint32_t> asked;
    long total;
  } cases[] = {
      {1300, 5000, {512, 512, 276}, 1300},
      {512, 5000, {512}, 512},
      {1300, 700, {512, 512, 512}, 700},  // a chunk that reads nothing ends it
      {0, 10, {}, 0},
  };
  for (auto& c : cases) {
    std::vector<uint32_t> asked;
    uint32_t left = c.fileSize;
    std::vector<uint8_t> dest(c.count + 1);
    long total = platform::readInChunks(
        [&](uint8_t*, uint32_t size) -> long {
          asked.push_back(size);
          uint32_t n = size < left ? size : left;
          left -= n;
          return n;
        },
        dest.data(), c.count);
    EXPECT_EQ(asked, c.asked) << c.count;
    EXPECT_EQ(total, c.total) << c.count;
  }
  EXPECT_EQ(platform::readInChunks([](uint8_t*, uint32_t) -> long { return -1; }, nullptr, 10), -1);
}

TEST(FileAccess, ReadsSeeksAndCloses) {
  TempDir dir;
  std::string bytes(1300, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  dir.write("HNM/Intro.hns", bytes);
  platform::PathRoots roots;
  roots.gameDir = dir.path();
  platform::setPathRoots(roots);
  Capture capture;
  platform::FileAccess files;
  platform::FileHandle h = -1;
  ASSERT_EQ(files.openRead("hnm\\INTRO.HNS", &h), 0);
  std::vector<uint8_t> got(2000);
  uint32_t n = 0;
  ASSERT_EQ(files.read(h, got.data(), 2000, &n), 0);
  EXPECT_EQ(n, 1300u);
  EXPECT_EQ(std::string(got.begin(), got.begin() + 1300), bytes);
  uint32_t at = 0;
  ASSERT_EQ(files.seekFromStart(h, 1000, &at), 0);
  EXPECT_EQ(at, 1000u);
  ASSERT_EQ(files.read(h, got.data(), 10, &n), 0);
  EXPECT_EQ(got[0], static_cast<uint8_t>(1000 * 7));
  EXPECT_EQ(files.close(h), 0);
  EXPECT_TRUE(capture.boxes.empty());
  platform::setPathRoots({});
}

TEST(FileAccess, FailuresShowTheirBoxes) {
  TempDir dir;
  platform::PathRoots roots;
  roots.gameDir = dir.path();
  platform::setPathRoots(roots);
  Capture capture;
  platform::FileAccess files;
  platform::FileHandle h = 0;
  EXPECT_EQ(files.openRead("HNM\\absent.hns", &h), 0x400);
  EXPECT_EQ(h, -1);
  EXPECT_EQ(files.openRead("..\\outside", &h), 0x400);
  EXPECT_EQ(files.seekFromStart(-1, 0, nullptr), 0x405);
  EXPECT_EQ(files.close(-1), 0x403);
  ASSERT_EQ(capture.boxes.size(), 3u);
  EXPECT_EQ(capture.boxes[0].caption, "ERREUR FileOpen");
  EXPECT_EQ(capture.boxes[0].text, "Sur le fichier : HNM\\absent.hns");
  EXPECT_EQ(capture.boxes[2].caption, "ERREUR CloseFile");
  EXPECT_EQ(capture.boxes[2].text, "");
  // Cancel on a box ends the process with code 0.
  capture.cancel = true;
  try {
    files.openRead("absent", &h);
    FAIL() << "Cancel went on";
  } catch (const testing_support::ProcessExit& e) {
    EXPECT_EQ(e.code, 0);
  }
  platform::setPathRoots({});
}

}  // namespace
