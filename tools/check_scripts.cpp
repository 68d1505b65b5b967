// The scripting step of `zorvat-tool check`: the definitions file, the dialogue file and every
// location script, loaded with the engine's readers; every fatal error and the run-time faults
// they would only meet later (missing labels, zones and messages, unreachable objects).
#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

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

// A file below the data folder, by its Windows path, unpacked as the engine reads it.
std::string readGameFile(Recorder& recorder, const std::string& windowsPath) {
  std::vector<uint8_t> bytes(16u << 20);
  uint32_t size = 0;
  if (!recorder.run([&] { size = graphics::loadLocalFile(windowsPath, bytes.data(), bytes.size()); })) return {};
  return std::string(bytes.begin(), bytes.begin() + size);
}

bool sameIgnoringCase(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y)); });
}

// Location scripts as Windows paths: ref\FR\*.def but the definitions file, SPRITE\level*\*.def,
// and those one folder further down (places named like "ALL\LETTRE").
std::vector<std::string> locationScripts(const std::string& dataDir) {
  std::vector<std::string> found;
  std::function<void(const std::string&, bool, int)> scan = [&](const std::string& windowsFolder, bool skipDefinitions,
                                                                 int depth) {
    auto host = platform::resolveBelow(dataDir, windowsFolder);
    std::error_code ec;
    if (!host || !fs::is_directory(*host, ec)) return;
    std::vector<std::string> names, folders;
    for (auto& e : fs::directory_iterator(*host, ec)) {
      std::string name = e.path().filename().string();
      if (e.is_directory()) folders.push_back(name);
      if (!e.is_regular_file() || name.size() < 5 || !sameIgnoringCase(name.substr(name.size() - 4), ".def")) continue;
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
    for (auto& e : fs::directory_iterator(*sprite, ec)) {
      std::string name = e.path().filename().string();
      if (e.is_directory() && name.size() > 5 && sameIgnoringCase(name.substr(0, 5), "level")) levels.push_back(name);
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

// Loads the definitions file again and again, blanking each faulty line, so that every error
// is reported; the tables of the last load stay for the other checks.
void checkDefinitions(Recorder& recorder, std::vector<char>& kept, tool::CheckReport& report) {
  const std::string file = "ref/FR/Zorvat.def";
  std::string text = readGameFile(recorder, "ref\\FR\\Zorvat.def");
  if (text.empty()) {
    report.warning(file + ":1: fichier absent ou vide: les tables restent vides");
    return;
  }
  for (;;) {
    kept.assign(text.begin(), text.end());
    kept.push_back(0);
    bool loaded = recorder.run([&] {
      script::resetDefinitions();
      script::loadDefinitionsText(kept.data(), static_cast<uint32_t>(text.size()));
    });
    if (loaded) break;
    report.error(entry(file, faultLine(text.c_str(), kept.data()), recorder.caption, recorder.text));
    if (!script::faultPosition || recorder.caption.rfind("Erreur MAXI", 0) == 0) break;
    size_t at = static_cast<size_t>(script::faultPosition - kept.data());
    size_t start = text.find_last_of("\r\n", at);
    start = start == std::string::npos ? 0 : start + 1;
    for (size_t i = start; i < text.size() && text[i] != '\r' && text[i] != '\n'; ++i) text[i] = ' ';
  }
  for (int i = 2; i < script::objectCount; ++i)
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
void checkDialogues(Recorder& recorder, std::string& text, tool::CheckReport& report) {
  const std::string file = "ref/FR/Level.txt";
  text = readGameFile(recorder, "ref\\FR\\Level.txt");
  if (text.empty()) return;
  script::setDialogueText(text.c_str());
  for (const char* p = text.c_str(); *p; p = script::nextLine(p)) {
    const char* end = script::lineEnd(p);
    if (end == p || *p == '<' || end[-1] != ':') continue;
    int line = script::lineNumber(text.c_str(), p);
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
}

bool labelDefined(const char* label) {
  size_t n = std::strlen(label);
  for (const char* q = script::scriptBuffer; *q; ++q)
    if ((q == script::scriptBuffer || static_cast<unsigned char>(q[-1]) < 32) && std::strncmp(q, label, n) == 0 &&
        q[n] == ':')
      return true;
  return false;
}

// The statements' references: goto labels and zone numbers; the zone lines' message names.
void lintScript(const std::string& file, tool::CheckReport& report) {
  static const char* const kZoneWords[] = {"zoneclic=", "zoneclic!=", "zone=", "zone!=", "zoneactive ",
                                           "dialoguer ", "aller_warp ", "aller_hnm_warp ", "son_3d "};
  const char* text = script::scriptBuffer;
  for (const char* p = text; *p; p = script::nextLine(p)) {
    const char* end = script::lineEnd(p);
    int line = script::lineNumber(text, p);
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
      if (!labelDefined(label)) report.warning(entry(file, line, "SCRIPT : Pas de reference a un GOTO", label));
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
        scene::parseZone(n);
        if (scene::zoneRecord.number != 0) continue;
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
    std::string text = readGameFile(recorder, path);
    std::string file = shown(path);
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
  checkDefinitions(recorder, definitionsText, report);
  checkDialogues(recorder, dialogueText, report);
  checkLocationScripts(recorder, dataDir, report);
  script::resetScripting();
}

tool::RegisterCheck reg{10, "scripts", checkScripts};

}  // namespace
