// Reading the encyclopedia's text files line by line as a text-mode stream does (a carriage return
// before a line feed is dropped, at most 4,095 characters per read), and the small text helpers
// shared by their parsers.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace encyclopedia {

constexpr int kMaxLineRead = 4095;

class LineReader {
 public:
  explicit LineReader(FILE* file) : file_(file) {}
  // The next read, its final line feed kept (as read), cut at a NUL byte; false at the end.
  bool next(std::string& line);
  // Number of the physical line the last read came from, counted from 1.
  int lineNumber() const { return lineNumber_; }
  void setLineNumber(int completedLines) { nextLine_ = completedLines + 1; }

 private:
  FILE* file_;
  int lineNumber_ = 0;
  int nextLine_ = 1;
};

// Removes spaces and the control character 8 at both ends (tabs stay).
std::string_view trimText(std::string_view text);
// Drops one final line feed, then trims.
std::string_view trimLine(std::string_view line);
inline bool isDigit(char c) { return c >= '0' && c <= '9'; }
// Leading blanks, an optional sign and the digits that follow (wrapping like 32-bit arithmetic).
int32_t leadingInteger(std::string_view text);
// All decimal digits of the text taken together ("1 2" gives 12).
int32_t allDigits(std::string_view text);
bool equalsIgnoringCase(std::string_view a, std::string_view b);
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix);
// Copies text into a NUL-terminated field of `size` bytes; false when it had to be cut.
bool copyField(char* field, size_t size, std::string_view text);

}  // namespace encyclopedia
