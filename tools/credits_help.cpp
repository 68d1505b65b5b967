// The credits' and the help's part of `check`: line ends the line reader takes otherwise than an
// author may expect, and credits pages that are never shown.
#include <string>
#include <vector>

#include "platform/paths.h"
#include "tools/command.h"

namespace tool {

namespace {

// Reads the credits and the help text under a data folder and reports on their bytes. checkTexts
// points the path roots at that folder, reads each text whole into a string, hands both to
// checkLineEnds and the credits to checkPages as well, then puts the roots back. A text that
// cannot be opened is passed over without a report. Both checks number lines alike: CR LF, a lone
// CR and a lone LF each end one line.
bool readGameFile(const char* path, std::string& bytes) {
  FILE* f = platform::openFile(path, "rb");
  if (!f) return false;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.append(buffer, n);
  std::fclose(f);
  return true;
}

void checkLineEnds(const std::string& name, const std::string& bytes, CheckReport& report) {
  if (bytes.empty()) return;
  if (bytes.find('\r') == std::string::npos)
    report.warning(name +
                   ":1: texts: no CR in the file: its lines end with LF alone, which this engine "
                   "reads, but the format ends them with CR LF");
  int line = 1;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))
      report.warning(name + ":" + std::to_string(line) +
                     ": texts: CR without LF: the character after it is lost");
    // The CR of a CR LF pair is not counted, so that the pair adds one line when its LF comes
    // round.
    if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))) ++line;
  }
  char last = bytes.back();
  if (last != '\n' && last != '\r')
    report.warning(name + ":" + std::to_string(line) +
                   ": texts: the last line has no line end and is not shown");
}

// Credits pages end at lines beginning "//---"; what follows the last one is never shown.
void checkPages(const std::string& name, const std::string& bytes, CheckReport& report) {
  int line = 1, lastEnd = 0;
  bool textAfter = false;
  for (size_t start = 0; start < bytes.size();) {
    size_t end = bytes.find_first_of("\r\n", start);
    std::string text = bytes.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (text.rfind("//---", 0) == 0) {
      lastEnd = line;
      textAfter = false;
    } else if (text.find_first_not_of(' ') != std::string::npos) {
      textAfter = true;
    }
    if (end == std::string::npos) break;
    // compare stops at the end of the string, so a CR as the last byte is stepped over as one
    // byte.
    start = end + (bytes.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    ++line;
  }
  if (!lastEnd)
    report.warning(name + ":1: credits: no line begins with //---: no page is shown");
  else if (textAfter)
    report.warning(name + ":" + std::to_string(lastEnd + 1) +
                   ": credits: text after the last //--- line is never shown");
}

void checkTexts(const std::string& dataDir, CheckReport& report) {
  platform::PathRoots saved = platform::pathRoots(), roots = saved;
  roots.gameDir = dataDir;
  platform::setPathRoots(roots);
  std::string credits, help;
  if (readGameFile("ref\\FR\\credits.txt", credits)) {
    checkLineEnds("ref/FR/credits.txt", credits, report);
    checkPages("ref/FR/credits.txt", credits, report);
  }
  if (readGameFile("ref\\FR\\AIDE.TXT", help)) checkLineEnds("ref/FR/AIDE.TXT", help, report);
  platform::setPathRoots(saved);
}

RegisterCheck check{61, "credits and help", checkTexts};

}  // namespace

}  // namespace tool
