// Text-mode line reads and the trimming and number helpers of the encyclopedia parsers.
#include "encyclopedia/text_lines.h"

#include <cstring>

namespace encyclopedia {

// Supplies the parsers with lines and picks them apart. A read stops after a line feed or at 4,095
// characters, and the line number advances only on a line feed, so the pieces of a longer line
// share one number. A carriage return not followed by a line feed is kept. A line that starts with
// a NUL comes back empty but still returns true, so callers must not take empty text for the end.
// The trimming helpers return views into the caller's text, which must outlive them.
bool LineReader::next(std::string& line) {
  line.clear();
  if (!file_) return false;
  lineNumber_ = nextLine_;
  while (static_cast<int>(line.size()) < kMaxLineRead) {
    int c = std::getc(file_);
    if (c == EOF) break;
    if (c == '\r') {
      int after = std::getc(file_);
      if (after == '\n') {
        c = '\n';
      } else if (after != EOF) {
        std::ungetc(after, file_);
      }
    }
    line.push_back(static_cast<char>(c));
    if (c == '\n') {
      ++nextLine_;
      break;
    }
  }
  if (line.empty()) return false;
  size_t nul = line.find('\0');
  if (nul != std::string::npos) line.resize(nul);
  return true;
}

std::string_view trimText(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == 8; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view trimLine(std::string_view line) {
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  return trimText(line);
}

// Stops at the first character that is not a digit: " -12abc" gives -12, and text without digits
// gives 0.
int32_t leadingInteger(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= 9 && text[i] <= 13))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  uint32_t value = 0;
  // Unsigned arithmetic makes overflow wrap in a defined way: 4294967297 gives 1.
  for (; i < text.size() && isDigit(text[i]); ++i) value = value * 10 + static_cast<uint32_t>(text[i] - '0');
  return static_cast<int32_t>(negative ? 0u - value : value);
}

int32_t allDigits(std::string_view text) {
  uint32_t value = 0;
  for (char c : text)
    if (isDigit(c)) value = value * 10 + static_cast<uint32_t>(c - '0');
  return static_cast<int32_t>(value);
}

// Folds A to Z only; accented letters must match exactly.
static char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && equalsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

// The size must be at least 1, since size - 1 would wrap at 0. A 5-byte field given "Paris" holds
// "Pari" and the result is false.
bool copyField(char* field, size_t size, std::string_view text) {
  size_t n = text.size() < size - 1 ? text.size() : size - 1;
  std::memcpy(field, text.data(), n);
  field[n] = '\0';
  return n == text.size();
}

}  // namespace encyclopedia
