// zorvat-tool save and config: saved games shown with the names of a definitions file, the slot
// list, and the configuration file shown and changed; and the `info` probes for the three files.
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>

#include "graphics/loaders.h"
#include "platform/diagnostics.h"
#include "platform/paths.h"
#include "saves/config_file.h"
#include "saves/game_files.h"
#include "saves/saved_game.h"
#include "saves/slot_list.h"
#include "script/definitions.h"
#include "tools/command.h"

namespace tool {

namespace {

namespace fs = std::filesystem;

// Prints saved games, slot lists and configuration files as text, and writes a configuration file
// back after changing some of its values. runSave and runConfig check the command line and hand
// over to one routine per verb. The info probes get bytes that are already loaded, and for saved
// games and configurations they share the describe functions with the commands, so both print
// alike. Names come from the engine's global script tables: loadDefinitions must fill them and the
// saved game must fit them before describeSavedGame may be asked for names.
const char* kSaveUsage =
    "usage: zorvat-tool save info FILE.SAV [--data GAME_DIR]\n"
    "       zorvat-tool save dump FILE.SAV [--data GAME_DIR]\n"
    "       zorvat-tool save list DIR\n"
    "info prints a saved game's places, music, hourglass, hand and inventory; dump adds every object\n"
    "and variable value. With --data, objects and variables are named from GAME_DIR's definitions\n"
    "file (ref/FR/Zorvat.def), and a saved game made for another definitions file is said so.\n"
    "list prints the slot names of DIR/GAME/save_lst.txt (or DIR/save_lst.txt when DIR is the GAME\n"
    "folder) and the saved games beside them. A game folder that cannot be written keeps its saves\n"
    "in $XDG_DATA_HOME/zorvat/GAME (~/.local/share/zorvat/GAME): give that folder then.\n";

// The ranges given here are the ones parseSetting enforces, and the speed words match kSpeedNames;
// a change to one needs the same change in the others.
const char* kConfigUsage =
    "usage: zorvat-tool config show PATH\n"
    "       zorvat-tool config set PATH NAME=VALUE...\n"
    "PATH is a ZORVAT.CFG file, a GAME folder or a game folder (then its GAME/ZORVAT.CFG).\n"
    "show prints the five values; set changes some and writes the file (made when missing):\n"
    "  speed=0..4      camera turning speed: 0 normal, 1 double, 2 triple, 3 half, 4 a third\n"
    "  subtitles=0|1   0: dialogues show their subtitles (the board game's remarks show at 1)\n"
    "  music=on|off    (or 0|1)\n"
    "  help=N          the help entry's label (message 52 + N)\n";

// Bytes of a game file as text: printable ASCII kept, the rest as \xNN.
std::string shown(const char* text) {
  // Reads up to the first zero byte, so the text must be terminated. The unsigned pointer keeps
  // bytes above 127 positive: 0xE9 comes out as \xE9, where a signed char would be widened to
  // FFFFFFE9. A backslash is printable and stays single, so the result is for reading and cannot
  // be turned back without doubt.
  std::string out;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    if (*p >= 32 && *p < 127) {
      out += char(*p);
    } else {
      // Four characters and the terminator are needed, so 8 bytes are enough.
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", *p);
      out += hex;
    }
  }
  return out;
}

// Splits a count of hundredths with whole-number arithmetic: 12345 gives "123.45 s", and 7 gives
// "0.07 s" because the remainder is padded to two digits.
std::string hundredths(uint32_t h) {
  char text[32];
  std::snprintf(text, sizeof text, "%u.%02u s", h / 100, h % 100);
  return text;
}

// Stops a fatal error of the engine's readers from ending the tool.
struct Stopped {};

// The definitions file of a game folder, loaded with the engine's reader into its tables.
bool loadDefinitions(const std::string& gameDir, std::vector<char>& text, std::string& error) {
  // The path roots and the exit handler are settings of the whole process. They are set here and
  // put back at the end, and success, a missing file and Stopped all run through that end.
  platform::PathRoots roots;
  roots.gameDir = gameDir;
  platform::setPathRoots(roots);
  // The handler turns the engine's exit into an exception that unwinds to the catch below. It has
  // to be in place before the reader is called.
  platform::setExitHandler([](int) { throw Stopped{}; });
  bool loaded = true;
  try {
    // 16u << 20 is 16,777,216 bytes; the loader is told one byte fewer.
    std::vector<uint8_t> bytes(16u << 20);
    uint32_t size = graphics::loadLocalFile("ref\\FR\\Zorvat.def", bytes.data(), bytes.size() - 1);
    // A size of 0 is reported as a missing file, and the script tables are left as they were.
    if (size == 0) {
      error = gameDir + "/ref/FR/Zorvat.def: no definitions file";
      loaded = false;
    } else {
      // The text is copied to the caller's vector, which outlives this function, so it is still
      // there while names are printed. The added zero ends the text but is not counted in the size
      // passed on.
      text.assign(bytes.begin(), bytes.begin() + size);
      text.push_back(0);
      script::resetDefinitions();
      script::loadDefinitionsText(text.data(), size);
    }
  } catch (const Stopped&) {
    error = gameDir + "/ref/FR/Zorvat.def: the engine refuses it (see above)";
    loaded = false;
  }
  // Without this, a later fatal error would throw Stopped where nothing catches it.
  platform::setExitHandler(nullptr);
  platform::setPathRoots({});
  return loaded;
}

// The number is always printed; the name follows only when names are wanted and the number is
// below objectCount, which keeps the table read in range. With named false, 12 gives just "12".
std::string objectName(uint32_t n, bool named) {
  std::string text = std::to_string(n);
  if (named && n < uint32_t(script::objectCount)) text += " " + shown(script::objects[n].name);
  return text;
}

// Passing named as true requires definitions that are loaded and fit this game: the variable loop
// indexes script::variables with the game's own count and makes no check against the table. Text
// fields go through shown, so control bytes in a file cannot reach the terminal.
std::string describeSavedGame(const saves::SavedGame& g, bool named, bool dump) {
  std::string text = "saved game, " +
                     std::to_string(saves::savedGameSize(g.objects.size(), g.variables.size())) + " bytes\n";
  text += "place: " + shown(g.places[1]) + " (the game resumes there)\n";
  text += "previous place: " + shown(g.places[2]) + "\n";
  text += "place asked for when saved: " + shown(g.places[0]) + "\n";
  text += "music: " + (g.music[0] ? shown(g.music) : std::string("none")) + "\n";
  char camera[96];
  std::snprintf(camera, sizeof camera, "camera: yaw %.4f, pitch %.4f (not restored on loading)\n", g.yaw,
                g.pitch);
  text += camera;
  text += "hourglass: " + hundredths(g.hourglass) + "\n";
  text += "objects: " + std::to_string(g.objects.size()) +
          ", variables: " + std::to_string(g.variables.size()) + "\n";
  // Object 0's value is the number of the object in the hand, and 0 stands for an empty hand. The
  // test for an empty list guards that read.
  if (!g.objects.empty())
    text += "hand: " + (g.objects[0] ? objectName(g.objects[0], named) : "empty") + "\n";
  // Filled slots are gathered first, because the heading line ends differently when there are
  // none: " empty" on the same line, or a line break and then the slots. Slots are numbered from
  // 0, and a slot holding 0 is skipped.
  std::string held;
  for (int i = 0; i < script::kInventorySlots; ++i)
    if (g.inventory[i])
      held += "  slot " + std::to_string(i) + ": " + objectName(g.inventory[i], named) + "\n";
  text += "inventory:" + std::string(held.empty() ? " empty\n" : "\n" + held);
  // info ends here; dump goes on with one line for each object and variable, including those whose
  // value is 0.
  if (!dump) return text;
  for (size_t i = 0; i < g.objects.size(); ++i)
    text += "object " + objectName(uint32_t(i), named) + " = " + std::to_string(g.objects[i]) + "\n";
  for (size_t i = 0; i < g.variables.size(); ++i)
    text += "variable " + std::to_string(i) + (named ? " " + shown(script::variables[i].name) : "") + " = " +
            std::to_string(g.variables[i]) + "\n";
  return text;
}

// A file that cannot be read keeps the error of readWholeFile, while a file that is read but
// refused by the parser gets the path and the parser's reason. The game is to be used only after
// true.
bool readSavedGame(const std::string& path, saves::SavedGame& game, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!readWholeFile(path, bytes, error)) return false;
  std::string reason;
  if (saves::parseSavedGame(bytes.data(), bytes.size(), game, reason)) return true;
  error = path + ": not a saved game (" + reason + ")";
  return false;
}

