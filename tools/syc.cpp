// zorvat-tool syc: lip-sync files (".syc") described entry by entry, and written from a list of
// "time shape" lines; and their info probe.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "scene/dialogue_sync.h"
#include "tools/command.h"
#include "tools/tool_files.h"

namespace tool {

namespace {

using scene::kSyncEntryBytes;
using scene::kSyncHeaderBytes;

// Describes lip-sync files entry by entry and builds them from lines of times and mouth shapes.
// Times are shown and typed in milliseconds from the start of the spoken line but stored with a
// fixed shift added, so each direction converts once. describeSync serves both the `info` probe
// and the info verb. looksLikeSync guards both verbs: it keeps info from describing some other
// file and from-text from overwriting one.
const char* kUsage =
    "usage: zorvat-tool syc info FILE.syc\n"
    "       zorvat-tool syc from-text IN.txt OUT.syc\n"
    "A lip-sync file moves a talking character's mouth: a 152-byte header, then 12-byte entries\n"
    "(time, mouth shape 0 to 26, an unused word). The engine reads a stored time of 290 or more as\n"
    "that time less 290 milliseconds from the start of the line.\n"
    "from-text reads one entry a line, \"TIME SHAPE\": TIME in milliseconds from the start of the\n"
    "line (stored as TIME + 290), times never going back; '#' starts a comment. The engine shows\n"
    "each entry when it falls due; the last line only closes the list (its shape is not shown),\n"
    "and the mouth goes back to rest at the first check (70 ms) after the line before it.\n";

// The range test comes first, so mouthFrameOf is asked only about known shapes.
std::string shapeText(uint32_t shape) {
  if (shape >= scene::kMouthShapes) return "unknown (frame 2)";
  int32_t frame = scene::mouthFrameOf(shape);
  return frame == scene::kNoMouth ? "no mouth" : "frame " + std::to_string(frame);
}

std::string describeSync(const std::vector<uint8_t>& bytes) {
  // This return must stay ahead of the subtractions below, which are unsigned and would wrap for a
  // shorter file.
  if (bytes.size() < kSyncHeaderBytes)
    return "lip-sync file: " + std::to_string(bytes.size()) +
           " bytes, shorter than its 152-byte header (the mouth stays at rest)\n";
  // A file of 193 bytes has 41 after the header: three entries of 12 and 5 trailing bytes.
  size_t count = (bytes.size() - kSyncHeaderBytes) / kSyncEntryBytes;
  size_t trailing = (bytes.size() - kSyncHeaderBytes) % kSyncEntryBytes;
  size_t header = 0;
  // Each comparison adds 0 or 1, so this counts the bytes that are not zero and does not sum their
  // values.
  for (size_t i = 0; i < kSyncHeaderBytes; ++i) header += bytes[i] != 0;
  std::ostringstream out;
  out << "lip-sync file: " << count << " entries of 12 bytes after the 152-byte header";
  if (header) out << " (" << header << " header bytes not zero; the engine does not read them)";
  out << "\n";
  if (trailing) out << trailing << " bytes after the last whole entry are not read\n";
  if (count < 2) out << "fewer than two entries: the mouth stays at rest\n";
  for (size_t i = 0; i < count; ++i) {
    // Entry 2 starts at 152 + 2 x 12 = 176. Both the stored time and the time it falls due are
    // printed: a stored 790 is due at 500 ms.
    scene::SyncEntry e = scene::readSyncEntry(bytes.data(), uint32_t(kSyncHeaderBytes + i * kSyncEntryBytes));
    out << "  entry " << i << ": time " << e.time << " (at " << scene::syncDueTime(e.time) << " ms), shape "
        << e.shape << ": " << (i + 1 == count ? "closes the list" : shapeText(e.shape)) << "\n";
  }
  return out.str();
}

// Goes by the extension alone, so even a file that is too short is described.
bool probeSync(const std::string& path, const std::vector<uint8_t>& bytes, std::string& text) {
  if (extensionOf(path) != ".syc") return false;
  text = describeSync(bytes);
  return true;
}

// Whether bytes can be a lip-sync file: a header and whole entries of known shapes, and no other
// format that the toolkit knows. otherKind names that format.
bool looksLikeSync(const std::string& path, const std::vector<uint8_t>& bytes, std::string& otherKind) {
  // describeFile may recognise the file as lip-sync through probeSync. The rfind at position 0
  // tests how the description begins, and one that begins with "lip-sync" is not another format.
  // The opening words of describeSync must therefore stay as they are.
  if (describeFile(path, bytes, otherKind) && otherKind.rfind("lip-sync", 0) != 0) {
    otherKind = otherKind.substr(0, otherKind.find('\n')) + ", not a lip-sync file";
    return false;
  }
  // Set before the tests so that each false return below carries a reason; after true the text has
  // no meaning. A bare header with no entries passes.
  otherKind =
      "not a lip-sync file (no whole 12-byte entries of mouth shapes 0 to 26 after a 152-byte header)";
  if (bytes.size() < kSyncHeaderBytes || (bytes.size() - kSyncHeaderBytes) % kSyncEntryBytes) return false;
  for (size_t at = kSyncHeaderBytes; at < bytes.size(); at += kSyncEntryBytes)
    if (scene::readSyncEntry(bytes.data(), uint32_t(at)).shape >= scene::kMouthShapes) return false;
  return true;
}

// The size is checked for all names, so unlike the probe this verb fails on a file shorter than
// the header.
int runInfo(const std::string& path) {
  std::vector<uint8_t> bytes;
  std::string error, other;
  if (!readUnpacked(path, bytes, error)) return fail(error);
  if (bytes.size() < kSyncHeaderBytes)
    return fail(path + ": " + std::to_string(bytes.size()) +
                " bytes, shorter than the 152-byte header of a lip-sync file");
  // A ".syc" file is described whatever it holds; under another name it must look like one.
  if (extensionOf(path) != ".syc" && !looksLikeSync(path, bytes, other)) return fail(path + ": " + other);
  std::fputs(describeSync(bytes).c_str(), stdout);
  return 0;
}

// A whole decimal number.
bool readNumber(const std::string& word, long long& value) {
  // Only digits are let through, so there is no sign or fraction, and at most 12 of them, so the
  // largest value is 999,999,999,999 and stoll cannot overflow.
  if (word.empty() || word.size() > 12 || word.find_first_not_of("0123456789") != std::string::npos)
    return false;
  value = std::stoll(word);
  return true;
}

bool readEntries(const std::string& path, std::vector<scene::SyncEntry>& entries, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot open the file";
    return false;
  }
  std::string line;
  // Counts blank and comment lines too, so the number in a message matches the one in a text
  // editor.
  for (int number = 1; std::getline(in, line); ++number) {
    std::istringstream stream(line.substr(0, line.find('#')));
    std::vector<std::string> words;
    for (std::string w; stream >> w;) words.push_back(w);
    if (words.empty()) continue;
    std::string where = path + ":" + std::to_string(number) + ": ";
    long long time, shape;
    if (words.size() != 2 || !readNumber(words[0], time) || !readNumber(words[1], shape)) {
      error = where + "expected \"TIME SHAPE\", two whole numbers";
      return false;
    }
    // The shift is taken from the limit and not added to the time, so the later sum fits 32 bits:
    // the largest time allowed is 4294967295 - 290 = 4294967005.
    if (time > 0xFFFFFFFFll - scene::kSyncTimeShift) {
      error = where + "time " + words[0] + " is out of range";
      return false;
    }
    if (shape >= scene::kMouthShapes) {
      error = where + "shape " + words[1] + " is not one of 0 to 26";
      return false;
    }
    uint32_t stored = uint32_t(time) + scene::kSyncTimeShift;
    // Both sides carry the shift, so the comparison is fair. Equal times are allowed.
    if (!entries.empty() && stored < entries.back().time) {
      error = where + "time " + words[0] + " comes before the line above";
      return false;
    }
    // The third word is the unused one and is written as 0.
    entries.push_back({stored, uint32_t(shape), 0});
  }
  if (entries.empty()) {
    error = path + ": no entries";
    return false;
  }
  return true;
}

// The input is read and checked completely before the output is looked at, so a mistake in the
// text cannot harm an existing file.
int runFromText(const std::string& in, const std::string& out) {
  std::vector<scene::SyncEntry> entries;
  std::string error;
  if (!readEntries(in, entries, error)) return fail(error);
  std::error_code ec;
  if (std::filesystem::is_directory(out, ec)) return fail(out + ": is a folder");
  std::vector<uint8_t> existing;
  std::string other;
  // A present file is replaced only if its contents pass looksLikeSync. Here a .syc name does not
  // excuse it, as it does in runInfo.
  if (std::filesystem::exists(out, ec) &&
      (!readUnpacked(out, existing, error) || !looksLikeSync(out, existing, other)))
    return fail(out + ": exists and is not a lip-sync file; not overwritten");
  if (!writeWholeFile(out, scene::writeSyncFile(entries), error)) return fail(error);
  return 0;
}

// Help is answered before options and positionals are judged, so it works with any or no verb.
int runSyc(const std::vector<std::string>& argv) {
  Args args(argv, {});
  const std::vector<std::string>& p = args.positional();
  if (args.wantsHelp()) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  std::vector<std::string> unknown = args.unknown({});
  if (!unknown.empty()) return usageFail("syc: unknown option --" + unknown[0]);
  if (p.size() == 2 && p[0] == "info") return runInfo(p[1]);
  if (p.size() == 3 && p[0] == "from-text") return runFromText(p[1], p[2]);
  std::fputs(kUsage, stderr);
  return 2;
}

Register reg{"syc", "lip-sync files: info, from-text", runSyc};
RegisterInfo probe{35, probeSync};

}  // namespace

}  // namespace tool
