// Drawing a document page: the category's background, the picture and its labels, the title, the
// caption, the body with its links; and the frame of the list pages.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/arena.h"
#include "core/globals.h"
#include "encyclopedia/browsing_state.h"
#include "graphics/fonts.h"
#include "graphics/loaders.h"
#include "graphics/tga_file.h"

namespace encyclopedia {

namespace {

constexpr const char* kBackgrounds[6] = {"FicheTer", "FicheTem", "FicheHom",
                                         "FichePha", "FicheDie", "FichePer"};
constexpr int kTitleFont = 3, kCaptionFont = 8;

// Document 0 and numbers beginning with 7 to 9 have no background of their own: the first one.
void loadBackground(int32_t category) {
  loadScreenPicture(kBackgrounds[category >= 0 && category < 6 ? category : 0], core::workScreen);
}

uint16_t labelGrey() { return core::pixelDepth == 15 ? 0x6318 : 0xC618; }

struct Picture {
  const uint16_t* pixels = nullptr;
  int32_t width = 0, height = 0;  // the rows actually loaded
};

// "basedoc\" + name, loaded 1,024 bytes above arenaTop; no pixels when it cannot be had.
Picture loadPicture(const char* name) {
  Picture picture;
  constexpr size_t kGap = 1024;
  if (!name[0] || core::arenaFree() <= kGap + graphics::kTgaHeaderSize) return picture;
  uint16_t* dest = reinterpret_cast<uint16_t*>(core::arenaTop + kGap);
  uint32_t size =
      graphics::loadTgaPicture(std::string("basedoc\\") + name, dest, core::arenaFree() - kGap, true);
  graphics::TgaHeader header;
  if (size <= graphics::kTgaHeaderSize ||
      !graphics::readTgaHeader(reinterpret_cast<uint8_t*>(dest) - graphics::kTgaHeaderSize, size, header) ||
      header.bitsPerPixel != 16 || header.width == 0)
    return picture;
  picture.width = header.width;
  picture.height = std::min<int32_t>(header.height,
                                     int32_t((size - graphics::kTgaHeaderSize) / (size_t(header.width) * 2)));
  if (picture.height > 0) picture.pixels = dest;
  return picture;
}

// The picture at (x, y), the parts outside the screen cut off.
void copyPicture(const Picture& picture, int32_t y, int32_t x) {
  int32_t left = std::max(x, 0), right = std::min(x + picture.width, core::kScreenWidth);
  for (int32_t r = 0; r < picture.height && left < right; ++r) {
    int32_t row = y + r;
    if (row < 0 || row >= core::kScreenHeight) continue;
    std::memcpy(core::workScreen + row * core::kScreenWidth + left,
                picture.pixels + size_t(r) * picture.width + (left - x), size_t(right - left) * 2);
  }
}

void fillRect(int32_t top, int32_t left, int32_t height, int32_t width, uint16_t colour) {
  int32_t bottom = std::min(top + height, core::kScreenHeight),
          right = std::min(left + width, core::kScreenWidth);
  for (int32_t row = std::max(top, 0); row < bottom; ++row)
    for (int32_t column = std::max(left, 0); column < right; ++column)
      core::workScreen[row * core::kScreenWidth + column] = colour;
}

int labelFont(int32_t kind) { return kind == 1 ? 4 : kind == 2 ? 7 : 5; }

void drawIn(uint16_t colour, int32_t y, int32_t x, const char* text, int font) {
  core::textColour = colour;
  graphics::drawText(y, x, text, font);
}

struct Box {
  int32_t top, left, width, height;
  int32_t right() const { return left + width; }
  int32_t bottom() const { return top + height; }
};

Box labelBox(const Label& label, int32_t y, int32_t x, int font) {
  return {y + label.dy - 2, x + label.dx - 2, graphics::textWidth(label.text, font) + 4, lineHeight(font)};
}

// Labels over the picture box whose corner is (x, y); boxed labels whose boxes touch within 5 rows,
// one inside the other's columns, share one black box.
void drawLabels(const Document& d, int32_t y, int32_t x) {
  for (int i = 0; i < d.labelCount && i < kMaxLabels; ++i) {
    const Label& label = d.labels[i];
    int font = labelFont(label.kind);
    if (label.kind != 2) {
      drawIn(labelGrey(), y + label.dy + 1, x + label.dx + 1, label.text, font);
      drawIn(core::colourBlack, y + label.dy, x + label.dx, label.text, font);
      continue;
    }
    Box box = labelBox(label, y, x, font);
    const Label* next = i + 1 < d.labelCount && i + 1 < kMaxLabels ? &d.labels[i + 1] : nullptr;
    if (next) {
      Box other = labelBox(*next, y, x, font);
      bool within = (other.left >= box.left && other.right() <= box.right()) ||
                    (box.left >= other.left && box.right() <= other.right());
      if (std::abs(other.top - box.bottom()) <= 5 && within) {
        int32_t left = std::min(box.left, other.left), right = std::max(box.right(), other.right());
        box = {box.top, left, right - left, other.bottom() - box.top};
      } else {
        next = nullptr;
      }
    }
    fillRect(box.top, box.left, box.height, box.width, core::colourBlack);
    drawIn(core::colourWhite, y + label.dy, x + label.dx, label.text, font);
    if (next) {
      drawIn(core::colourWhite, y + next->dy, x + next->dx, next->text, labelFont(next->kind));
      ++i;
    }
  }
}

// The title in white over its black shadow; its height.
int drawTitle(const char* title, int32_t width) {
  core::textColour = core::colourBlack;
  drawWrappedText(28, 121, width, title, kTitleFont);
  core::textColour = core::colourWhite;
  return drawWrappedText(27, 120, width, title, kTitleFont);
}

}  // namespace

void drawDocumentPage() {
  const Document& d = currentDocument;
  loadBackground(d.category);
  Picture picture = loadPicture(d.pictureName);
  int32_t x = 318, y = 2, boxHeight = 320;
  if (picture.pixels) {
    int32_t t = picture.height + measureWrappedText(310, d.caption, kCaptionFont);
    y = (344 - t) / 2 + 52;
    if (d.caption[0] && !d.body[0]) {
      x = (640 - picture.width) / 2;
      y = (379 - t) / 2 + 52;
    }
    if (y + t > 383) y = 398 - t;
    if (y < 2) y = 0;
    copyPicture(picture, y, x);
    boxHeight = picture.height;
  }
  drawLabels(d, y, x);

  int titleHeight = drawTitle(d.title, picture.pixels && y < 47 ? x - 125 : 518);
  core::textColour = core::colourWhite;
  drawJustifiedText(y + boxHeight + 5, x, 628 - x, d.caption, kCaptionFont);

  // The body: wide without picture and caption, else a narrow column beside them.
  int32_t bodyY = 100, width = 620;
  int font = 7;
  if (picture.pixels || d.caption[0]) {
    width = 290;
    font = 1;
    bodyY = measureWrappedText(width, d.body, font) + y < 399 ? std::max(titleHeight + 57, y) : 100;
  }
  drawJustifiedText(bodyY, 15, width, d.body, font, &pageLinks);
  pageLinkFont = font;
  if (!inGameEncyclopedia()) drawLinks(pageLinks, font, core::colourAmber, core::colourAmber, -1);
  copyScreen(core::fromScreen, core::workScreen);
}

void drawListPageFrame() {
  loadBackground(currentDocument.category);
  drawTitle(currentDocument.title, 518);
  listHover = previousListHover = -1;
  copyScreen(core::fromScreen, core::workScreen);
}

}  // namespace encyclopedia
