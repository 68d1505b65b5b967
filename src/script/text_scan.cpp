// Line ends, tokens and line numbers over zero-terminated text.
#include "script/text_scan.h"

#include <cstring>

#include "core/fatal.h"

namespace script {

const char* lineEnd(const char* p) {
  while (!isLineEnd(*p)) ++p;
  return p;
}

const char* nextLine(const char* p) {
  p = lineEnd(p);
  if (*p == 0) return p;
  ++p;
  // Two line-end characters in a row are skipped together, LF LF as well as CR LF, so an empty
  // line in LF-only text is passed over here although lineNumber counts it.
  if (*p == '\r' || *p == '\n') ++p;
  return p;
}

size_t copyToken(const char* p, char* out, size_t capacity) {
  size_t n = 0;
  while (isTokenChar(p[n])) ++n;
  copyCut(out, capacity, p, n);
  // A result of capacity or more tells the caller that the copy was cut.
  return n;
}

void copyCut(char* out, size_t capacity, const char* text, size_t length) {
  if (capacity == 0) return;
  if (length > capacity - 1) length = capacity - 1;
  std::memcpy(out, text, length);
  out[length] = 0;
}

void upperCase(char* s) {
  for (; *s; ++s)
    if (*s >= 'a' && *s <= 'z') *s = static_cast<char>(*s - 'a' + 'A');
}

std::string lineAround(const char* text, const char* p) {
  const char* start = p;
  while (start > text && !isLineEnd(start[-1])) --start;
  return std::string(start, lineEnd(p));
}

int lineNumber(const char* text, const char* p) {
  int line = 1;
  for (const char* q = text; q < p && *q; ++q)
    if (*q == '\n' || (*q == '\r' && q[1] != '\n')) ++line;
  return line;
}

const char* faultPosition = nullptr;

void failAt(const char* at, const std::string& caption, const std::string& text) {
  // The position is stored first because fatalError does not come back here.
  faultPosition = at;
  core::fatalError(caption, text);
}

}  // namespace script
