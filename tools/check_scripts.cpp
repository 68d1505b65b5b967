// The scripting step of `zorvat-tool check`: the definitions file, the dialogue file and every
// location script, loaded with the engine's readers; every fatal error and the run-time faults
// they would only meet later (missing labels, zones and messages, unreachable objects).
#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/arena.h"
#include "core/input.h"
#include "graphics/loaders.h"
#include "panorama/place.h"
#include "platform/backend.h"
#include "platform/diagnostics.h"
#include "platform/paths.h"
#include "scene/scene_state.h"
#include "scene/zones.h"
#include "script/definitions.h"
#include "script/dialogue.h"
#include "script/expressions.h"
#include "script/interpreter.h"
#include "script/location_script.h"
#include "script/reset.h"
#include "script/text_scan.h"
#include "tools/command.h"

namespace {

namespace fs = std::filesystem;

struct Stopped {};

// A clock that jumps to the end of every wait, so that waiting scripts cost no time.
class JumpingClock : public platform::ClockBackend {
 public:
  uint64_t counter() override { return now += 1; }
  uint64_t frequency() override { return 1'000'000; }
  uint32_t tickCount() override { return static_cast<uint32_t>(now / 1000); }
  void waitUntil(uint64_t target) override {
    if (target > now) now = target;
  }
  uint64_t now = 0;
};

// Keeps the last box of a fatal error and turns the process end into an exception.
class Recorder : public platform::DialogBackend {
 public:
  Recorder() {
    saved_ = platform::backend();
    platform::Backend b = saved_;
    b.dialogs = this;
    b.clock = &clock_;
    platform::installBackend(b);
    platform::setExitHandler([](int) { throw Stopped{}; });
  }
  ~Recorder() override {
    platform::installBackend(saved_);
    platform::setExitHandler(nullptr);
  }
  bool messageBox(const std::string& c, const std::string& t, bool) override {
    caption = c;
    text = t;
    return true;
  }
  void trace(const std::string&) override {}

  template <class F>
  bool run(F f) {
    script::faultPosition = nullptr;
    try {
      f();
      return true;
    } catch (const Stopped&) {
      return false;
    }
  }

  std::string caption, text;

 private:
  platform::Backend saved_;
  JumpingClock clock_;
};

// Game texts are Windows-1252; the report is UTF-8.
std::string toUtf8(const std::string& s) {
  std::string out;
  for (unsigned char c : s) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::string entry(const std::string& file, int line, const std::string& caption, const std::string& text) {
  return toUtf8(file + ":" + std::to_string(line) + ": " + caption + ": " + text);
}

// The line of a fault within text (1 when the reader named no position).
int faultLine(const char* text, const char* copy) {
  if (!script::faultPosition) return 1;
  return script::lineNumber(text, text + (script::faultPosition - copy));
}

// Line numbers of positions met in increasing order, counted on from the last one.
class LineCounter {
 public:
  explicit LineCounter(const char* text) : at_(text) {}
  int lineOf(const char* p) {
    for (; at_ < p && *at_; ++at_)
      if (*at_ == '\n' || (*at_ == '\r' && at_[1] != '\n')) ++line_;
    return line_;
  }

 private:
  const char* at_;
  int line_ = 1;
};

// Every label that the engine's label search finds in text: the run of characters from the text's
// start or from after any character below 32, up to a ":" (what "goto" and the dialogue steps look
// for), gathered once so that each reference costs one lookup.
std::unordered_set<std::string> labelsIn(const char* text) {
  std::unordered_set<std::string> labels;
  for (const char* q = text; *q; ++q) {
    if (q != text && static_cast<unsigned char>(q[-1]) >= 32) continue;
    for (const char* c = q; static_cast<unsigned char>(*c) >= 32; ++c)
      if (*c == ':') labels.emplace(q, c);
  }
  return labels;
}

// A file below the data folder, by its Windows path, unpacked as the engine reads it into the
// work arena; false with what kept it from being read.
bool readGameFile(Recorder& recorder, const std::string& dataDir, const std::string& windowsPath,
                  std::string& text, std::string& problem) {
  text.clear();
  problem = tool::gameFileProblem(dataDir, windowsPath, core::kArenaSize);
  if (!problem.empty()) return false;
  static std::vector<uint8_t> bytes(core::kArenaSize);
  uint32_t size = 0;
  if (!recorder.run([&] { size = graphics::loadLocalFile(windowsPath, bytes.data(), bytes.size()); })) {
    problem = recorder.caption + ": " + recorder.text;
    return false;
  }
  text.assign(bytes.begin(), bytes.begin() + size);
  return true;
}

bool sameIgnoringCase(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y)); });
}

