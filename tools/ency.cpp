// zorvat-tool ency: a document or list page of a game's encyclopedia drawn as the game draws it
// (render), and the document tree with the titles of its documents (tree).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "core/arena.h"
#include "core/globals.h"
#include "core/input.h"
#include "core/startup.h"
#include "encyclopedia/browsing.h"
#include "encyclopedia/browsing_state.h"
#include "graphics/draw.h"
#include "graphics/fonts.h"
#include "graphics/loaders.h"
#include "graphics/png_file.h"
#include "platform/backend.h"
#include "platform/diagnostics.h"
#include "platform/paths.h"
#include "scene/scene_state.h"
#include "tools/command.h"

namespace tool {

namespace {

using namespace encyclopedia;

// Draws one encyclopedia page into a PNG picture, or prints the document tree, by running the
// engine's own loaders and drawing code. Both commands set the path roots through a GameFolder
// before loadFiles, since files are opened by game paths, and the loaded tree and documents live
// in engine globals until that object goes. render then builds the screens, loads the document,
// draws it into the work screen and copies that to the output, while Messages turns a fatal exit
// into an exception. tree needs no screens and walks the nodes from number 0.
int usage(bool help) {
  std::fprintf(help ? stdout : stderr,
               "usage: zorvat-tool ency render DATA_DIR DOC OUT.png [--list] [--hover ROW]\n"
               "       zorvat-tool ency tree DATA_DIR\n"
               "render draws document DOC of the game in DATA_DIR as the encyclopedia shows it when\n"
               "browsed from the title (background, picture, labels, title, caption, body, links in\n"
               "amber, the arrows and buttons), with the game's fonts, pictures and interface sprites.\n"
               "--list draws it as a list page instead, the layout of documents 211 (three columns)\n"
               "and 212 (any other number); --hover ROW shows that row's detail pane.\n"
               "tree prints the document tree from the root, each child with its title.\n");
  return help ? 0 : 2;
}

// A fatal error of the engine's loaders ends the command with its message instead of the process.
struct Stopped {};
class Messages : public platform::DialogBackend {
 public:
  // The rest of the backend is kept as it was, and only its dialogs are replaced. Because the exit
  // handler throws, control comes back to runRender's catch instead of leaving the process.
  Messages() {
    saved_ = platform::backend();
    platform::Backend b = saved_;
    b.dialogs = this;
    platform::installBackend(b);
    platform::setExitHandler([](int) { throw Stopped{}; });
  }
  ~Messages() override {
    platform::installBackend(saved_);
    platform::setExitHandler(nullptr);
  }
  bool messageBox(const std::string& caption, const std::string& text, bool) override {
    // A later message overwrites an earlier one, so after a stop this is the last one shown.
    message = caption + ": " + text;
    return true;
  }
  void trace(const std::string&) override {}
  std::string message;

 private:
  platform::Backend saved_;
};

// The game folder as the path roots' game folder, for the command's length.
class GameFolder {
 public:
  explicit GameFolder(const std::string& dir) : saved_(platform::pathRoots()) {
    platform::PathRoots roots = saved_;
    roots.gameDir = dir;
    platform::setPathRoots(roots);
  }
  ~GameFolder() {
    // The loaded files belong to this folder, so they are dropped before the roots go back.
    resetEncyclopedia();
    platform::setPathRoots(saved_);
  }

