// The demo game's file set, the text encoding of its texts, and the order of the generator's parts.
#include "demo/game_files.h"

#include <memory>

#include "demo/child_job.h"
#include "demo/parts.h"
#include "graphics/code_page.h"

namespace demo {

// Collects the generated files in a map and runs the parts that fill it. makeDemoFiles starts the
// child-process parts, makes the others in this process, then merges what the children send. Those
// files travel as one block, written by serialise and unpacked by addSerialised. Adding a path
// again replaces its earlier bytes.
void GameFiles::add(const std::string& path, std::vector<uint8_t> bytes) { files_[path] = std::move(bytes); }

void GameFiles::addText(const std::string& path, const std::string& utf8) {
  std::string text = toWindows1252(utf8, true);
  add(path, std::vector<uint8_t>(text.begin(), text.end()));
}

namespace {
// Eight bytes, lowest first.
void putSize(std::vector<uint8_t>& out, uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
// Reads a length and accepts it only if that many bytes remain after it, so the caller can slice
// at once. It relies on at never being past the end.
bool getSize(const std::vector<uint8_t>& in, size_t& at, uint64_t& v) {
  if (in.size() - at < 8) return false;
  v = 0;
  for (int i = 0; i < 8; ++i) v |= uint64_t(in[at + size_t(i)]) << (8 * i);
  at += 8;
  return v <= in.size() - at;
}
}  // namespace

std::vector<uint8_t> GameFiles::serialise() const {
  std::vector<uint8_t> out;
  for (auto& [path, bytes] : files_) {
    putSize(out, path.size());
    out.insert(out.end(), path.begin(), path.end());
    putSize(out, bytes.size());
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
  return out;
}

// An empty block is valid and adds nothing. When a length doesn't fit, the files unpacked before
// it stay in the set.
bool GameFiles::addSerialised(const std::vector<uint8_t>& in) {
  for (size_t at = 0; at < in.size();) {
    uint64_t n = 0;
    if (!getSize(in, at, n)) return false;
    std::string path(in.begin() + long(at), in.begin() + long(at + n));
    at += n;
    if (!getSize(in, at, n)) return false;
    add(path, std::vector<uint8_t>(in.begin() + long(at), in.begin() + long(at + n)));
    at += n;
  }
  return true;
}

std::string toWindows1252(const std::string& s, bool crlf) {
  std::string out = graphics::windows1252FromUtf8(s);
  if (!crlf) return out;
  std::string lines;
  // Expects bare line feeds: a text that already has CR LF would get a second CR.
  for (char c : out) lines += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return lines;
}

const std::vector<DemoPart>& demoParts() {
  static const std::vector<DemoPart> parts = {
      {"logo video", makeLogoVideo, true}, {"opening video", makeOpeningVideo, true},
      {"walk video", makeWalkVideo, true}, {"texts", makeTexts},
      {"pictures", makePictures},          {"panoramas", makePanoramas},
      {"sprites", makeSprites},            {"sounds", makeSounds},
      {"fonts", makeFonts},
  };
  return parts;
}

bool makeDemoFiles(GameFiles& files, std::string& error, const std::function<void(int, int)>& progress) {
  const auto& parts = demoParts();
  int done = 0, total = int(parts.size());
  // The parts of their own start first, so that they work while the others are made here.
  std::vector<std::pair<const DemoPart*, std::unique_ptr<ChildJob>>> children;
  // The lambda keeps a reference to p, which stays valid because demoParts returns a static list.
  for (const DemoPart& p : parts)
    if (p.ownProcess)
      children.emplace_back(&p, std::make_unique<ChildJob>([&p](std::vector<uint8_t>& out, std::string& e) {
                              // The child has its own copy of memory, so adding to the caller's
                              // set would be lost; the files are gathered here and sent as bytes.
                              GameFiles mine;
                              if (!p.make(mine, e)) return false;
                              out = mine.serialise();
                              return true;
                            }));
  bool ok = true;
  for (const DemoPart& p : parts) {
    // After a failure the remaining parts are skipped, but the loop below still collects every
    // child.
    if (p.ownProcess || !ok) continue;
    if (!p.make(files, error)) {
      error = std::string(p.name) + ": " + error;
      ok = false;
    } else if (progress) {
      progress(++done, total);
    }
  }
  for (auto& [part, job] : children) {
    std::vector<uint8_t> bytes;
    std::string e;
    // The comma expression sets the message and yields false when unpacking fails.
    bool made = job->result(bytes, e) && (files.addSerialised(bytes) || (e = "its files came back damaged", false));
    // Only the first failure is reported; later ones don't overwrite it.
    if (!made && ok) {
      error = std::string(part->name) + ": " + e;
      ok = false;
    }
    // The count goes on from the loop above: six parts made here give 1 to 6, the three videos 7
    // to 9.
    if (ok && progress) progress(++done, total);
  }
  return ok;
}

}  // namespace demo
