// The demo's story in data: the spoken lines of the conversation and of the Senet remarks (the
// dialogue file, the voices and the lip sync are made from them) and the encyclopedia's documents.
#pragma once
#include <string>
#include <vector>

namespace demo {

// A block of the dialogue file: its label, the line spoken, the statements after it.
struct DialogueBlock {
  std::string label;
  std::string line;
  std::vector<std::string> statements;
};
const std::vector<DialogueBlock>& dialogueBlocks();
// Who speaks a block (its label's code): 'k' the keeper, 'p' the player, 'r' a Senet remark.
char speakerOf(const std::string& label);

struct DocumentLabel {
  int kind, dx, dy;
  std::string text;
};
struct Document {
  int number;
  std::string title;
  std::string picture;  // SPRITE/basedoc/<picture>.TGA, "" for none
  std::string caption;
  std::vector<std::string> body;  // lines; words between # are links, in the order of `links`
  std::vector<int> links;
  std::vector<DocumentLabel> labels;
};
const std::vector<Document>& documents();

// The tree lines ("node: children") and the index lines, as the files hold them.
const std::vector<std::string>& treeLines();
const std::vector<std::string>& indexLines();

}  // namespace demo
