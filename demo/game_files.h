// The files of the demo game while it is being made, by their path below the game folder, and
// the parts of the generator that fill them.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace demo {

class GameFiles {
 public:
  // path: folders separated by "/", as the game folder will hold them.
  void add(const std::string& path, std::vector<uint8_t> bytes);
  // A text written in UTF-8 here, stored in Windows-1252 with CR LF line ends.
  void addText(const std::string& path, const std::string& utf8);
  const std::map<std::string, std::vector<uint8_t>>& all() const { return files_; }
  bool has(const std::string& path) const { return files_.count(path) != 0; }
  // All the files as one block of bytes, and back (for parts made in another process).
  std::vector<uint8_t> serialise() const;
  bool addSerialised(const std::vector<uint8_t>& bytes);

 private:
  std::map<std::string, std::vector<uint8_t>> files_;
};

// UTF-8 to Windows-1252 (characters it cannot hold become '?'); line feeds become CR LF when asked.
std::string toWindows1252(const std::string& utf8, bool crlf = false);

// The generator's parts, in the order make-demo runs them; each adds its files. A part that
// cannot do its work (a missing system font) says why in error and returns false.
struct DemoPart {
  const char* name;
  std::function<bool(GameFiles&, std::string& error)> make;
  bool ownProcess = false;  // made in a child process, side by side with the others (the videos)
};
const std::vector<DemoPart>& demoParts();

// Runs every part; progress(done, total) after each.
bool makeDemoFiles(GameFiles& files, std::string& error, const std::function<void(int, int)>& progress);

}  // namespace demo