 private:
  platform::PathRoots saved_;
};

bool exists(const char* path) {
  FILE* f = platform::openFile(path, "rb");
  if (f) std::fclose(f);
  return f != nullptr;
}

// Loads the encyclopedia; false (with the message) when the game has no tree or no documents.
bool loadFiles(const std::string& dir, std::string& error) {
  if (!exists("ref\\FR\\EspArbo.txt") || !exists("ref\\FR\\EspDoc.txt")) {
    error = dir + ": no encyclopedia (ref/FR/EspArbo.txt and ref/FR/EspDoc.txt)";
    return false;
  }
  loadEncyclopediaFiles();
  for (auto& w : encyclopediaWarnings) std::fprintf(stderr, "warning: ref/FR/%s\n", w.toString().c_str());
  return true;
}

// The engine's screens, fonts and interface sprites, as the game has them in the title.
void prepareScreens() {
  core::allocateArena();
  core::pixelDepth = 16;
  core::chooseColours();
  graphics::resetDrawState();
  core::arenaTop = core::workArena + core::kFontAreaOffset;
  core::loadFonts();
  // Slots count from 0 and the files from 1: slot 0 is font01.crf.
  for (int slot = 0; slot < graphics::kFontSlots; ++slot)
    if (lineHeight(slot) == 0)
      std::fprintf(stderr, "warning: SPRITE/font%02d.crf is missing: its texts are not drawn\n", slot + 1);
  // The sprite's address is taken before arenaAdvance reserves the sheet's bytes; taken after it,
  // it would point past the sheet.
  scene::interfaceSprite = core::arenaTop;
  uint32_t sheet = graphics::loadDataSprites("interfac", core::arenaTop, core::arenaFree(), ".SPR");
  if (!sheet) std::fprintf(stderr, "warning: SPRITE/interfac.SPR is missing: no arrows or buttons\n");
  core::arenaAdvance(sheet, "interfac");
  core::resetInputState();
  core::pointerX = core::pointerY = -1000;  // away from every button and link
}

// An existing output is replaced only when it is a PNG picture itself.
bool replaceable(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return true;
  char signature[8];
  size_t n = std::fread(signature, 1, sizeof signature, f);
  std::fclose(f);
  // A file shorter than eight bytes, an empty one included, is not a PNG and so is kept.
  return n == sizeof signature && std::memcmp(signature, "\x89PNG\r\n\x1a\n", 8) == 0;
}

bool parseNumber(const std::string& text, long low, long high, long& out) {
  char* end = nullptr;
  out = std::strtol(text.c_str(), &end, 10);
  // strtol stops at the first character it cannot use: "12a" leaves end at "a" and is refused.
  // Empty text leaves end at the terminator, hence its own test. out is written even when the
  // result is false.
  return !text.empty() && !*end && out >= low && out <= high;
}

int runRender(const std::vector<std::string>& argv) {
  Args args(argv, {"hover"});
  if (args.wantsHelp()) return usage(true);
  if (args.positional().size() != 4 || !args.unknown({"list", "hover"}).empty()) return usage(false);
  const std::string& dir = args.positional()[1];
  // -1 stands for no hovered row, as rows count from 0.
  long number, hover = -1;
  if (!parseNumber(args.positional()[2], 0, 0x7FFFFFFF, number)) return fail("DOC must be a document number");
  if (args.has("hover") &&
      (!args.flag("list") || !parseNumber(args.value("hover"), 0, kMaxChildren - 1, hover)))
    return fail("--hover wants --list and a row from 0 to 31");
  // The arguments and the output are judged before the path roots or other engine state change.
  if (!replaceable(args.positional()[3]))
    return fail(args.positional()[3] + ": exists and is not a PNG picture; not overwritten");
  GameFolder folder(dir);
  std::string error;
  if (!loadFiles(dir, error)) return fail(error);
  if (findDocument(int32_t(number)) < 0)
    return fail("document " + std::to_string(number) + " is not in " + dir + "/ref/FR/EspDoc.txt");
  bool list = args.flag("list");
  if (!list && (number == 211 || number == 212))
    std::fprintf(stderr, "note: the game shows document %ld as a list page (--list)\n", number);
  // Declared after folder, so the backend and the exit handler are put back first, and outside the
  // try, so that the catch can still read the message.
  Messages messages;
  try {
    prepareScreens();
    loadDocument(int32_t(number), currentDocument);
    if (list) {
      scene::encyclopediaOpen = 15;
      drawListPageFrame();
      listHover = int32_t(hover);
    } else {
      scene::encyclopediaOpen = 11;
      drawDocumentPage();
    }
    encyclopediaStep();  // the buttons, the arrows and the rows of a list page
  } catch (const Stopped&) {
    // The drawing may stop halfway, so this way out puts back the same globals as the normal one.
    scene::encyclopediaOpen = 0;
    graphics::resetFonts();
    return fail(messages.message);
  }
  scene::encyclopediaOpen = 0;
  graphics::resetFonts();
  // The work screen holds 16-bit pixels, the depth that prepareScreens set, with 640 to a row.
  graphics::RgbaImage image = graphics::imageFromPixels(core::workScreen, 640, 480, 640, 16);
  if (!graphics::writePng(args.positional()[3], image, error)) return fail(error);
  return 0;
}

const TreeNode* node(int32_t number) {
  // The first node with the number wins; null means that the tree has no node for it, as for a
  // document without children.
  for (int i = 0; i < treeNodeCount; ++i)
    if (documentTree[i].number == number) return &documentTree[i];
  return nullptr;
}

// One line per child, indented by depth; a node met again is not expanded twice.
void printChildren(const TreeNode& parent, int depth, std::set<int32_t>& expanded) {
  for (int k = 0; k < parent.childCount; ++k) {
    int32_t child = parent.children[k];
    const char* title = documentTitle(child);
    const TreeNode* below = node(child);
    bool again = below && expanded.count(child);
    std::printf("%*s%d %s%s\n", 2 * depth, "", child, title ? title : "(no document)",
                again ? " (above)" : "");
    if (below && !again) {
      // Entered before the recursion, so that a loop in the tree ends. With 0: 5 7, 5: 7 and 7: 5
      // the output is 5, below it 7, below that 5 (above), and then 7 (above) under the root.
      expanded.insert(child);
      printChildren(*below, depth + 1, expanded);
    }
  }
}

int runTree(const std::vector<std::string>& argv) {
  Args args(argv, {});
  if (args.wantsHelp()) return usage(true);
  if (args.positional().size() != 2 || !args.unknown({}).empty()) return usage(false);
  const std::string& dir = args.positional()[1];
  GameFolder folder(dir);
  std::string error;
  if (!loadFiles(dir, error)) return fail(error);
  const TreeNode* root = node(0);
  if (!root) return fail(dir + "/ref/FR/EspArbo.txt: no root node (a line \"0: ...\")");
  std::set<int32_t> expanded = {0};
  std::printf("0 (root)\n");
  printChildren(*root, 1, expanded);
  // What the walk did not expand has no path from the root, nodes that only name each other
  // included.
  for (int i = 0; i < treeNodeCount; ++i)
    if (!expanded.count(documentTree[i].number))
      std::printf("not reached from the root: node %d (line %d)\n", documentTree[i].number,
                  documentTree[i].line);
  return 0;
}

int runEncyclopedia(const std::vector<std::string>& argv) {
  // The verb stays in argv, so it is positional 0 and the folder positional 1 in both commands.
  if (!argv.empty() && argv[0] == "render") return runRender(argv);
  if (!argv.empty() && argv[0] == "tree") return runTree(argv);
  return usage(!argv.empty() && (argv[0] == "--help" || argv[0] == "-h"));
}

Register reg{"ency", "the encyclopedia's pages drawn as the game draws them (render) and its tree (tree)",
             runEncyclopedia};

}  // namespace

}  // namespace tool
