// zorvat-headless: the game on the headless backend, driven by an input script, writing its trace
// and the captures of chosen frames.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <sstream>
#include <string>

#include "core/data_disc.h"
#include "core/startup.h"
#include "platform/diagnostics.h"
#include "platform/headless/headless_backend.h"

namespace {
// Runs the game without a display. main first gathers the options, the folders and the input
// script, then makes the output folder, builds the backend from the finished options, installs it,
// sets up the data roots and hands control to core::runGame. A bad argument or script therefore
// ends the program before the output folder is touched. Exit code 2 means the command line or
// input file was refused, with the usage text on stderr; 1 means the run could not start or threw
// an exception.
const char* kUsage =
    "usage: zorvat-headless --data DIR [--disc DIR] [--depth 15|16] --input FILE --frames N\n"
    "                       [--capture FRAMES] [--out DIR] [--sound FILE.wav] [--verbose]\n"
    "  FRAMES: frame numbers and ranges, \"1,10,20-25\"\n"
    "  writes DIR/trace.txt and DIR/frame_NNNNN.png (--out, default the current folder);\n"
    "  --sound records what the sound device plays (22,050 Hz, 16-bit stereo)\n";

int usageError(const std::string& why) {
  std::fprintf(stderr, "zorvat-headless: %s\n%s", why.c_str(), kUsage);
  return 2;
}

int failure(const std::string& why) {
  std::fprintf(stderr, "zorvat-headless: %s\n", why.c_str());
  return 1;
}

// The input script's text; false with what is wrong with the file.
bool readInput(const std::string& path, std::string& text, std::string& error) {
  std::error_code ec;
  // Checked first because fopen can open a folder for reading on Linux, and the mistake would then
  // show only as a failed read.
  if (std::filesystem::is_directory(path, ec)) {
    error = path + ": is a folder, not an input file";
    return false;
  }
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    error = path + ": " + (errno == ENOENT ? std::string("does not exist") : std::strerror(errno));
    return false;
  }
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
  // fread gives 0 both at the end of the file and on an error, so ferror tells them apart; it has
  // to be asked before fclose ends the stream.
  bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) error = path + ": read failed";
  return !failed;
}

bool parseInt(const std::string& s, int& out) {
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  // *end is set when anything follows the digits, so "12x" fails. A number too large for long
  // comes back as the type's limit and fails the range test.
  if (s.empty() || *end || v < 0 || v > 100'000'000) return false;
  out = static_cast<int>(v);
  return true;
}

bool parseFrames(const std::string& list, std::set<int>& frames) {
  std::stringstream in(list);
  for (std::string item; std::getline(in, item, ',');) {
    int first = 0, last = 0;
    auto dash = item.find('-');
    if (dash == std::string::npos) {
      if (!parseInt(item, first)) return false;
      // "20-25" splits into 20 and 25. "-5" fails because the part before the dash is empty,
      // "25-20" because it runs backwards, and the span limit keeps one item from filling the set
      // with millions of frames.
      last = first;
    } else if (!parseInt(item.substr(0, dash), first) || !parseInt(item.substr(dash + 1), last) || last < first ||
               last - first > 1'000'000) {
      return false;
    }
    // The set drops duplicates, so overlapping items such as "1-5,3" are harmless.
    for (int f = first; f <= last; ++f) frames.insert(f);
  }
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  headless::Options options;
  core::DataRoots roots;
  roots.scanMountPoints = false;  // the same run on every machine: only --disc
  std::string inputPath, outDir = ".";
  bool haveData = false, haveFrames = false, verbose = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the next argument and moves i past it. With none left it returns false, the option's
    // test fails, and the chain falls through to "unknown or incomplete option". The options with
    // empty bodies do their whole work in this call.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (a == "--verbose") {
      verbose = true;
    } else if (a == "--data" && value(roots.gameDir)) {
      haveData = true;
    } else if (a == "--disc" && value(roots.namedDisc)) {
    } else if (a == "--depth" && value(v)) {
      if (v != "15" && v != "16") return usageError("--depth is 15 or 16");
      options.depth = v == "15" ? 15 : 16;
    } else if (a == "--input" && value(inputPath)) {
    } else if (a == "--frames" && value(v)) {
      // parseInt accepts 0, which is a valid frame number elsewhere, so the limit rules it out
      // here.
      if (!parseInt(v, options.frameLimit) || options.frameLimit == 0) return usageError("--frames N, N >= 1");
      haveFrames = true;
    } else if (a == "--capture" && value(v)) {
      if (!parseFrames(v, options.capture)) return usageError("bad --capture list \"" + v + "\"");
    } else if (a == "--out" && value(outDir)) {
    } else if (a == "--sound" && value(options.soundPath)) {
    } else {
      return usageError("unknown or incomplete option \"" + a + "\"");
    }
  }
  if (!haveData || !haveFrames) return usageError("--data and --frames are needed");
  if (std::string problem = core::dataRootsProblem(roots); !problem.empty()) return usageError(problem);
  if (std::string warning = core::dataRootsWarning(roots); !warning.empty())
    std::fprintf(stderr, "zorvat-headless: %s\n", warning.c_str());
  if (!inputPath.empty()) {
    std::string text, error;
    if (!readInput(inputPath, text, error)) return usageError(error);
    if (!headless::parseInputScript(text, options.script, error)) return usageError(inputPath + ": " + error);
  }
  std::error_code made, seen;
  std::filesystem::create_directories(outDir, made);
  // The folder itself is tested, not the result of create_directories, which is also false when
  // the folder already exists.
  if (!std::filesystem::is_directory(outDir, seen))
    return failure("--out " + outDir + ": cannot make the folder" + (made ? ": " + made.message() : ""));
  options.outDir = outDir;
  options.echo = verbose;

  // Static, so the backend lives on until the program's static objects are destroyed instead of
  // ending with main's own variables.
  static headless::HeadlessBackend backend(options);
  if (!backend.startError().empty()) return failure(backend.startError());
  platform::installBackend(backend.all());
  auto order = core::setupDataRoots(roots);
  if (verbose)
    for (auto& line : order) std::fprintf(stderr, "zorvat-headless: %s\n", line.c_str());
  // Errors are values; this only keeps an unforeseen exception from ending in an abort.
  try {
    platform::exitProcess(core::runGame());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zorvat-headless: %s\n", e.what());
    return 1;
  }
}
