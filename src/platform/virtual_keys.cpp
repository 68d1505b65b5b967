// Names of virtual-key codes.
#include "platform/virtual_keys.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace platform {

// Upper-cases the name and tries one reading after another: a single letter or digit, the table, a
// function key, a numpad digit, and last a plain number. The order decides the meaning: "5" is the
// digit key, code 53, not code 5.
int virtualKeyFromName(std::string_view name) {
  std::string n;
  for (char c : name) n += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (n.empty()) return -1;
  if (n.size() == 1 && (std::isalnum(static_cast<unsigned char>(n[0])))) return n[0];
  static const struct {
    const char* name;
    int code;
  } names[] = {
      {"BACK", VkBack},     {"BACKSPACE", VkBack}, {"TAB", VkTab},         {"RETURN", VkReturn},
      {"ENTER", VkReturn},  {"SHIFT", VkShift},    {"CTRL", VkControl},    {"CONTROL", VkControl},
      {"ALT", VkMenu},      {"PAUSE", VkPause},    {"ESC", VkEscape},      {"ESCAPE", VkEscape},
      {"SPACE", VkSpace},   {"PGUP", VkPrior},     {"PAGEUP", VkPrior},    {"PGDN", VkNext},
      {"PAGEDOWN", VkNext}, {"END", VkEnd},        {"HOME", VkHome},       {"LEFT", VkLeft},
      {"UP", VkUp},         {"RIGHT", VkRight},    {"DOWN", VkDown},       {"INSERT", VkInsert},
      {"DELETE", VkDelete}, {"DEL", VkDelete},
  };
  for (auto& e : names)
    if (n == e.name) return e.code;
  if (n[0] == 'F' && n.size() <= 3) {
    int f = std::atoi(n.c_str() + 1);
    // atoi stops at the first other character, so the digit test is what refuses "F1X". "F12"
    // gives 0x70 + 11 = 0x7B.
    if (f >= 1 && f <= 12 && n.find_first_not_of("0123456789", 1) == std::string::npos) return VkF1 + f - 1;
  }
  if (n.size() > 6 && n.compare(0, 6, "NUMPAD") == 0 && n.size() == 7 && std::isdigit(static_cast<unsigned char>(n[6])))
    return VkNumpad0 + (n[6] - '0');
  char* end = nullptr;
  // Base 0 reads "0x43" and "67" alike as 67, and a leading zero as octal: "010" is 8.
  long v = std::strtol(n.c_str(), &end, 0);
  if (end && *end == 0 && v >= 0 && v < 256) return static_cast<int>(v);
  return -1;
}

}  // namespace platform
