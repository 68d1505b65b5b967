// The statement loop of a pass: dispatch, conditions on zones and clicks, jumps and commands.
#include "script/interpreter.h"

#include <cstring>

#include "audio/sound_control.h"
#include "core/arena.h"
#include "core/input.h"
#include "graphics/draw.h"
#include "panorama/place.h"
#include "panorama/stopwatch.h"
#include "platform/clock.h"
#include "scene/scene_state.h"
#include "scene/zones.h"
#include "script/definitions.h"
#include "script/dialogue.h"
#include "script/expressions.h"
#include "script/functions.h"
#include "script/location_script.h"
#include "script/screen_links.h"
#include "script/text_scan.h"

namespace script {

// Interprets a location script, one pass per call of runScriptPass. Each statement moves the
// position and answers whether the pass goes on, and the pass leaves its outcome in these globals:
// the active zone, the pointer, a requested function and a text to show. Conditions and commands
// share scene::zoneRecord, which parseZone overwrites, so the zone must be parsed before its
// fields are read. A command that needs the pass to stop midway stores resumePosition, and the
// next pass starts there instead of at sectionStart.
uint32_t activeZone = 0;
uint32_t pointerKind = 13;
uint32_t requestedFunction = 0;
char showText[128];
// Used once: runScriptPass takes it and clears it.
const char* resumePosition = nullptr;
const char* sectionStart = nullptr;
// Largest number of statements in a pass; 0 means no limit.
uint64_t passStepLimit = 0;

namespace {

enum class Flow { Go, End };

const ExpressionRules kScriptRules{"SCRIPT : ", "", true, true};

// Jump sources taken in this pass. A pass that keeps taking the same jumps while reading TIMER
// (or changing nothing) is a waiting loop: after kFreeRepeats repeats each further one waits
// 10 ms on the clock, so that TIMER moves. A loop that stores values runs at full speed.
constexpr int kJumpMemory = 32;
// The 65th repeat is the first that waits. Repeats are counted over the whole pass, not per jump.
constexpr int kFreeRepeats = 64;
const char* jumpsTaken[kJumpMemory];
int jumpCount = 0;
int jumpRepeats = 0;

[[noreturn]] void scriptError(const char* at, const char* caption, const std::string& text = "") {
  failAt(at, caption, text);
}

// The held object's number, 0 for an empty hand. It is a reference to the object's value, so it
// follows changes made by the script.
uint32_t& hand() { return engineObject("MAIN"); }
bool clickPending() { return (core::clickedButtons & 1) != 0; }
bool onMap() { return std::strcmp(scene::currentPlace, "JOUR") == 0 || std::strcmp(scene::currentPlace, "NUIT") == 0; }

// A zone argument: value_of of the token; p moves past it.
uint32_t zoneArgument(const char*& p) {
  char token[kTokenCapacity];
  const char* at = p;
  p += readToken(p, token);
  uint32_t n = valueOf(token);
  if (n == kNotFound) scriptError(at, "SCRIPT : Numero zone inconnue");
  return n;
}

// The object that the type 5 zone in zoneRecord accepts.
uint32_t acceptedObject() {
  uint32_t o = objectNumber(scene::zoneRecord.firstField);
  if (o == kNotFound) scriptError(nullptr, "SCRIPT : Numero objet inconnu dans ZONECLIC");
  return o;
}

// Marks the zone as named by the script in the list of zones under the pointer. The mask lets an
// entry that is already marked still match its number.
void flagZone(uint32_t n) {
  for (int i = 0; i < scene::zonesUnderPointerCount; ++i)
    if ((scene::zonesUnderPointer[i] & ~scene::kZoneNamed) == n) scene::zonesUnderPointer[i] |= scene::kZoneNamed;
}

// With an empty hand a click on the zone holds unless its type is UtiliserSur; with an object in
// hand it holds just for a UtiliserSur zone that accepts that object. For "!=" the answer is
// inverted and activeZone is left alone, though the pointer and the click are treated the same
// way.
bool zoneClic(uint32_t n, bool equal) {
  bool under = scene::zoneUnderPointer(n);
  bool holds = false;
  if (hand() == 0) {
    if (clickPending()) {
      if (under) {
        // Takes the click, so that a later condition does not react to it again.
        core::consumeLeftClick();
        // Also parses zone n into zoneRecord, so it must come before the type test.
        uint32_t kind = zonePointerKind(n);
        if (scene::zoneRecord.type != scene::UtiliserSur) {
          pointerKind = kind;
          if (equal) activeZone = n;
          holds = true;
        }
      }
    } else if (under) {
      uint32_t kind = zonePointerKind(n);
      if (scene::zoneRecord.type != scene::UtiliserSur) pointerKind = kind;
    }
  } else if (clickPending()) {
    pointerKind = 13;
    if (under) {
      scene::parseZone(n);
      if (scene::zoneRecord.type == scene::UtiliserSur && acceptedObject() == hand()) {
        if (equal) activeZone = n;
        holds = true;
      }
    }
  }
  return equal ? holds : !holds;
}

bool zoneCondition(uint32_t n, bool equal) {
  bool under = scene::zoneUnderPointer(n);
  if (hand() == 0 && under) {
    activeZone = n;
    pointerKind = zonePointerKind(n);
  }
  // The type is nonzero here just when zonePointerKind parsed the zone above, since zoneForm
  // clears it beforehand.
  if (scene::zoneRecord.type == scene::UtiliserSur && hand() != acceptedObject()) core::clickedButtons &= ~1u;
  if (equal) {
    if (!under) return false;
    activeZone = n;
    pointerKind = zonePointerKind(n);
    return true;
  }
  int count = scene::zonesUnderPointerCount;
  // "zone!=4" needs some other zone under the pointer: it fails over nothing and over zone 4
  // alone, but holds over zones 4 and 7 together.
  if (count == 0 || (count == 1 && (scene::zonesUnderPointer[0] & ~scene::kZoneNamed) == n)) return false;
  activeZone = n;
  pointerKind = zonePointerKind(n);
  return true;
}

// "zoneclic=N", "zone!=N" and the like; p moves past N.
bool zoneForm(const char*& p, size_t wordLength, bool clic) {
  const char* at = p;
  p += wordLength;
  bool equal = *p == '=';
  if (equal) {
    ++p;
  } else if (*p == '!') {
    // Passes over the character after "!" without checking it, unless the text ends there.
    p += p[1] ? 2 : 1;
  } else {
    scriptError(at, clic ? "SCRIPT : Signe inconnu dans zoneclic" : "SCRIPT : Signe inconnu dans zone");
  }
  uint32_t n = zoneArgument(p);
  // Clears the type left by an earlier zone, which zoneCondition would otherwise test as if it
  // were this one's.
  scene::zoneRecord.type = 0;
  flagZone(n);
  return clic ? zoneClic(n, equal) : zoneCondition(n, equal);
}

bool readCondition(const char*& p, const ExpressionRules& rules) {
  // "zoneclic" must be tried before "zone", its own prefix. Names beginning with these words or
  // with "clic" are not read as variables in a condition.
  if (std::strncmp(p, "zoneclic", 8) == 0) return zoneForm(p, 8, true);
  if (std::strncmp(p, "zone", 4) == 0) return zoneForm(p, 4, false);
  if (std::strncmp(p, "clic", 4) == 0) {
    p += 4;
    return clickPending();
  }
  return evaluateComparison(p, rules);
}

Flow jump(const char*& p) {
  char label[kTokenCapacity];
  const char* source = p;
  size_t n = readToken(p + 5, label);
  // Keeps the terminator inside the buffer, as readToken may return more than it copied. At most
  // 64 characters of the label take part in the search.
  if (n > 64) n = 64;
  label[n] = 0;
  const char* text = scriptBuffer;
  const char* found = nullptr;
  for (const char* q = text; *q; ++q)
    if ((q == text || static_cast<unsigned char>(q[-1]) < 32) && std::strncmp(q, label, n) == 0 && q[n] == ':') {
      found = q;
      break;
    }
  if (!found) scriptError(source, "SCRIPT : Pas de reference a un GOTO", label);
  // Once 32 sources are stored, further jumps count as repeats.
  bool again = jumpCount == kJumpMemory;
  for (int i = 0; i < jumpCount && !again; ++i) again = jumpsTaken[i] == source;
  bool waiting = expressionActivity.readTimer || !expressionActivity.stored;
  // Cleared at each jump, so the next one is judged by what happened since this one.
  expressionActivity = {};
  if (!again)
    jumpsTaken[jumpCount++] = source;
  else if (waiting && ++jumpRepeats > kFreeRepeats)
    platform::waitMs(10);
  p = nextLine(found);
  // Comes after the possible wait, so the statements at the target see the new time.
  timerRefresh();
  return Flow::Go;
}

void animateSpriteSet(const SpriteSet& set) {
  if (!placeSpriteBank || !scene::placeMemory) return;
  // Drawing goes to workScreen, so the pointer is turned to the place's picture for the sprite and
  // restored afterwards. An early return between the two would leave later drawing aimed at the
  // wrong buffer.
  uint16_t* screen = core::workScreen;
  core::workScreen = reinterpret_cast<uint16_t*>(scene::placeMemory);
  if (!panorama::flatPicture) {
    graphics::setClip(0, 0, 768, 2047);
    graphics::drawMode = 4;
    graphics::rowWidth = graphics::kPanoramaRowWidth;
  }
  graphics::setSpritePosition(0, 0, static_cast<int32_t>(set.first + set.current));
  graphics::drawRleSprite(placeSpriteBank, placeSpriteBankSize);
  core::workScreen = screen;
  // Puts back the fixed screen settings, not the values that were set before the call.
  if (!panorama::flatPicture) graphics::rowWidth = 640;
  graphics::setClip(0, 0, 480, 639);
  graphics::drawMode = 0;
}

void setTarget(const char* target) {
  const char* place = std::strcmp(target, "OLD") == 0 ? scene::previousPlace : target;
  copyCut(scene::targetPlace, sizeof scene::targetPlace, place, std::strlen(place));
  core::pointerHidden = 1;
  scene::sceneState = scene::PlaceChange;
}

// The commands shared by statements and by the end of an "if"; nullptr when none starts at p.
struct Command {
  // Includes the trailing blank where an argument follows, which keeps "sound " apart from "sounds
  // ".
  const char* word;
  // Receives p on the command word itself and must move it past what it reads.
  Flow (*run)(const char*& p);
};

Flow commandLet(const char*& p) {
  p += 4;
  runAssignment(p, kScriptRules);
  p = nextLine(p);
  return Flow::Go;
}

// Takes a single token, so the shown text cannot contain blanks.
Flow commandShow(const char*& p) {
  p += 5;
  p += readToken(p, showText);
  return Flow::Go;
}

Flow commandGoto(const char*& p) { return jump(p); }

Flow commandAnimspr(const char*& p) {
  p += 8;
  char token[kTokenCapacity];
  readToken(p, token);
  uint32_t k = valueOf(token);
  if (k < 1 || k > static_cast<uint32_t>(spriteSetCount)) return Flow::Go;
  p = nextLine(p);
  // Sets are numbered from 1 in scripts and from 0 in the table.
  SpriteSet& set = spriteSets[k - 1];
  animateSpriteSet(set);
  // Advances after drawing and wraps: with three sprites the order is 0, 1, 2, 0.
  if (++set.current >= set.count) set.current = 0;
  return Flow::Go;
}

// The start of the zone commands: the zone argument after the word, no active zone, its record.
// A number with no zone line is a script error: the command would act on an empty record.
uint32_t zoneCommand(const char*& p, size_t wordLength) {
  p += wordLength;
  const char* at = p;
  uint32_t n = zoneArgument(p);
  activeZone = 0;
  scene::parseZone(n);
  if (scene::zoneRecord.number == 0) scriptError(at, "SCRIPT : Numero zone inconnue", "Zone-" + std::to_string(n));
  return n;
}

Flow commandDialoguer(const char*& p) {
  uint32_t n = zoneCommand(p, 10);
  activeZone = n | scene::kZoneNamed;
  pointerKind = 13;
  // Reads the zone record that zoneCommand has just filled.
  startConversationFromZone();
  scene::dialogueScreenStep();
  // A state of 0 means that no conversation is left running, so the pass goes on. Otherwise it
  // ends here and the next pass resumes after this command.
  if (scene::dialogueState == 0) return Flow::Go;
  resumePosition = p;
  return Flow::End;
}

Flow commandAllerWarp(const char*& p) {
  zoneCommand(p, 11);
  // The pass ends whether this sets a new target or opens the encyclopedia.
  goThroughZone();
  return Flow::End;
}

Flow commandAllerHnmWarp(const char*& p) {
  zoneCommand(p, 15);
  std::memcpy(scene::sequenceList, scene::zoneRecord.sequenceList, sizeof scene::sequenceList);
  scene::playSequenceList();
  // With the target "NULL" the sequence is played and the place stays the same.
  if (std::strcmp(scene::zoneRecord.targetPlace, "NULL") != 0) {
    // Keeps the picture on the work screen as the place's flat picture; placeIsPanorama is cleared
    // to match.
    if (scene::placeMemory && core::workScreen) std::memcpy(scene::placeMemory, core::workScreen, core::kScreenBytes);
    scene::placeIsPanorama = 0;
    setTarget(scene::zoneRecord.targetPlace);
    scene::skipOutgoingRender = 1;
  }
  return Flow::Go;
}

Flow commandSon3d(const char*& p) {
  uint32_t n = zoneCommand(p, 7);
  activeZone = n | scene::kZoneNamed;
  pointerKind = 13;
  return Flow::End;
}

Flow commandFonction(const char*& p) {
  const char* at = p;
  p += 9;
  char token[kTokenCapacity];
  p += readToken(p, token);
  uint32_t f = valueOf(token);
  if (f == kNotFound) scriptError(at, "SCRIPT : Numero de fonction inconnue");
  if (f == 5) {
    hourglassStep();
  } else if (f == 6 || f == 7) {
    runFade(f == 6);
  } else {
    // These functions are only noted for later. Function 1 stops the pass at once; after the
    // others it continues, and a later request in the same pass replaces this one.
    requestedFunction = f;
    resumePosition = p;
    if (f == 1) return Flow::End;
  }
  return Flow::Go;
}

Flow commandZoneactive(const char*& p) {
  p += 11;
  uint32_t n = zoneArgument(p);
  // Has no effect while an object is held. A pending click is recorded in the zone flag, not
  // consumed.
  if (hand() == 0 && scene::zoneUnderPointer(n)) {
    flagZone(n);
    activeZone = n;
    pointerKind = zonePointerKind(n);
    if (clickPending()) activeZone |= scene::kZoneNamed;
  }
  return Flow::Go;
}

Flow commandDecompress(const char*& p) {
  p += 10;
  panorama::redecodePanorama();
  return Flow::Go;
}

// The player function and the word length are template parameters, so each instance is a plain
// function that fits the command table.
template <auto play, size_t length>
Flow commandPlay(const char*& p) {
  p += length;
  char name[kTokenCapacity];
  p += readToken(p, name);
  play(name);
  return Flow::Go;
}

Flow commandStopmusic(const char*& p) {
  p += 9;
  audio::stopMusic();
  return Flow::Go;
}

Flow commandBmouse(const char*& p) {
  p += 6;
  core::consumeLeftClick();
  core::clickedButtons = 0;
  return Flow::Go;
}

// The first word that matches the start of the text wins.
const Command kCommands[] = {
    {"let ", commandLet},
    {"show ", commandShow},
    {"goto ", commandGoto},
    {"animspr ", commandAnimspr},
    {"dialoguer ", commandDialoguer},
    {"aller_warp ", commandAllerWarp},
    {"aller_hnm_warp ", commandAllerHnmWarp},
    {"son_3d ", commandSon3d},
    {"fonction ", commandFonction},
    {"zoneactive ", commandZoneactive},
    {"decompress", commandDecompress},
    {"music ", commandPlay<audio::playMusic, 6>},
    {"sound ", commandPlay<audio::playSoundFile, 6>},
    {"sounds ", commandPlay<audio::playSoundFile, 7>},
    {"stopmusic", commandStopmusic},
    {"bmouse", commandBmouse},
};

const Command* findCommand(const char* p) {
  for (const Command& c : kCommands)
    if (std::strncmp(p, c.word, std::strlen(c.word)) == 0) return &c;
  return nullptr;
}

// A colon anywhere in the line makes it a label line, so a command containing one is skipped.
// Lines beginning with a slash are left to the comment test.
bool isLabelLine(const char* p) {
  if (*p == '/') return false;
  for (const char* q = p; !isLineEnd(*q); ++q)
    if (*q == ':') return true;
  return false;
}

Flow statement(const char*& p) {
  if (std::strncmp(p, "endwarp", 7) == 0) return Flow::End;
  if (isLabelLine(p) || *p == '/' || std::strncmp(p, "warpinit", 8) == 0 || std::strncmp(p, "editspr", 7) == 0) {
    p = nextLine(p);
    return Flow::Go;
  }
  if (std::strncmp(p, "endinit", 7) == 0) {
    p = nextLine(p);
    // While passwarp is 0 the pass stops after the initial section; otherwise it runs on into the
    // statements below.
    return engineVariable("passwarp") == 0 ? Flow::End : Flow::Go;
  }
  if (std::strncmp(p, "if ", 3) == 0) {
    p += 3;
    if (!evaluateConditions(p, kScriptRules, readCondition)) {
      p = nextLine(p);
      return Flow::Go;
    }
    const Command* c = findCommand(p);
    if (!c) scriptError(p, "SCRIPT : Commande inconnue en fin de IF");
    return c->run(p);
  }
  if (const Command* c = findCommand(p)) return c->run(p);
  // Moves over one blank or line end at a time. It cannot step past the terminator, because
  // runScriptPass stops before calling with p on a zero.
  if (static_cast<unsigned char>(*p) <= 32) {
    ++p;
    return Flow::Go;
  }
  scriptError(p, "SCRIPT : Commande inconnue", std::string(p, lineEnd(p)));
}

}  // namespace

void runScriptPass() {
  timerRefresh();
  const char* p = resumePosition ? resumePosition : sectionStart;
  resumePosition = nullptr;
  // The results are cleared before the test for an empty section, so a pass with nothing to run
  // does not leave old ones behind.
  activeZone = 0;
  pointerKind = 13;
  requestedFunction = 0;
  showText[0] = 0;
  jumpCount = jumpRepeats = 0;
  expressionActivity = {};
  if (!p || *p == 0) return;
  for (uint64_t steps = 0; passStepLimit == 0 || steps < passStepLimit; ++steps) {
    if (statement(p) == Flow::End || *p == 0) return;
  }
}

// Leaves the pointer and the shown text as they are.
void resetPassResults() {
  activeZone = 0;
  requestedFunction = 0;
  resumePosition = nullptr;
}

// Replaces zoneRecord with zone n as a side effect, which several callers rely on. An unknown zone
// gives 13.
uint32_t zonePointerKind(uint32_t n) {
  scene::parseZone(n);
  const scene::ZoneRecord& z = scene::zoneRecord;
  if (z.number == 0) return 13;
  switch (z.type) {
    case scene::Dialoguer: return 8;
    case scene::Prendre:
    case scene::Actionner:
    case scene::UtiliserSur: return 9;
    case scene::Voir: return 10;
    case scene::ZoneMessage:
      // A slash in the message announces a document number, the one that goThroughZone reads.
      if (!std::strchr(messageText(z.firstField), '/')) return 13;
      if (engineVariable("FlagVisite") != 0) return 12;
      return onMap() ? 13 : 12;
    case scene::BaseDocumentaire: return 12;
    case scene::AllerWarp:
    case scene::AllerHnmsWarp: return 11;
    default: return 13;
  }
}

bool goThroughZone() {
  const scene::ZoneRecord& z = scene::zoneRecord;
  bool found = false;
  uint32_t document = 0;
  if (z.textField[0]) {
    const char* slash = std::strchr(messageText(z.textField), '/');
    if (slash) {
      found = true;
      // Skips both slashes: "Temple//12" gives document 12. Without digits the number stays 0.
      const char* d = slash[1] ? slash + 2 : slash + 1;
      for (; *d >= '0' && *d <= '9'; ++d) document = document * 10 + static_cast<uint32_t>(*d - '0');
    }
  }
  // The encyclopedia replaces the move just when these four conditions hold together; the target
  // place is then left unchanged.
  if (engineVariable("FlagVisite") != 0 && onMap() && found && panorama::stopwatchElapsed(1) > 200) {
    encyclopedia::openEncyclopediaOn(document);
    scene::encyclopediaOpen = 0x800A;
    return false;
  }
  setTarget(z.targetPlace);
  return true;
}

void resetInterpreter() {
  resetPassResults();
  pointerKind = 13;
  showText[0] = 0;
  // Without a section start a pass does nothing until one is set.
  sectionStart = nullptr;
  passStepLimit = 0;
  jumpCount = jumpRepeats = 0;
  expressionActivity = {};
}

}  // namespace script
