// Character classes, line ends and tokens shared by the definitions, script and dialogue readers.
#pragma once
#include <cstddef>
#include <string>

namespace script {

// A line ends at CR, LF or the terminating zero; a pair of CR/LF characters is one line end.
inline bool isLineEnd(char c) { return c == '\r' || c == '\n' || c == 0; }
// Blanks between fields: every character from 1 to 32 except the line ends.
inline bool isBlank(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return u >= 1 && u <= 32 && c != '\r' && c != '\n';
}
inline bool isTokenChar(char c) { return static_cast<unsigned char>(c) > 32; }

// p moved on by n characters, stopping at a terminating zero.
inline const char* skipChars(const char* p, size_t n) {
  while (n-- && *p) ++p;
  return p;
}

// The first line end at or after p.
const char* lineEnd(const char* p);
// The start of the line after the one holding p; stops at a terminating zero.
const char* nextLine(const char* p);
// Copies the run of characters above 32 at p (at most capacity - 1 of them) into out.
// Returns the length of the whole run, which may exceed what was copied.
size_t copyToken(const char* p, char* out, size_t capacity);
// Copies at most capacity - 1 characters of text into out and ends it with a zero.
void copyCut(char* out, size_t capacity, const char* text, size_t length);
// Upper-cases the ASCII letters a to z in place.
void upperCase(char* s);
// The line holding p within text (from its start to its line end, without the end).
std::string lineAround(const char* text, const char* p);
// 1-based line number of p within text as an editor counts it (CR LF is one line end).
int lineNumber(const char* text, const char* p);

// Where in its text the last reader stopped with a fatal error (for the checker's line numbers).
extern const char* faultPosition;
// Notes the position, then fatalError(caption, text).
[[noreturn]] void failAt(const char* at, const std::string& caption, const std::string& text);

}  // namespace script
