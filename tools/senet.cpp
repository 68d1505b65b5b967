// zorvat-tool senet: the board game played by the computer on both sides, headless, printing its
// trace (throws, moves, remarks, the winner).
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "core/arena.h"
#include "core/globals.h"
#include "core/input.h"
#include "platform/headless/headless_backend.h"
#include "platform/paths.h"
#include "scene/scene_state.h"
#include "script/dialogue.h"
#include "senet/autoplay.h"
#include "senet/game_state.h"
#include "tools/command.h"

namespace tool {

namespace {

// Plays complete games of Senet without a player or a screen, prints their trace and counts the
// winners. play prepares what all the games share: the arena, an empty game folder and the remark
// texts. playGame then runs one game per seed on a backend of its own. Printer receives the
// engine's trace lines, passes them on and keeps the tally across games. The engine works on
// global state, so the preparation must be finished before the first game and each game resets the
// board and the input.
const char* kUsage =
    "usage: zorvat-tool senet play [--seed N] [--games K]\n"
    "Plays K games (default 1) of Senet with the computer on both sides, on the headless clock and\n"
    "without data files; game k starts from the random seed N + k - 1 (default N 1), so each game can\n"
    "be played again on its own. Prints every throw, move and remark as the game's trace lines and\n"
    "each game's winner (\"senet end player\" or \"senet end computer\"), then the tally.\n";


// Keeps a game that never ends from running for ever; play reports reaching it as a failure.
constexpr long kStepLimit = 1'000'000;

// Trace lines to standard output, message boxes to standard error.
class Printer : public platform::DialogBackend {
 public:
  // Answers true at once, because nobody is there to close a message box.
  bool messageBox(const std::string& caption, const std::string& text, bool) override {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    return true;
  }
  void trace(const std::string& line) override {
    std::printf("%s\n", line.c_str());
    // The tally depends on these exact lines. If the engine worded them differently they would
    // still be printed, but the counts would stay at 0.
    if (line == "senet end player") ++playerWins;
    if (line == "senet end computer") ++computerWins;
  }
  int playerWins = 0, computerWins = 0;
};

// The 13 remarks as the dialogue blocks the game looks them up in.
std::string remarkBlocks() {
  // A name X becomes a block of three lines: "X:", "<X>" and "end". A remark is thus shown as its
  // own name in angle brackets.
  std::string text;
  for (const char* name : senet::kRemarkNames) text += std::string(name) + ":\n<" + name + ">\nend\n";
  return text;
}

// One game from its seed on a fresh clock; false when it did not end.
bool playGame(uint32_t seed, Printer& printer) {
  // The backend lives on this function's stack, so it is uninstalled before the return; otherwise
  // the platform layer would be left with a backend that no longer exists.
  headless::HeadlessBackend headless;
  platform::Backend backend = headless.all();
  backend.dialogs = &printer;
  platform::installBackend(backend);
  core::resetInputState();
  senet::resetSenet();
  // Set after resetSenet so that the reset cannot replace it; the same seed then gives the same
  // game.
  senet::randomSeed = seed;
  scene::senetActive = 1;
  bool ended = senet::playOutGame(kStepLimit);
  scene::senetActive = 0;
  platform::installBackend({});
  return ended;
}

int play(const Args& args) {
  // The options are checked before the arena and the folder are made, so these error returns leave
  // nothing to clean up.
  long seed = 0, games = 0;
  if (!args.intValue("seed", 1, seed) || !args.intValue("games", 1, games)) return 2;
  if (seed < 0 || seed > 0xFFFFFFFFL) return tool::usageFail("senet play: --seed wants a number from 0 to 4294967295");
  if (games < 1 || games > 100'000) return tool::usageFail("senet play: --games wants a number from 1 to 100000");
  if (!core::allocateArena()) return fail("senet play: no memory for the work arena");
  // An empty game folder: the game finds no picture, sprite or sound and draws nothing.
  std::string folder = (std::filesystem::temp_directory_path() / "zorvat-senet-XXXXXX").string();
  // mkdtemp replaces the six X's inside the string itself, so from here on folder holds the real
  // name, which is also the one removed at the end.
  if (!::mkdtemp(folder.data())) return fail("senet play: cannot make a temporary folder");
  platform::PathRoots roots;
  roots.gameDir = folder;
  platform::setPathRoots(roots);
  core::resetCoreGlobals();
  // Held in a local that lives until the last game is over, since the engine is given only a
  // pointer to its characters.
  std::string remarks = remarkBlocks();
  script::setDialogueText(remarks.c_str());
  Printer printer;
  int code = 0;
  // Stops at the first game without a winner; the folder is still removed.
  for (long k = 0; k < games && code == 0; ++k) {
    // The sum is cut to 32 bits: with --seed 4294967295 and two games, the second starts from seed
    // 0.
    uint32_t gameSeed = uint32_t(seed + k);
    std::printf("game %ld seed %u\n", k + 1, gameSeed);
    if (!playGame(gameSeed, printer))
      code = fail("senet play: game " + std::to_string(k + 1) + " has no winner after " +
                  std::to_string(kStepLimit) + " steps");
  }
  if (code == 0) std::printf("player %d, computer %d\n", printer.playerWins, printer.computerWins);
  std::error_code ec;
  // With an error code a failed removal does not throw, and the result of the command stays the
  // same.
  std::filesystem::remove_all(folder, ec);
  return code;
}

// play is the only verb and takes no further positionals.
int runSenet(const std::vector<std::string>& argv) {
  Args args(argv, {"seed", "games"});
  const auto& pos = args.positional();
  bool known = pos.size() == 1 && pos[0] == "play";
  if (args.wantsHelp() || !known) {
    std::fputs(kUsage, args.wantsHelp() ? stdout : stderr);
    return args.wantsHelp() ? 0 : 2;
  }
  auto bad = args.unknown({"seed", "games"});
  if (!bad.empty()) return tool::usageFail("senet play: unknown option --" + bad[0]);
  return play(args);
}

Register reg{"senet", "the board game played by the computer against itself, headless", runSenet};

}  // namespace

}  // namespace tool
