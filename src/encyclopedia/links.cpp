// Recording link segments while words are drawn, redrawing them, and finding the one under a point.
#include <cstring>

#include "core/globals.h"
#include "encyclopedia/link_recorder.h"
#include "graphics/fonts.h"

namespace encyclopedia {

// Turns "#" marks into a table of link segments while words are drawn, then redraws those segments
// and finds the one under a point. A link that spans several words gets one segment per word, all
// with the same ordinal, so "#two words#" drawn as two words gives two entries of ordinal 0. The
// inside flag and the opened count carry over from word to word, so words must be recorded in
// reading order.
LinkRecorder::LinkRecorder(LinkTable* table) : table_(table) {
  if (table_) table_->count = 0;
}

void LinkRecorder::begin(const char* start, int x, int y, int font) {
  entry_ = LinkEntry{start, 0, x, y, 0, lineHeight(font), opened_ - 1};
}

void LinkRecorder::close() {
  // A full table drops the segment, but the marks are still followed and counted.
  if (table_->count < LinkTable::kCapacity) table_->entries[table_->count++] = entry_;
}

void LinkRecorder::record(const Word& word, int x, int y, int font) {
  if (!table_) return;
  if (inside_ && opened_ >= 1) begin(word.start, x, y, font);
  for (int i = 0; i < word.length; ++i) {
    char c = word.start[i];
    if (c == '#' && inside_) {
      inside_ = false;
      close();
    } else if (c == '#') {
      if (i == 0 || word.start[i - 1] != '#') {
        inside_ = true;
        ++opened_;
        begin(word.start + i + 1, x, y, font);
      }
    } else if (inside_ && opened_ >= 1) {
      ++entry_.length;
      entry_.width += graphics::glyphAdvance(static_cast<unsigned char>(c), font);
    }
    x += graphics::glyphAdvance(static_cast<unsigned char>(c), font);
  }
  // The segment ends with the word but the link stays open, and the next word begins a new
  // segment.
  if (inside_) close();
}

void drawLinks(const LinkTable& links, int font, uint16_t colour, uint16_t highlight, int highlighted) {
  uint16_t saved = core::textColour;
  for (int i = 0; i < links.count && i < LinkTable::kCapacity; ++i) {
    const LinkEntry& e = links.entries[i];
    char copy[32];
    // The segment points into the running text and has no terminator of its own, so at most 31
    // characters are copied out and ended here.
    int n = e.length < 31 ? e.length : 31;
    std::memcpy(copy, e.start, n);
    copy[n] = '\0';
    core::textColour = e.ordinal == highlighted ? highlight : colour;
    graphics::drawText(e.y, e.x, copy, font);
  }
  core::textColour = saved;
}

// Returns the link's ordinal, not its entry index, or -1 when the point is on no link.
int linkAt(const LinkTable& links, int px, int py) {
  int count = links.count < LinkTable::kCapacity ? links.count : LinkTable::kCapacity;
  for (int i = 0; i < count; ++i) {
    const LinkEntry& e = links.entries[i];
    if (py < e.y - 2 || py > e.y - 2 + e.height) continue;
    if (px >= e.x && px <= e.x + e.width) return e.ordinal;
    if (i + 1 < count) {
      const LinkEntry& n = links.entries[i + 1];
      // The gap between two words of one link on the same line counts as the link: with segments
      // at 100 to 130 and from 136, a point at 133 still hits.
      if (n.ordinal == e.ordinal && n.y == e.y && n.height == e.height && px >= e.x + e.width && px <= n.x)
        return e.ordinal;
    }
  }
  return -1;
}

}  // namespace encyclopedia