// runSave has already made sure that there are two positionals, so index 1 exists. The saved game
// is read before the definitions, so a bad saved game is reported without loading them.
int showSavedGame(const Args& args, bool dump) {
  const std::string& path = args.positional()[1];
  saves::SavedGame game;
  std::string error;
  if (!readSavedGame(path, game, error)) return fail(error);
  bool named = false;
  std::vector<char> definitions;
  // The two failures differ in weight. Definitions that cannot be loaded end the command, but a
  // game that does not fit them only gives a warning on standard error; named then stays false,
  // the game is printed with numbers alone and the command still returns 0.
  if (args.has("data")) {
    if (!loadDefinitions(args.value("data"), definitions, error)) return fail(error);
    std::string reason;
    named = saves::fitsDefinitions(game, reason);
    if (!named)
      std::fprintf(stderr, "zorvat-tool: %s: the game refuses it: %s\n", path.c_str(), reason.c_str());
  }
  std::fputs(describeSavedGame(game, named, dump).c_str(), stdout);
  return 0;
}

// Compares only the last part of the path as written, ignoring case; the disk is not consulted.
// Normalising first makes "x/../GAME/." count as GAME, but a plain "." does not match even when it
// stands for a GAME folder.
bool sameName(const fs::path& p, const char* name) {
  fs::path normal = p.lexically_normal();
  if (normal.filename().empty()) normal = normal.parent_path();  // "GAME/"
  return platform::sameIgnoringCase(normal.filename().string(), name);
}

