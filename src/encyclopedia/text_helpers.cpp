// The first line of a text, what follows it, and a text fitted to a width with an ellipsis.
#include <cstring>
#include <string>

#include "encyclopedia/wrapped_text.h"
#include "graphics/fonts.h"

namespace encyclopedia {

void firstLine(const char* text, char* out, int capacity) {
  if (capacity < 1) return;
  int n = 0;
  while (text[n] && !isLineBreak(text[n]) && n < capacity - 1) ++n;
  std::memcpy(out, text, n);
  out[n] = '\0';
}

const char* afterFirstLine(const char* text) {
  const char* p = text;
  while (*p && !isLineBreak(*p)) ++p;
  if (!*p) return nullptr;
  if ((p[0] == '\r' && p[1] == '\n') || (p[0] == '\n' && p[1] == '\r')) return p + 2;
  return p + 1;
}

int drawFittedText(int y, int x, int maximum, const char* text, int font) {
  std::string copy(text, strnlen(text, 127));
  while (graphics::textWidth(copy.c_str(), font) > maximum && copy.size() > 3) {
    copy.resize(copy.size() - 4);
    copy += "...";
  }
  graphics::drawText(y, x, copy.c_str(), font);
  return graphics::textWidth(copy.c_str(), font);
}

}  // namespace encyclopedia
