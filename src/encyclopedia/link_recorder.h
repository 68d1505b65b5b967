// The link recorder: follows the "#" marks word by word through one draw and fills a link table.
#pragma once
#include "encyclopedia/wrapped_text.h"

namespace encyclopedia {

class LinkRecorder {
 public:
  // Clears the inside flag, the opened count and the table's count (a null table records nothing).
  explicit LinkRecorder(LinkTable* table);
  // One word drawn at screen (x, y).
  void record(const Word& word, int x, int y, int font);

 private:
  void begin(const char* start, int x, int y, int font);
  void close();

  LinkTable* table_;
  bool inside_ = false;
  int opened_ = 0;
  LinkEntry entry_{};
};

}  // namespace encyclopedia
