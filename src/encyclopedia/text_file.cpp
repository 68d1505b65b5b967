// The line reader of the credits and help files.
#include <cstring>

#include "encyclopedia/credits_help.h"

namespace encyclopedia {

// Reads one line without its trailing spaces into a buffer of at least maximum + 1 bytes,
// returning 0, or 1 with an empty buffer once the file ends.
int readTextLine(char* buffer, FILE* file, int maximum) {
  int length = 0;
  for (;;) {
    int c = std::fgetc(file);
    if (c == EOF) {
      buffer[0] = '\0';
      return 1;
    }
    if (c == '\r') {
      int after = std::fgetc(file);
      if (after != '\n') std::fputs("format CR non 13,10\n", stdout);
      break;
    }
    if (c == '\n') break;
    // Characters past the maximum are read and dropped, so the next call starts on a new line.
    if (length < maximum) buffer[length++] = char(c);
  }
  while (length > 0 && buffer[length - 1] == ' ') --length;
  buffer[length] = '\0';
  return 0;
}

}  // namespace encyclopedia