// The file `name` of the GAME folder for a path that is the file itself, the GAME folder (by
// its name, or because it holds the file) or a game folder.
fs::path gameFileFor(const fs::path& given, const char* name) {
  // The result is where the file is or would be, so callers must still test that it exists. For a
  // game folder "/g" with no such file in it, the answer is the file in its GAME folder, or
  // "/g/GAME/name" when there is no such folder yet.
  std::error_code ec;
  // A path that is not a folder is returned unchanged, also when nothing is there, which lets
  // `config set` create a file under a name of the user's choice. The error code keeps a failed
  // test from throwing.
  if (!fs::is_directory(given, ec)) return given;
  auto existing = [&](const fs::path& dir) -> std::optional<fs::path> {
    auto found = platform::resolveBelow(dir.string(), name);
    if (found && fs::exists(*found, ec)) return fs::path(*found);
    return std::nullopt;
  };
  if (auto f = existing(given)) return *f;
  // A folder called GAME is taken as the final one even when the file is missing, so no second
  // GAME folder is looked for inside it. This test must come before the one for a GAME subfolder.
  if (sameName(given, "GAME")) return given / name;
  auto game = platform::resolveBelow(given.string(), "GAME");
  fs::path folder = game ? fs::path(*game) : given / "GAME";
  return existing(folder).value_or(folder / name);
}

