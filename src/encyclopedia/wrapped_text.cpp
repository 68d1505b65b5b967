// The line breaker and the plain, justified and column layouts built on it.
#include "encyclopedia/wrapped_text.h"

#include <algorithm>

#include "encyclopedia/link_recorder.h"
#include "graphics/fonts.h"

namespace encyclopedia {

namespace {

// Breaks text into lines for a pixel width and measures or draws them. breakLine takes one line
// off the front of the text and reports where the next begins, so the two layout loops walk on
// until the terminating zero. Measuring and drawing share the same loops, which keeps their
// heights in agreement. Words point into the caller's text rather than holding copies.
int advance(char c, int font) { return graphics::glyphAdvance(static_cast<unsigned char>(c), font); }

// Draws one word at (row, x) with its "#" marks removed, at most 31 characters, after it has
// passed through the link recorder.
void drawWord(const Word& word, int row, int x, int font, LinkRecorder* recorder) {
  if (recorder) recorder->record(word, x, row, font);
  char copy[32];
  int n = 0;
  for (int i = 0; i < word.length && n < 31; ++i)
    if (word.start[i] != '#') copy[n++] = word.start[i];
  copy[n] = '\0';
  graphics::drawText(row, x, copy, font);
}

// One line at its natural positions, or stretched when justify is set and it was broken by the
// width: the gap between words plus an error term that spreads the remainder.
void drawLine(const BrokenLine& line, int row, int left, int width, bool justify, int font,
              LinkRecorder* recorder) {
  if (!justify || !line.brokenByWidth) {
    for (int i = 0; i < line.count; ++i) drawWord(line.words[i], row, left + line.words[i].x, font, recorder);
    return;
  }
  int n = line.count;
  // A lone word has no gaps, and n - 1 would be a zero divisor below.
  if (n == 1) {
    drawWord(line.words[0], row, left, font, recorder);
    return;
  }
  int total = 0;
  for (int i = 0; i < n; ++i) total += line.words[i].width;
  // Width 100 with words of 30, 25 and 20 leaves 25 for two gaps: gap 12, remainder 1. The words
  // land at 0, 42 and 80, because the error reaches 2 after the second word and adds the spare
  // pixel, so the last ends at 100.
  int gap = (width - total) / (n - 1), remainder = (width - total) % (n - 1);
  int x = left, error = 0;
  for (int i = 0; i < n; ++i) {
    drawWord(line.words[i], row, x, font, recorder);
    x += line.words[i].width + gap;
    error += remainder;
    if (error >= n - 1) {
      error -= n - 1;
      x += 1;
    }
  }
}

// Lays the text out line by line from row y; draws when draw is set. The height.
int layOut(int y, int x, int width, const char* text, int font, bool draw, bool justify, LinkTable* links) {
  LinkRecorder recorder(links);
  // At such a width breakLine may consume nothing, and the loop below would not end.
  if (width <= 0) return 0;
  int row = y;
  for (const char* p = text; *p;) {
    BrokenLine line = breakLine(p, width, font);
    if (draw) drawLine(line, row, x, width, justify, font, links ? &recorder : nullptr);
    row += lineHeight(font);
    p = line.next;
  }
  return row - y;
}

// An "&" moves on to the next column at the block's top row, and a line broken by the width
// continues below in its own column. Other endings start a new block at column 0, under the lowest
// row so far.
int layOutColumns(int y, int x, int lastColumn, std::span<const int> widths, const char* text, int font,
                  bool draw, LinkTable* links) {
  LinkRecorder recorder(links);
  if (widths.empty()) return 0;
  lastColumn = std::clamp(lastColumn, 0, static_cast<int>(widths.size()) - 1);
  for (int c = 0; c <= lastColumn; ++c)
    if (widths[c] <= 0) return 0;
  int height = lineHeight(font);
  int cx = x, c = 0, top = y, bottom = y, lines = 0, row = y;
  for (const char* p = text; *p;) {
    BrokenLine line = breakLine(p, widths[c], font);
    if (draw)
      for (int i = 0; i < line.count; ++i)
        drawWord(line.words[i], row, cx + line.words[i].x, font, links ? &recorder : nullptr);
    if (line.endedByAmpersand) {
      cx += widths[c];
      // Rows count only when they push the bottom down, so a column of 1 line beside one of 3
      // gives 3, not 4.
      if (row + height > bottom) {
        bottom = row + height;
        ++lines;
      }
      row = top;
      if (c < lastColumn) ++c;
    } else {
      row += height;
      if (row > bottom) {
        bottom = row;
        ++lines;
      }
      if (!line.brokenByWidth) {
        c = 0;
        cx = x;
        top = row = bottom;
      }
    }
    p = line.next;
  }
  return lines * height;
}

}  // namespace

int lineHeight(int font) { return graphics::fontBaseline(font); }

BrokenLine breakLine(const char* text, int width, int font) {
  BrokenLine line;
  const char* p = text;
  int x = 0;
  while (*p && !isLineBreak(*p) && x < width && line.count < kMaxLineWords) {
    while (*p == ' ') x += advance(*p++, font);
    Word word{p, 0, x, 0};
    while (*p && *p != ' ' && !isLineBreak(*p) && x < width) {
      ++word.length;
      if (*p != '#') {
        int a = advance(*p, font);
        x += a;
        word.width += a;
      }
      ++p;
    }
    // A word has to end short of the width; one that exactly reaches it counts as too wide.
    if (x < width) {
      line.words[line.count++] = word;
      continue;
    }
    line.brokenByWidth = true;
    // The word moves to the next line unless it is the first, whose characters read so far stay
    // here so that the caller's loop advances. With 8-pixel glyphs and width 20, "abcd" gives
    // "abc", its last glyph crossing the edge, and "d" comes next.
    if (line.count > 0) p = word.start;
    else line.words[line.count++] = word;
    break;
  }
  // One "$" or line break directly after the "&" is consumed with it, so the pair does not leave a
  // blank line.
  if (*p == '&') {
    line.endedByAmpersand = true;
    ++p;
  }
  if (*p == '$') {
    ++p;
  } else if ((p[0] == '\r' && p[1] == '\n') || (p[0] == '\n' && p[1] == '\r')) {
    p += 2;
  } else if (*p == '\r' || *p == '\n') {
    ++p;
  }
  line.next = p;
  return line;
}

int measureWrappedText(int width, const char* text, int font) {
  return layOut(0, 0, width, text, font, false, false, nullptr);
}

int drawWrappedText(int y, int x, int width, const char* text, int font, LinkTable* links) {
  return layOut(y, x, width, text, font, true, false, links);
}

int drawJustifiedText(int y, int x, int width, const char* text, int font, LinkTable* links) {
  return layOut(y, x, width, text, font, true, true, links);
}

int measureColumns(int lastColumn, std::span<const int> widths, const char* text, int font) {
  return layOutColumns(0, 0, lastColumn, widths, text, font, false, nullptr);
}

int drawColumns(int y, int x, int lastColumn, std::span<const int> widths, const char* text, int font,
                LinkTable* links) {
  return layOutColumns(y, x, lastColumn, widths, text, font, true, links);
}

}  // namespace encyclopedia
