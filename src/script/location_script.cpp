// Location scripts: the buffer, the marker scan, camera placement, sprite sets and the arrival.
#include "script/location_script.h"

#include <cstdlib>
#include <cstring>

#include "core/fatal.h"
#include "panorama/camera.h"
#include "scene/scene_state.h"
#include "scene/zones.h"
#include "script/definitions.h"
#include "script/interpreter.h"
#include "script/text_scan.h"

namespace script {

char scriptBuffer[kScriptBufferSize];
const char* initSectionStart = nullptr;
const char* mainSectionStart = nullptr;
SpriteSet spriteSets[kSpriteSetCapacity];
int32_t spriteSetCount = 0;
uint8_t* placeSpriteBank = nullptr;
uint32_t placeSpriteBankSize = 0;

namespace {

constexpr float kFullTurn = 6.28f;

// A number of the line read as "%f" would; false when there is none.
bool readFloat(const char*& p, const char* end, float& out) {
  char copy[64];
  // strtof needs a closing zero and would skip line ends as white space, so the rest of the line
  // is copied first; a number can't be taken from the next line. At most 63 characters are looked
  // at.
  copyCut(copy, sizeof copy, p, static_cast<size_t>(end - p));
  char* stop = nullptr;
  float v = std::strtof(copy, &stop);
  if (stop == copy) return false;
  out = v;
  p += stop - copy;
  return true;
}

// "centrage NAME=YAW [PITCH]", "centrage NAME+DELTA", "centrage NAME-DELTA" for the place the
// player comes from.
void applyCentrage(const char* p) {
  const char* end = lineEnd(p);
  p += 8;
  while (*p == ' ') ++p;
  // The name runs up to the first =, + or -, so a space before the sign counts as part of it and
  // prevents a match.
  const char* name = p;
  while (p < end && *p != '=' && *p != '+' && *p != '-') ++p;
  if (p == end) return;
  size_t length = static_cast<size_t>(p - name);
  // Lengths are compared as well as characters, so a line for ABC is not applied when the player
  // comes from ABCD. With no previous place, no line applies.
  if (scene::previousPlace[0] == 0 || std::strlen(scene::previousPlace) != length ||
      std::strncmp(name, scene::previousPlace, length) != 0)
    return;
  char sign = *p++;
  float value;
  if (!readFloat(p, end, value)) return;
  if (sign == '=') {
    panorama::yaw = value;
    if (*p == ' ') {
      while (*p == ' ') ++p;
      float pitch;
      if (readFloat(p, end, pitch)) panorama::pitch = pitch;
    }
  } else if (sign == '+') {
    panorama::yaw += value;
    // One correction is enough while the delta is at most a full turn: yaw 6.00 plus 0.50 gives
    // 6.50, which becomes 0.22.
    if (panorama::yaw > kFullTurn) panorama::yaw -= kFullTurn;
  } else {
    panorama::yaw -= value;
    if (panorama::yaw < 0) panorama::yaw += kFullTurn;
  }
}

// One field of an "editspr" line: value_of of the token, then one separator character.
uint32_t readSpriteField(const char*& p) {
  char token[256];
  size_t n = copyToken(p, token, sizeof token);
  p += n;
  if (!isLineEnd(*p)) ++p;
  // A token over 255 characters was cut in the copy, so it counts as not found instead of being
  // looked up under a shortened name.
  return n > 255 ? kNotFound : valueOf(token);
}

const char kEmptyScript[] = "warpinit\r\nendinit\r\nendwarp\r\n";

}  // namespace

void setScriptText(const char* bytes, size_t size) {
  // Clearing the whole buffer, with the size limit below, guarantees a zero after the text; the
  // scans here stop at that zero.
  std::memset(scriptBuffer, 0, sizeof scriptBuffer);
  if (size == 0) {
    bytes = kEmptyScript;
    // sizeof counts the literal's closing zero, which is not part of the text.
    size = sizeof kEmptyScript - 1;
  }
  if (size >= kScriptBufferSize) failAt(nullptr, "Erreur fichier Info Warp trop long", "");
  std::memcpy(scriptBuffer, bytes, size);
}

void scanScriptMarkers() {
  const char* warpinit = nullptr;
  const char* endinit = nullptr;
  const char* endwarp = nullptr;
  // Each position is tested, not just line starts, so a marker word counts wherever it stands and
  // its last occurrence wins. Matching camera lines apply in file order, a later one working on
  // the yaw left by an earlier one.
  for (const char* p = scriptBuffer; *p; ++p) {
    if (std::strncmp(p, "centrage", 8) == 0)
      applyCentrage(p);
    else if (std::strncmp(p, "warpinit", 8) == 0)
      warpinit = p;
    else if (std::strncmp(p, "endinit", 7) == 0)
      endinit = p;
    else if (std::strncmp(p, "endwarp", 7) == 0)
      endwarp = p;
  }
  if (!warpinit || !endinit || !endwarp) failAt(nullptr, "Script sans les 3 Inits", "");
  initSectionStart = nextLine(warpinit);
  mainSectionStart = nextLine(endinit);
}

void registerSpriteSets() {
  spriteSetCount = 0;
  for (auto& s : spriteSets) s.current = 0;
  for (const char* p = scriptBuffer; *p; ++p) {
    if (std::strncmp(p, "editspr", 7) != 0) continue;
    const char* q = p + 7;
    if (!isLineEnd(*q)) ++q;
    SpriteSet& s = spriteSets[spriteSetCount];
    // Each call moves q past one token and a single separator, so the order of these three reads
    // is the order of the fields. Two blanks in a row make an empty field.
    s.first = readSpriteField(q);
    s.count = readSpriteField(q);
    s.third = readSpriteField(q);
    s.current = 0;
    // The check follows the increment, so the 35th line stops the game and a script can use at
    // most 34 sets.
    if (++spriteSetCount == kSpriteSetCapacity) failAt(p, "Il y a trop de EDITSPR", "");
  }
}

void arriveInPlace() {
  scene::resetZones();
  // This clears the resume position, without which the pass below would not begin at sectionStart.
  resetPassResults();
  timerReset();
  sectionStart = initSectionStart;
  runScriptPass();
  // Later passes without a resume position start in the main section, so the initialisation
  // section runs once per arrival.
  sectionStart = mainSectionStart;
}

void resetLocationScript() {
  std::memset(scriptBuffer, 0, sizeof scriptBuffer);
  initSectionStart = mainSectionStart = nullptr;
  std::memset(spriteSets, 0, sizeof spriteSets);
  spriteSetCount = 0;
  placeSpriteBank = nullptr;
  placeSpriteBankSize = 0;
}

}  // namespace script
