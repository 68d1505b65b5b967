// The credits that end the game and the help text of the options screen, and the line reader of
// their two files.
#pragma once
#include <cstdint>
#include <cstdio>

namespace encyclopedia {

// The credits loop; returns when the credits are over or skipped.
void runCredits();
// The help loop; returns when the help is closed.
void showHelp();

// Reads one line into buffer (at most maximum characters kept, then a NUL: maximum + 1 bytes).
// A line ends at CR LF, or at LF alone; a CR followed by anything else ends it too, with the
// diagnostic "format CR non 13,10" on standard output and that byte lost. Trailing spaces are
// removed. 1 at the end of the file (the characters read since the last line end are dropped).
int readTextLine(char* buffer, FILE* file, int maximum);

// The help text after wrapping: display lines of at most 600 pixels in font 10, one after
// another, each ended by a NUL, in a buffer of 7,988 bytes.
constexpr int kHelpTextBytes = 7988;
extern char helpText[kHelpTextBytes];
// Reads the help file into helpText; the number of display lines up to the last non-empty one.
int loadHelpText(FILE* file);
// Display line k (0 for the first), "" past the end.
const char* helpLine(int k);

}  // namespace encyclopedia