// The folder test comes before gameFileFor, which would accept the path of a single file and
// return it as it is.
int listSlots(const std::string& dir) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return fail(dir + ": not a folder");
  fs::path list = gameFileFor(dir, "save_lst.txt");
  // Zeroed so that, when there is no list file, every slot counts as unnamed and the loop below
  // can still find saved games.
  char names[saves::kSlotCount][saves::kSlotNameBytes] = {};
  std::vector<uint8_t> bytes;
  std::string error;
  if (fs::exists(list, ec)) {
    if (!readWholeFile(list.string(), bytes, error)) return fail(error);
    // A wrong size is only a warning: the bytes that are there are still parsed.
    if (bytes.size() != saves::kSaveListBytes)
      std::fprintf(stderr, "zorvat-tool: %s: %zu bytes, a slot list holds %zu; read as the game reads it\n",
                   list.c_str(), bytes.size(), saves::kSaveListBytes);
    saves::parseSaveList(bytes.data(), bytes.size(), names);
  } else {
    std::printf("%s: no slot list: the game shows every slot unused\n", list.c_str());
  }
  int used = 0;
  // Slots count from 1 and the names array from 0, hence the k - 1. Saved games are looked for in
  // the folder of the list, not in the folder given, since these differ when a game folder was
  // given.
  for (int k = 1; k <= saves::kSlotCount; ++k) {
    auto file = platform::resolveBelow(list.parent_path().string(), saves::savedGameName(k));
    std::string size;
    if (file && fs::is_regular_file(*file, ec)) size = std::to_string(fs::file_size(*file, ec)) + " bytes";
    // A slot is passed over only when it has neither a name nor a file. A name without a file
    // shows "missing", and a file without a name shows "unused in the list".
    if (!names[k - 1][0] && size.empty()) continue;
    // Counts names alone, so saved games that are not in the list do not add to the total.
    used += names[k - 1][0] != 0;
    std::string label = names[k - 1][0] ? "\"" + shown(names[k - 1]) + "\"" : "unused in the list";
    std::printf("slot %d: %s, %s %s\n", k, label.c_str(), saves::savedGameName(k).c_str(),
                size.empty() ? "missing" : size.c_str());
  }
  std::printf("%d of %d slots named\n", used, saves::kSlotCount);
  return 0;
}

// Help that was asked for goes to standard output with code 0; a wrong command line gets the same
// text on standard error with code 2. Both are settled before any file is touched.
int runSave(const std::vector<std::string>& argv) {
  Args args(argv, {"data"});
  const auto& pos = args.positional();
  std::string verb = pos.empty() ? "" : pos[0];
  bool known = ((verb == "info" || verb == "dump") && pos.size() == 2) || (verb == "list" && pos.size() == 2);
  if (args.wantsHelp() || !known) {
    std::fputs(kSaveUsage, args.wantsHelp() ? stdout : stderr);
    return args.wantsHelp() ? 0 : 2;
  }
  // --data is declared to Args before the verb is known, so list, which has no use for it, must
  // refuse it here.
  auto bad = args.unknown(verb == "list" ? std::vector<std::string>{} : std::vector<std::string>{"data"});
  if (!bad.empty()) return usageFail("save " + verb + ": unknown option --" + bad[0]);
  if (verb == "list") return listSlots(pos[1]);
  return showSavedGame(args, verb == "dump");
}

// Indexed by the stored speed value, 0 to 4, so the order is fixed by the file format.
const char* const kSpeedNames[] = {"normal", "double", "triple", "half", "a third"};

// The bytes must hold at least four 4-byte words, because stored indexes them directly; callers
// pass exactly kConfigurationBytes. The lookup in kSpeedNames relies on parseConfiguration leaving
// viewSpeed below 5.
std::string describeConfiguration(const std::vector<uint8_t>& bytes) {
  saves::OptionValues v;
  saves::parseConfiguration(bytes.data(), bytes.size(), v);
  // Rebuilds the word from its bytes, lowest first, and compares it with what the parser made of
  // it, so a value that the parser replaces is visible: a stored 9 that is read as 0 prints "9,
  // read as 0". The top byte is widened before the shift because shifting an int by 24 could run
  // into its sign bit.
  auto stored = [&](int word, uint32_t read) {
    uint32_t raw = bytes[4 * word] | bytes[4 * word + 1] << 8 | bytes[4 * word + 2] << 16 |
                   uint32_t(bytes[4 * word + 3]) << 24;
    return raw == read ? std::to_string(raw) : std::to_string(raw) + ", read as " + std::to_string(read);
  };
  // Both switches work the other way round from their names: 0 means subtitles shown and music on.
  return "configuration file\nspeed: " + stored(0, v.viewSpeed) + " (" + kSpeedNames[v.viewSpeed] + ")\n" +
         "subtitles: " + stored(1, v.subtitles) +
         (v.subtitles ? " (dialogues without subtitles)\n" : " (dialogues with subtitles)\n") +
         "music: " + stored(2, v.music) + (v.music ? " (off)\n" : " (on)\n") + "help: " + stored(3, v.help) +
         "\n";
}

