// The demo game's file set, the text encoding of its texts, and the order of the generator's parts.
#include "demo/game_files.h"

#include <memory>

#include "demo/child_job.h"
#include "demo/parts.h"

namespace demo {

void GameFiles::add(const std::string& path, std::vector<uint8_t> bytes) { files_[path] = std::move(bytes); }

void GameFiles::addText(const std::string& path, const std::string& utf8) {
  std::string text = toWindows1252(utf8, true);
  add(path, std::vector<uint8_t>(text.begin(), text.end()));
}

namespace {
void putSize(std::vector<uint8_t>& out, uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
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

namespace {
// Unicode code points of the Windows-1252 bytes 0x80 to 0x9F (0 where the code page has none).
constexpr uint16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
}  // namespace

std::u32string codePoints(const std::string& s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = s[i];
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    char32_t cp = extra ? c & (0x3F >> extra) : c;
    for (int k = 1; k <= extra && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
    i += 1 + extra;
    out += cp;
  }
  return out;
}

std::string toWindows1252(const std::string& s, bool crlf) {
  std::string out;
  for (char32_t cp : codePoints(s)) {
    if (cp == '\n' && crlf) {
      out += "\r\n";
      continue;
    }
    int byte = cp < 0x80 || (cp >= 0xA0 && cp < 0x100) ? int(cp) : -1;
    for (int b = 0; b < 32 && byte < 0; ++b)
      if (kHigh[b] == cp) byte = 0x80 + b;
    out += char(byte < 0 ? '?' : byte);
  }
  return out;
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
  for (const DemoPart& p : parts)
    if (p.ownProcess)
      children.emplace_back(&p, std::make_unique<ChildJob>([&p](std::vector<uint8_t>& out, std::string& e) {
                              GameFiles mine;
                              if (!p.make(mine, e)) return false;
                              out = mine.serialise();
                              return true;
                            }));
  bool ok = true;
  for (const DemoPart& p : parts) {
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
    bool made = job->result(bytes, e) && (files.addSerialised(bytes) || (e = "its files came back damaged", false));
    if (!made && ok) {
      error = std::string(part->name) + ": " + e;
      ok = false;
    }
    if (ok && progress) progress(++done, total);
  }
  return ok;
}

}  // namespace demo
