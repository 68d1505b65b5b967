// INI key lookup: sections, keys, blanks, quotes and the value length limit.
#include "launcher/profile.h"

#include <sys/stat.h>

#include <cstdio>

#include "platform/paths.h"

namespace launcher {

namespace {
bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}
}  // namespace

std::string profileString(std::string_view text, std::string_view section, std::string_view key) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  bool inSection = false;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = trim(text.substr(pos, end - pos));
    pos = end + 1;
    if (!line.empty() && line.front() == '[') {
      size_t close = line.find(']');
      std::string_view name = line.substr(1, close == std::string_view::npos ? close : close - 1);
      inSection = platform::sameIgnoringCase(trim(name), section);
      continue;
    }
    size_t equals = line.find('=');
    if (!inSection || equals == std::string_view::npos) continue;
    if (!platform::sameIgnoringCase(trim(line.substr(0, equals)), key)) continue;
    std::string_view value = trim(line.substr(equals + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    // The value is a C string in the system: it ends at a zero byte.
    value = value.substr(0, value.find('\0'));
    return std::string(value.substr(0, valueBufferSize - 1));
  }
  return "";
}

std::string profileFileString(const std::optional<std::string>& hostPath, std::string_view section,
                              std::string_view key) {
  // Anything but a regular file (a folder, a device) reads as a file without the key.
  struct stat st;
  if (!hostPath || ::stat(hostPath->c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return "";
  FILE* f = std::fopen(hostPath->c_str(), "rb");
  if (!f) return "";
  std::string text;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
  std::fclose(f);
  return profileString(text, section, key);
}

}  // namespace launcher