// Only the exact size is accepted, and that makes the fixed indexes in describeConfiguration
// valid.
bool readConfigurationFile(const fs::path& path, std::vector<uint8_t>& bytes, std::string& error) {
  if (!readWholeFile(path.string(), bytes, error)) return false;
  if (bytes.size() == saves::kConfigurationBytes) return true;
  error =
      path.string() + ": not a configuration file (" + std::to_string(bytes.size()) + " bytes, expected 20)";
  return false;
}

// Splits at the first '=': "speed=2" gives the name "speed" and the value "2". Without '=' the
// whole setting is the name and the value is empty, which is refused. v changes only when the
// setting is accepted.
bool parseSetting(const std::string& setting, saves::OptionValues& v, std::string& error) {
  size_t eq = setting.find('=');
  std::string name = setting.substr(0, eq), value = eq == std::string::npos ? "" : setting.substr(eq + 1);
  // Each entry points into v, so storing through it sets the option. count is one past the largest
  // value allowed, hence the count - 1 in the message.
  struct Field {
    const char* name;
    uint32_t* value;
    uint32_t count;  // 0: any value
  } fields[] = {{"speed", &v.viewSpeed, 5},
                {"subtitles", &v.subtitles, 2},
                {"music", &v.music, 2},
                {"help", &v.help, 0}};
  for (Field& f : fields) {
    if (name != f.name) continue;
    // The words are turned into the stored digits, where on is 0, and then take the same path as a
    // number.
    if (name == "music" && (value == "on" || value == "off")) value = value == "on" ? "0" : "1";
    char* end = nullptr;
    // An empty value never reaches strtoul and leaves end null, so the empty test must stay ahead
    // of *end. The test for '-' is needed because strtoul accepts a minus sign and wraps the
    // number round. speed=4 passes; speed=5 fails since 5 >= 5; speed=2x fails because end stops
    // at the x.
    unsigned long n = value.empty() ? 0 : std::strtoul(value.c_str(), &end, 10);
    if (value.empty() || *end || value[0] == '-' || n > 0xFFFFFFFFul || (f.count && n >= f.count)) {
      error = "config set: " + setting + ": " + name + " takes " +
              (f.count ? "0 to " + std::to_string(f.count - 1) : std::string("a number"));
      return false;
    }
    *f.value = uint32_t(n);
    return true;
  }
  error = "config set: " + setting + ": not one of speed=, subtitles=, music=, help=";
  return false;
}

// The present file is read first so that options not named in the settings keep their values. A
// file of the wrong size is refused and not overwritten.
int setConfiguration(const fs::path& path, const std::vector<std::string>& settings) {
  std::error_code ec;
  saves::OptionValues v;
  std::vector<uint8_t> bytes;
  std::string error;
  if (fs::exists(path, ec)) {
    if (!readConfigurationFile(path, bytes, error)) return fail(error);
    saves::parseConfiguration(bytes.data(), bytes.size(), v);
  }
  // All settings are applied in memory before anything is written, so one bad setting leaves the
  // file as it was. When an option is given twice the later one counts: speed=1 speed=3 stores 3.
  for (auto& s : settings)
    if (!parseSetting(s, v, error)) {
      std::fprintf(stderr, "zorvat-tool: %s\n", error.c_str());
      return 2;
    }
  // A game folder without its GAME folder gets one, as the game would make it.
  if (sameName(path.parent_path(), "GAME") && !fs::exists(path.parent_path(), ec) &&
      fs::is_directory(path.parent_path().parent_path(), ec))
    ::mkdir(path.parent_path().c_str(), 0755);
  if (!saves::writeFileAtomically(path.string(), saves::configurationBytes(v), error))
    return fail(path.string() + ": " + error);
  // Prints the values after they have been turned into file bytes, so the user sees what was
  // stored, including any option that was not named.
  std::fputs(describeConfiguration(saves::configurationBytes(v)).c_str(), stdout);
  return 0;
}

