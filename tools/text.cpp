// zorvat-tool text render: lays a text out with the engine's wrapped-text routines in a character
// font and writes it as a white-on-black picture, then prints the link table.
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "core/arena.h"
#include "core/globals.h"
#include "encyclopedia/wrapped_text.h"
#include "graphics/code_page.h"
#include "graphics/fonts.h"
#include "graphics/png_file.h"
#include "platform/paths.h"
#include "tools/command.h"
#include "tools/file_kind.h"
#include "tools/tool_files.h"

namespace tool {

namespace {

// Turns one text into a picture in a single pass. runText picks the verb, runRender checks the
// arguments, and loadFont loads the glyphs under kFont, the number the drawing calls also receive.
// Drawing lands in the shared core::workScreen, so the arena, the cleared screen, the pixel depth
// and the colours are set up first. The picture is then cut out of that screen, and the link table
// filled by the same drawing call is printed.
constexpr int kFont = 0;

int usage(bool help) {
  std::fprintf(help ? stdout : stderr,
               "usage: zorvat-tool text render FONT.crf WIDTH TEXT OUT.png [--justify] [--columns W1,W2,...]\n"
               "Lays TEXT out WIDTH pixels wide (or in the given columns) with FONT, as a document body\n"
               "or subtitle is laid out, writes it white on black to OUT.png (WIDTH pixels wide, as tall\n"
               "as the text, at most 480 rows) and prints the link table: ordinal, x, y, width, height,\n"
               "characters. --justify stretches the lines broken by the width.\n"
               "TEXT is UTF-8. In it, \"$\" breaks a line, \"&\" ends a column's cell, #words# are links.\n");
  return help ? 0 : 2;
}

// Accepts "200,440" as two widths. An empty item, as in "200,,440", fails, and so does a number
// with trailing characters. An oversized number also fails, because strtol clamps it to a value
// far above 640.
bool parseColumns(const std::string& text, std::vector<int>& widths) {
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    char* end = nullptr;
    long w = std::strtol(item.c_str(), &end, 10);
    if (item.empty() || *end || w <= 0 || w > 640) return false;
    widths.push_back(static_cast<int>(w));
  }
  return !widths.empty();
}

// Loads the font with the engine's loader once its bytes are known to be a character font.
bool loadFont(const std::string& path, std::vector<uint8_t>& memory, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!readUnpacked(path, bytes, error) || !expectKind(path, bytes, Kind::Font, error)) return false;
  std::filesystem::path host(path);
  // The loader is given only a file name, so the game directory is pointed at the font's own
  // folder for this one call. The saved roots go back before the result is looked at, so a failed
  // load leaves them restored too.
  platform::PathRoots saved = platform::pathRoots(), roots = saved;
  roots.gameDir = host.has_parent_path() ? host.parent_path().string() : ".";
  platform::setPathRoots(roots);
  memory.resize(bytes.size() + 16);
  uint32_t length =
      graphics::loadCharacterFont(host.filename().string(), memory.data(), memory.size(), kFont);
  platform::setPathRoots(saved);
  // The loader's result is judged by length alone: 48 or less counts as no glyphs, even though the
  // file passed the kind check.
  if (length > 48) return true;
  error = path + ": the engine's loader read no glyphs from it";
  return false;
}

int runRender(const std::vector<std::string>& argv) {
  Args args(argv, {"columns"});
  if (args.wantsHelp()) return usage(true);
  // The verb itself is the first positional, so FONT, WIDTH, TEXT and OUT.png are numbers 1 to 4
  // and the count must be 5.
  if (args.positional().size() != 5 || !args.unknown({"justify", "columns"}).empty()) return usage(false);
  const std::string& fontPath = args.positional()[1];
  char* end = nullptr;
  long width = std::strtol(args.positional()[2].c_str(), &end, 10);
  if (*end || width <= 0 || width > core::kScreenWidth) return fail("WIDTH must be 1 to 640");
  std::vector<int> columns;
  if (args.has("columns") && !parseColumns(args.value("columns"), columns))
    return fail("--columns wants positive widths separated by commas");
  std::vector<uint8_t> fontMemory;
  std::string error;
  if (!loadFont(fontPath, fontMemory, error)) return fail(error);

  if (!core::allocateArena()) return fail("cannot allocate the work arena");
  std::fill(core::workScreen, core::workScreen + core::kScreenWidth * core::kScreenHeight, 0);
  core::pixelDepth = 16;
  core::chooseColours();
  // Kept in a named string, so the characters passed as c_str() outlive the drawing call.
  const std::string text = graphics::windows1252FromUtf8(args.positional()[3]);
  encyclopedia::LinkTable links;
  int height;
  // Columns win over --justify, and WIDTH then sets only the width of the picture.
  if (!columns.empty())
    height = encyclopedia::drawColumns(0, 0, static_cast<int>(columns.size()) - 1, columns, text.c_str(), kFont, &links);
  else if (args.flag("justify"))
    height = encyclopedia::drawJustifiedText(0, 0, static_cast<int>(width), text.c_str(), kFont, &links);
  else
    height = encyclopedia::drawWrappedText(0, 0, static_cast<int>(width), text.c_str(), kFont, &links);
  // The picture gets at least one row, even when the layout reports a height of 0.
  int rows = height < 1 ? 1 : height;
  if (rows > core::kScreenHeight) {
    std::fprintf(stderr, "zorvat-tool: the text is %d rows tall; the picture shows the first 480\n", height);
    rows = core::kScreenHeight;
  }
  // The stride is the full screen width, not WIDTH: a 300-pixel picture takes the first 300 pixels
  // of each 640-pixel row.
  graphics::RgbaImage image =
      graphics::imageFromPixels(core::workScreen, static_cast<int>(width), rows, core::kScreenWidth, 16);
  if (!writePicture(args.positional()[4], image, error)) return fail(error);
  // This is the full layout height: a text of 600 rows prints 600 though its picture stops at 480.
  std::printf("height %d, %d link segment(s)\n", height, links.count);
  for (int i = 0; i < links.count; ++i) {
    const encyclopedia::LinkEntry& e = links.entries[i];
    std::printf("%d %d %d %d %d %.*s\n", e.ordinal, e.x, e.y, e.width, e.height, e.length, e.start);
  }
  // Runs while fontMemory, the buffer the font was loaded into, still exists.
  graphics::resetFonts();
  return 0;
}

int runText(const std::vector<std::string>& argv) {
  if (!argv.empty() && argv[0] == "render") return runRender(argv);
  return usage(!argv.empty() && (argv[0] == "--help" || argv[0] == "-h"));
}

Register reg{"text", "lay a text out with the wrapped-text routines (render)", runText};

}  // namespace

}  // namespace tool
