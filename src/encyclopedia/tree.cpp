// Walking the document tree (siblings, children of a path, their titles) and reading the index.
#include <cstring>

#include "encyclopedia/documents.h"

namespace encyclopedia {

namespace {

// Finds documents by their place in the tree, where nodes refer to their children by number and
// each step down is a linear search of documentTree. Paths start at node 0 and serve
// childrenOfPath and childTitles; sibling moves instead search the child lists for the number
// itself. The index accessors at the end read a separate table.
const TreeNode* nodeNumbered(int32_t number) {
  for (int i = 0; i < treeNodeCount; ++i)
    if (documentTree[i].number == number) return &documentTree[i];
  return nullptr;
}

// The sibling `step` places from the first occurrence of the number, or -1.
int32_t sibling(int32_t number, int step) {
  for (int i = 0; i < treeNodeCount; ++i) {
    const TreeNode& node = documentTree[i];
    for (int k = 0; k < node.childCount; ++k) {
      if (node.children[k] != number) continue;
      int other = k + step;
      // The ends do not wrap round: the first child has no previous sibling and the last has no
      // next one.
      return other >= 0 && other < node.childCount ? node.children[other] : -1;
    }
  }
  return -1;
}

// Positions count from 0, so {1, 1, 0} takes the root's second child, that node's second child,
// then its first. A depth of 0 gives the root; a position out of range, or a child without a node
// of its own, gives null.
const TreeNode* walk(int depth, const int* positions) {
  const TreeNode* node = nodeNumbered(0);
  for (int d = 0; node && d < depth; ++d) {
    int position = positions[d];
    if (position < 0 || position >= node->childCount) return nullptr;
    node = nodeNumbered(node->children[position]);
  }
  return node;
}

}  // namespace

int32_t nextSibling(int32_t number) { return sibling(number, 1); }
int32_t previousSibling(int32_t number) { return sibling(number, -1); }

int32_t nextDocument(int32_t number) {
  int32_t next = nextSibling(number);
  return next == -1 ? -1 : openDocument("", next);
}

int32_t previousDocument(int32_t number) {
  int32_t previous = previousSibling(number);
  return previous == -1 ? -1 : openDocument("", previous);
}

// The caller's array must have room for all the node's children, as no capacity is passed.
int childrenOfPath(int depth, const int* positions, int32_t* out) {
  const TreeNode* node = walk(depth, positions);
  if (!node) return 0;
  std::memcpy(out, node->children, sizeof(int32_t) * node->childCount);
  return node->childCount;
}

// Title k starts at k * stride, so out needs childCount * stride bytes. With a stride of 32, title
// 2 starts at byte 64 and is cut to 31 characters; a document without a title leaves an empty
// string.
int childTitles(int depth, const int* positions, char* out, int stride) {
  const TreeNode* node = walk(depth, positions);
  if (!node || stride < 1) return 0;
  for (int k = 0; k < node->childCount; ++k) {
    const char* title = documentTitle(node->children[k]);
    size_t n = title ? std::strlen(title) : 0;
    if (n > static_cast<size_t>(stride - 1)) n = stride - 1;
    char* slot = out + static_cast<size_t>(k) * stride;
    std::memcpy(slot, title ? title : "", n);
    slot[n] = '\0';
  }
  return node->childCount;
}

int indexEntryCount() { return indexCount; }
const char* indexEntryText(int k) { return k >= 0 && k < indexCount ? alphabeticalIndex[k].text : ""; }
// The 0 given out of range is also the number the index panel treats as a heading, which cannot be
// clicked.
int32_t indexEntryNumber(int k) { return k >= 0 && k < indexCount ? alphabeticalIndex[k].number : 0; }

}  // namespace encyclopedia