// set needs the verb, a path and at least one setting, hence three positionals or more; show takes
// exactly one path.
int runConfig(const std::vector<std::string>& argv) {
  Args args(argv, {});
  const auto& pos = args.positional();
  std::string verb = pos.empty() ? "" : pos[0];
  bool known = (verb == "show" && pos.size() == 2) || (verb == "set" && pos.size() >= 3);
  if (args.wantsHelp() || !known) {
    std::fputs(kConfigUsage, args.wantsHelp() ? stdout : stderr);
    return args.wantsHelp() ? 0 : 2;
  }
  auto bad = args.unknown({});
  if (!bad.empty()) return usageFail("config " + verb + ": unknown option --" + bad[0]);
  fs::path path = gameFileFor(pos[1], saves::kConfigurationName);
  // set is handed a path that may not exist yet, since it can create the file; show needs the file
  // and tests for it below.
  if (verb == "set") return setConfiguration(path, std::vector<std::string>(pos.begin() + 2, pos.end()));
  std::vector<uint8_t> bytes;
  std::string error;
  std::error_code ec;
  if (!fs::exists(path, ec))
    return fail(path.string() + ": no configuration file (the game starts with every option at 0)");
  if (!readConfigurationFile(path, bytes, error)) return fail(error);
  std::fputs(describeConfiguration(bytes).c_str(), stdout);
  return 0;
}

// Success of the parser is the whole test of the file's kind. No definitions are loaded for a
// probe, so objects are shown by number.
bool probeSavedGame(const std::string&, const std::vector<uint8_t>& bytes, std::string& text) {
  saves::SavedGame game;
  std::string reason;
  if (!saves::parseSavedGame(bytes.data(), bytes.size(), game, reason)) return false;
  text = describeSavedGame(game, false, false);
  return true;
}

// The file name alone is enough, whatever the size; under another name the contents must have the
// right shape.
bool probeSaveList(const std::string& path, const std::vector<uint8_t>& bytes, std::string& text) {
  // Typed names end within their 20 bytes: a file of that size whose entries do not is another kind.
  bool named = sameName(path, "save_lst.txt");
  bool shaped = bytes.size() == saves::kSaveListBytes;
  // Looks for a zero in each 20-byte entry and stops at the first entry without one. With 2000
  // bytes that makes 100 entries, the last starting at 1980, so the search stays inside the file.
  for (size_t at = 0; shaped && at < bytes.size(); at += saves::kSlotNameBytes)
    shaped = std::memchr(bytes.data() + at, 0, saves::kSlotNameBytes) != nullptr;
  if (!named && !shaped) return false;
  char names[saves::kSlotCount][saves::kSlotNameBytes];
  saves::parseSaveList(bytes.data(), bytes.size(), names);
  int used = 0;
  std::string lines;
  for (int k = 1; k <= saves::kSlotCount; ++k) {
    if (!names[k - 1][0]) continue;
    ++used;
    lines += "  slot " + std::to_string(k) + ": \"" + shown(names[k - 1]) + "\"\n";
  }
  text = "saved-game slot list, " + std::to_string(bytes.size()) + " bytes (the game reads 2000), " +
         std::to_string(used) + " of 100 slots named\n" + lines;
  return true;
}

// The size must match in every case. Under another name the values must be plausible too, since 20
// bytes alone say little about a file.
bool probeConfiguration(const std::string& path, const std::vector<uint8_t>& bytes, std::string& text) {
  if (bytes.size() != saves::kConfigurationBytes) return false;
  saves::OptionValues v;
  saves::parseConfiguration(bytes.data(), bytes.size(), v);
  bool plausible = bytes[0] < 5 && bytes[4] < 2 && bytes[8] < 2;
  // With the lowest byte first, small values leave the upper three bytes of the speed, subtitles
  // and music words at zero: speed 3 is 03 00 00 00. Bytes 12 to 15 are left out because help may
  // be any number; the last word must be zero.
  for (int i : {1, 2, 3, 5, 6, 7, 9, 10, 11, 16, 17, 18, 19}) plausible = plausible && bytes[i] == 0;
  if (!plausible && !sameName(path, saves::kConfigurationName)) return false;
  text = describeConfiguration(bytes);
  return true;
}

// These objects are built when the program starts, and that is how the commands and probes become
// known; the run functions and probes are reached through them.
Register saveCommand{"save", "saved games and their slot list, shown with the game's names", runSave};
Register configCommand{"config", "the configuration file (ZORVAT.CFG): show and change the options",
                       runConfig};
RegisterInfo savedGameProbe{90, probeSavedGame};
RegisterInfo saveListProbe{91, probeSaveList};
RegisterInfo configurationProbe{92, probeConfiguration};

}  // namespace

}  // namespace tool
