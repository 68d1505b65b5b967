// Wrapped text with character fonts: the line breaker, measuring and drawing (plain, justified, in
// columns), the link table of words between "#" marks, and the first-line and fitted-text helpers.
#pragma once
#include <cstdint>
#include <span>

namespace encyclopedia {

constexpr int kMaxLineWords = 32;

// The marks that end a line: "$", "&", carriage return and line feed.
inline bool isLineBreak(char c) { return c == '$' || c == '&' || c == '\r' || c == '\n'; }

struct Word {
  const char* start;
  int length;  // characters, "#" marks included
  int x;       // from the line's left edge
  int width;   // pixels, "#" marks excluded
};

struct BrokenLine {
  Word words[kMaxLineWords];
  int count = 0;
  bool brokenByWidth = false;
  bool endedByAmpersand = false;
  const char* next = nullptr;  // where the next line begins
};

struct LinkEntry {
  const char* start;
  int length;  // "#" not counted
  int x, y, width, height;
  int ordinal;
};

// Owned by the caller; segments past its capacity are dropped.
struct LinkTable {
  static constexpr int kCapacity = 32;
  LinkEntry entries[kCapacity];
  int count = 0;
};

// A font's line height: the 16-bit value at bytes 14..15 of its header.
int lineHeight(int font);

BrokenLine breakLine(const char* text, int width, int font);
// Widths of 0 or less lay out nothing: the results are height 0.
int measureWrappedText(int width, const char* text, int font);
int drawWrappedText(int y, int x, int width, const char* text, int font, LinkTable* links = nullptr);
int drawJustifiedText(int y, int x, int width, const char* text, int font, LinkTable* links = nullptr);
// Columns 0 to lastColumn of widths (never past the end of widths).
int measureColumns(int lastColumn, std::span<const int> widths, const char* text, int font);
int drawColumns(int y, int x, int lastColumn, std::span<const int> widths, const char* text, int font,
                LinkTable* links);

void drawLinks(const LinkTable& links, int font, uint16_t colour, uint16_t highlight, int highlighted);
int linkAt(const LinkTable& links, int px, int py);  // ordinal or -1

// Copies the text up to its first line break into out (capacity bytes, terminated).
void firstLine(const char* text, char* out, int capacity);
// Just after the first line break (a 13 10 or 10 13 pair as one), or nullptr for a single line.
const char* afterFirstLine(const char* text);
int drawFittedText(int y, int x, int maximum, const char* text, int font);  // the width drawn

}  // namespace encyclopedia