// Location scripts as Windows paths: ref\FR\*.def but the definitions file, SPRITE\level*\*.def,
// and those one folder further down (places named like "ALL\LETTRE"); folders named *.def are
// included, for the check to name them.
std::vector<std::string> locationScripts(const std::string& dataDir) {
  std::vector<std::string> found;
  std::function<void(const std::string&, bool, int)> scan = [&](const std::string& windowsFolder, bool skipDefinitions,
                                                                 int depth) {
    auto host = platform::resolveBelow(dataDir, windowsFolder);
    std::error_code ec;
    if (!host || !fs::is_directory(*host, ec)) return;
    std::vector<std::string> names, folders;
    for (auto it = fs::directory_iterator(*host, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
      std::string name = it->path().filename().string();
      std::error_code dirError;
      bool isDef = name.size() >= 5 && sameIgnoringCase(name.substr(name.size() - 4), ".def");
      if (!isDef && it->is_directory(dirError)) folders.push_back(name);
      if (!isDef) continue;
      if (skipDefinitions && sameIgnoringCase(name, "Zorvat.def")) continue;
      names.push_back(windowsFolder + "\\" + name);
    }
    std::sort(names.begin(), names.end());
    found.insert(found.end(), names.begin(), names.end());
    std::sort(folders.begin(), folders.end());
    if (depth == 0)
      for (auto& f : folders) scan(windowsFolder + "\\" + f, false, 1);
  };
  scan("ref\\FR", true, 0);
  auto sprite = platform::resolveBelow(dataDir, "SPRITE");
  std::error_code ec;
  if (sprite && fs::is_directory(*sprite, ec)) {
    std::vector<std::string> levels;
    for (auto it = fs::directory_iterator(*sprite, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
      std::string name = it->path().filename().string();
      std::error_code dirError;
      if (it->is_directory(dirError) && name.size() > 5 && sameIgnoringCase(name.substr(0, 5), "level"))
        levels.push_back(name);
    }
    std::sort(levels.begin(), levels.end());
    for (auto& l : levels) scan("SPRITE\\" + l, false, 0);
  }
  return found;
}

std::string shown(std::string windowsPath) {
  std::replace(windowsPath.begin(), windowsPath.end(), '\\', '/');
  return windowsPath;
}

// The line of the record "keyword NAME" (names compared without case), or 1.
int recordLine(const std::string& text, const char* keyword, const char* name) {
  for (const char* p = text.c_str(); *p; p = script::nextLine(p)) {
    const char* k = std::strstr(p, keyword);
    const char* end = script::lineEnd(p);
    if (!k || k >= end) continue;
    k += std::strlen(keyword);
    while (script::isBlank(*k)) ++k;
    char token[256];
    script::copyToken(k, token, sizeof token);
    script::upperCase(token);
    if (std::strcmp(token, name) == 0) return script::lineNumber(text.c_str(), p);
  }
  return 1;
}

const char* const kEngineVariables[] = {
    "Level", "TIMER", "FlagVisite", "FonduWarp", "passwarp", "endgame", "FlagDialScreen", "FlagMouseVisee",
    "FlagSablier", "FlagNbButinMontre", "FlagTeleporteK12", "IndiceVisuel", "Etoupe_Sur_Lampe", "ObjetLampe",
    "ObjetEtoupe", "ObjetOuadj", "ObjetColonne", "ObjetNoeudTit", "ObjetOeilOudj", "ObjetScarabe", "ObjetVautour",
    "ObjetCollierL", "ObjetSerpent"};
const char* const kEngineObjects[] = {"MAIN", "Ouadj", "Colonne", "NoeudTit", "OeilOudj",
                                      "Scarabe", "Vautour", "CollierL", "Serpent"};

// Loads the definitions file in one pass: after a faulty record the reading goes on at the next
// line with the tables as they stand, so that every error is reported; the tables stay for the
// other checks.
void checkDefinitions(Recorder& recorder, const std::string& dataDir, std::vector<char>& kept,
                      tool::CheckReport& report) {
  const std::string file = "ref/FR/Zorvat.def";
  std::string text, problem;
  if (!readGameFile(recorder, dataDir, "ref\\FR\\Zorvat.def", text, problem) || text.empty()) {
    report.error(file + ":1: " + (problem.empty() ? "empty" : problem) +
                 ": the game has no objects, variables or " + "messages to load");
    return;
  }
  kept.assign(text.begin(), text.end());
  kept.push_back(0);
  uint32_t size = static_cast<uint32_t>(text.size());
  LineCounter lines(text.c_str());  // the loader writes into kept: lines are counted in the copy
  recorder.run(script::resetDefinitions);
  for (const char* from = kept.data();;) {
    if (recorder.run([&] { script::readDefinitionsFrom(kept.data(), size, from); })) break;
    const char* at = script::faultPosition;
    report.error(entry(file, at ? lines.lineOf(text.c_str() + (at - kept.data())) : 1, recorder.caption,
                       recorder.text));
    if (!at || recorder.caption.rfind("Erreur MAXI", 0) == 0) break;
    from = script::nextLine(at);
  }
  for (int i = 1; i < script::objectCount; ++i)
    if (script::objectNumber(script::objects[i].name) != static_cast<uint32_t>(i))
      report.warning(entry(file, recordLine(text, "objet", script::objects[i].name),
                           "objet introuvable par son nom (les objets apres le premier vont par ordre alphabetique)",
                           script::objects[i].name));
  for (const char* name : kEngineVariables)
    if (script::variableIndex(name) == script::kNotFound)
      report.warning(entry(file, 1, "variable du moteur non declaree", name));
  for (const char* name : kEngineObjects)
    if (script::objectNumber(name) == script::kNotFound)
      report.warning(entry(file, 1, "objet du moteur non declare", name));
}

// Runs every block of the dialogue file once; the text stays for the zones' conversations.
void checkDialogues(Recorder& recorder, const std::string& dataDir, std::string& text,
                    tool::CheckReport& report) {
  const std::string file = "ref/FR/Level.txt";
  std::string problem;
  if (!readGameFile(recorder, dataDir, "ref\\FR\\Level.txt", text, problem)) {
    if (problem == "absent")
      report.warning(file +
                     ":1: absent: every conversation would stop the game (DIALOGUE : Reference inconnue)");
    else
      report.error(file + ":1: " + problem);
    return;
  }
  script::setDialogueText(text.c_str());
  LineCounter lines(text.c_str());
  for (const char* p = text.c_str(); *p; p = script::nextLine(p)) {
    const char* end = script::lineEnd(p);
    if (end == p || *p == '<' || end[-1] != ':') continue;
    int line = lines.lineOf(p);
    std::string label(p, end - 1);
    if (label.find_first_of(" \t:") != std::string::npos) continue;
    if (!script::characterAnimation(label.c_str())) {
      report.warning(entry(file, line, "DIALOGUE : personnage absent de la table", label));
      continue;
    }
    if (!recorder.run([&] { script::dialogueStep(label.c_str()); }))
      report.error(entry(file, script::faultPosition ? faultLine(text.c_str(), text.c_str()) : line,
                         recorder.caption, recorder.text));
  }
  // A "goto" to one next block (not a reply list) names a label that the next step looks up.
  std::unordered_set<std::string> labels = labelsIn(text.c_str());
  LineCounter gotoLines(text.c_str());
  for (const char* p = text.c_str(); *p; p = script::nextLine(p)) {
    std::string content(p, script::lineEnd(p));
    if (content.empty() || content[0] == '<' || content.back() == ':') continue;
    for (size_t at = content.find("goto "); at != std::string::npos; at = content.find("goto ", at + 5)) {
      if (at > 0 && !script::isBlank(content[at - 1])) continue;
      std::string target = content.substr(at + 5);
      while (!target.empty() && static_cast<unsigned char>(target.back()) < 14) target.pop_back();
      if (target.size() >= 3 && target[1] == 'r' && target[2] == 'a') continue;
      if (!labels.count(target))
        report.error(entry(file, gotoLines.lineOf(p), "DIALOGUE : Reference inconnue", target));
    }
  }
}

// The statements' references: goto labels and zone numbers; the zone lines' message names.
void lintScript(const std::string& file, tool::CheckReport& report) {
  static const char* const kZoneWords[] = {"zoneclic=", "zoneclic!=", "zone=", "zone!=", "zoneactive ",
                                           "dialoguer ", "aller_warp ", "aller_hnm_warp ", "son_3d "};
  const char* text = script::scriptBuffer;
  std::unordered_set<std::string> labels = labelsIn(text);
  std::unordered_set<uint32_t> zones;  // the numbers of the zone lines
  for (const char* p = text; *p; p = script::nextLine(p))
    if (std::strncmp(p, "Zone-", 5) == 0) {
      scene::ZoneRecord z;
      scene::parseZoneLine(p, z);
      zones.insert(z.number);
    }
  LineCounter lines(text);
  for (const char* p = text; *p; p = script::nextLine(p)) {
    const char* end = script::lineEnd(p);
    int line = lines.lineOf(p);
    std::string content(p, end);
    if (content.rfind("Zone-", 0) == 0) {
      scene::ZoneRecord z;
      scene::parseZoneLine(p, z);
      for (const char* name : {static_cast<const char*>(z.textField), z.type == scene::ZoneMessage ? z.firstField : ""})
        if (std::strncmp(name, "MSG", 3) == 0 && std::strcmp(script::messageText(name), "Message INCONNU") == 0)
          report.warning(entry(file, line, "message non declare", name));
      if ((z.type == scene::Prendre || z.type == scene::UtiliserSur) &&
          script::objectNumber(z.firstField) == script::kNotFound)
        report.warning(entry(file, line, "objet non declare", z.firstField));
      if (z.type == scene::Dialoguer) {
        std::string conversation = z.firstField;
        size_t dash = conversation.find('-');
        dash = dash == std::string::npos ? dash : conversation.find('-', dash + 1);
        conversation = dash == std::string::npos ? "" : conversation.substr(dash + 1);
        for (char& c : conversation)
          if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (conversation.empty() || !script::findDialogueLabel(conversation.c_str()))
          report.warning(entry(file, line, "DIALOGUE : Reference inconnue", conversation.empty() ? z.firstField : conversation));
      }
      continue;
    }
    if (content.empty() || content[0] == '/' || content.find(':') != std::string::npos) continue;
    for (size_t at = content.find("goto "); at != std::string::npos; at = content.find("goto ", at + 5)) {
      char label[script::kTokenCapacity];
      script::readToken(p + at + 5, label);
      if (!labels.count(label))
        report.warning(entry(file, line, "SCRIPT : Pas de reference a un GOTO", label));
    }
    for (const char* word : kZoneWords) {
      for (size_t at = content.find(word); at != std::string::npos; at = content.find(word, at + 1)) {
        if (std::strncmp(word, "zone", 4) == 0 && word[4] != 'c' && content.compare(at, 8, "zoneclic") == 0) continue;
        if (at > 0 && std::isalpha(static_cast<unsigned char>(content[at - 1]))) continue;
        char token[script::kTokenCapacity];
        script::readToken(p + at + std::strlen(word), token);
        uint32_t n = script::valueOf(token);
        if (n == script::kNotFound) {
          report.error(entry(file, line, "SCRIPT : Numero zone inconnue", token));
          continue;
        }
        if (n != 0 && zones.count(n)) continue;
        // A zone command stops the game on a number with no line; a condition is only never true.
        bool command = word[std::strlen(word) - 1] == ' ' && std::strcmp(word, "zoneactive ") != 0;
        if (command) report.error(entry(file, line, "SCRIPT : Numero zone inconnue", "Zone-" + std::to_string(n)));
        else report.warning(entry(file, line, "zone sans ligne Zone-", std::to_string(n)));
      }
    }
  }
}

// The arrival pass and one main pass with no zone under the pointer and no click, each with a
// step budget: a fatal error on the way is what the game would meet on entering the place.
void dryRun(Recorder& recorder, const std::string& file, const std::string& text, tool::CheckReport& report) {
  if (script::variableIndex("TIMER") == script::kNotFound || script::variableIndex("passwarp") == script::kNotFound ||
      script::objectNumber("MAIN") == script::kNotFound)
    return;  // reported with the definitions file
  scene::resetSceneState();
  core::resetInputState();
  core::pointerX = core::pointerY = -1;
  panorama::flatPicture = 1;
  script::passStepLimit = 100000;
  bool ran = recorder.run([] {
    script::arriveInPlace();
    scene::collectZonesUnderPointer();
    script::runScriptPass();
  });
  script::passStepLimit = 0;
  if (!ran)
    report.warning(entry(file, faultLine(text.c_str(), script::scriptBuffer), recorder.caption + " (en entrant)",
                         recorder.text));
}

void checkLocationScripts(Recorder& recorder, const std::string& dataDir, tool::CheckReport& report) {
  for (const std::string& path : locationScripts(dataDir)) {
    std::string text, problem;
    std::string file = shown(path);
    if (!readGameFile(recorder, dataDir, path, text, problem)) {
      report.error(file + ":1: " + problem);
      continue;
    }
    script::resetLocationScript();
    bool loaded = recorder.run([&] {
      script::setScriptText(text.data(), text.size());
      script::scanScriptMarkers();
      script::registerSpriteSets();
    });
    if (!loaded) {
      report.error(entry(file, faultLine(text.c_str(), script::scriptBuffer), recorder.caption, recorder.text));
      continue;
    }
    lintScript(file, report);
    dryRun(recorder, file, text, report);
  }
}

void checkScripts(const std::string& dataDir, tool::CheckReport& report) {
  platform::PathRoots roots;
  roots.gameDir = dataDir;
  platform::setPathRoots(roots);
  script::resetScripting();
  Recorder recorder;
  std::vector<char> definitionsText;
  std::string dialogueText;
  checkDefinitions(recorder, dataDir, definitionsText, report);
  checkDialogues(recorder, dataDir, dialogueText, report);
  checkLocationScripts(recorder, dataDir, report);
  script::resetScripting();
}

tool::RegisterCheck reg{10, "scripts", checkScripts};

}  // namespace
