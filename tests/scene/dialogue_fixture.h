// A conversation on the headless backend: display, sound and arena open, a data disc made by the
// test (the character's picture, eye and mouth banks, voices, lip-sync files), a flat place
// under it, and the frame loop as the scene controller runs it while a conversation goes on.
#pragma once
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "audio/apc_encoder.h"
#include "audio/sound_control.h"
#include "core/arena.h"
#include "core/devices.h"
#include "core/game_fixture.h"
#include "core/globals.h"
#include "core/input.h"
#include "core/present.h"
#include "graphics/font_file.h"
#include "graphics/fonts.h"
#include "graphics/graphics_reset.h"
#include "graphics/pixel_bytes.h"
#include "graphics/random.h"
#include "graphics/sprite_file.h"
#include "graphics/tga_file.h"
#include "panorama/place.h"
#include "panorama/stopwatch.h"
#include "panorama/view.h"
#include "platform/display_device.h"
#include "platform/headless/headless_backend.h"
#include "platform/paths.h"
#include "platform/sound_device.h"
#include "saves/options.h"
#include "scene/dialogue_screen.h"
#include "scene/dialogue_sync.h"
#include "scene/scene_state.h"
#include "script/definitions.h"
#include "script/dialogue.h"
#include "script/reset.h"
#include "support/capture.h"

namespace dialogue_test {

constexpr int kMouthY = 150, kEyesY = 100, kBankX = 300;
constexpr uint16_t kPlaceColour = 0x4208;

// Distinct colours for the frames of the banks, and the 555 colour of a character's picture.
inline uint16_t mouthColour(int frame) {
  return uint16_t(0x8011 + (frame << 6));
}
inline uint16_t eyeColour(int frame) {
  return uint16_t(0x0813 + (frame << 11));
}

inline std::string bytesOf(const std::vector<uint8_t>& v) {
  return std::string(v.begin(), v.end());
}

// Font 9: every printable glyph an 8 x 8 box in the top rows of its 12-row line, 10 pixels apart.
inline std::vector<uint8_t> fontBytes() {
  std::vector<graphics::FontGlyph> glyphs;
  for (int c = 32; c <= 126; ++c) {
    graphics::FontGlyph g;
    g.rows = g.columns = c == ' ' ? 0 : 8;
    g.yOffset = -10;  // drawn from the text's own row: y + offset + baseline 12 - 2
    g.advance = 9;
    g.mask.assign(size_t(g.rows) * g.columns, 1);
    glyphs.push_back(g);
  }
  return graphics::writeCharacterFont(glyphs, 12);
}

// A run-length bank of frames 10 x 4 at (y, x), frame f in colour(f).
template <class Colour>
std::string bankAt(int frames, int y, int x, Colour colour) {
  std::vector<graphics::SpriteFrame> all;
  for (int f = 0; f < frames; ++f) {
    graphics::SpriteFrame s;
    s.width = 10;
    s.height = 4;
    s.pixels.assign(40, colour(f));
    s.header = true;
    s.dx = int16_t(x);
    s.dy = int16_t(y);
    all.push_back(s);
  }
  return bytesOf(graphics::writeSpriteFile(all, true));
}

// A voice whose speech length is ms milliseconds (bytes / 44).
inline std::string voiceOf(int ms) {
  std::vector<int16_t> samples(size_t(22 * ms + 64));
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = int16_t((i * 37) % 2000 - 1000);
  return bytesOf(audio::apcEncode(samples.data(), samples.size(), 22050, false));
}

// Lip-sync entries from (milliseconds from the start of the line, shape) pairs.
inline std::string syncOf(const std::vector<std::pair<uint32_t, uint32_t>>& entries) {
  std::vector<scene::SyncEntry> all;
  for (auto [ms, shape] : entries) all.push_back({ms + scene::kSyncTimeShift, shape, 0});
  return bytesOf(scene::writeSyncFile(all));
}

class DialogueScreenTest : public ::testing::Test {
 protected:
  explicit DialogueScreenTest(const std::string& input = "", int depth = 16)
      : backend(core_test::scripted(input, depth)) {
    core::resetCoreGlobals();
    core::resetInputState();
    graphics::resetGraphics();
    graphics::resetRandom();
    audio::resetAudio();
    script::resetScripting();
    scene::resetSceneState();
    scene::clearConversationState();
    panorama::resetPlace();
    panorama::resetStopwatches();
    saves::resetOptions();
    platform::installBackend(backend.all());
    capture = std::make_unique<testing_support::Capture>();
    core::createDevices();
    platform::displayDevice->attachWindow();
    platform::displayDevice->openFullScreen(0, 640, 480, 16, 1, &core::pixelDepth);
    audio::soundAvailable = platform::soundDevice->openSound() > 0;
    core::chooseColours();
    EXPECT_TRUE(core::allocateArena());
    font = fontBytes();
    graphics::installCharacterFont(font.data(), font.size(), 9);

    platform::PathRoots roots;
    roots.gameDir = game.path();
    roots.drives['E'] = disc.path();
    platform::setPathRoots(roots);
    std::strcpy(core::dataDrive, "E:");
    setFlagDialScreen(0);
    std::strcpy(scene::currentPlace, "LIEU01");
    panorama::flatPicture = 1;
    scene::placeMemory = core::arenaAllocate(core::kScreenBytes, "place");
    std::fill_n(reinterpret_cast<uint16_t*>(scene::placeMemory), 640 * 480, kPlaceColour);
  }
  ~DialogueScreenTest() override {
    scene::clearConversationState();
    scene::resetSceneState();
    script::resetScripting();
    panorama::resetPlace();
    audio::resetAudio();
    core::releaseDevices();
    capture.reset();
    platform::installBackend({});
    platform::setPathRoots({});
    core::resetCoreGlobals();
  }

  void setFlagDialScreen(int value) {
    definitions = "variable Level 2\nvariable FlagDialScreen " + std::to_string(value) + "\n";
    script::loadDefinitionsText(definitions.data(), uint32_t(definitions.size()));
  }
  void onDisc(const std::string& path, const std::string& bytes) { disc.write(path, bytes); }
  // The character's picture in one 555 colour, and its banks when asked for.
  void character(const std::string& name, uint16_t colour555, bool banks) {
    std::vector<uint16_t> pixels(640 * 480, colour555);
    onDisc("SPRITE/level2/LIEU01/" + name + ".TGA", bytesOf(graphics::writeTga(pixels.data(), 640, 480)));
    if (!banks) return;
    onDisc("SPRITE/level2/LIEU01/" + name + ".SPA", bankAt(4, kEyesY, kBankX, eyeColour));
    onDisc("SPRITE/level2/LIEU01/" + name + ".SPB", bankAt(12, kMouthY, kBankX, mouthColour));
  }
  void voice(const std::string& label, int ms) { onDisc("sound/FR/" + label + ".apc", voiceOf(ms)); }

  // Starts the conversation named name over the dialogue text.
  void start(const std::string& text, const char* name) {
    dialogues = text;
    script::setDialogueText(dialogues.c_str());
    std::strcpy(script::conversationName, name);
    scene::dialogueState = 1;
    scene::clearConversationState();
  }
  // One frame as the scene controller and the frame loop run it while a conversation goes on;
  // trace lines are noted with the frame they appeared in.
  void frame() {
    size_t before = capture->lines.size();
    graphics::randomNumber(1);
    if (scene::dialogueState == 1) {
      scene::dialogueScreenStep();
      stepClock = lineClock();
      panorama::updateView(0);
    } else {
      panorama::updateView(0);
      scene::dialogueScreenStep();
      stepClock = lineClock();
    }
    core::pollInputForFrame();
    core::presentFrame(core::workScreen);
    for (size_t i = before; i < capture->lines.size(); ++i) events.push_back({frames, capture->lines[i]});
    ++frames;
  }
  // Frames until the conversation ends (at most limit); each() after every frame.
  template <class F>
  void run(int limit, F each) {
    while (scene::dialogueState != 0 && frames < limit) {
      frame();
      each();
    }
  }
  void run(int limit) {
    run(limit, [] {});
  }
  uint16_t shown(int y, int x) { return backend.backSurface()[y * 640 + x]; }
  // The speech clock as the step reads it (stopwatch 2 in milliseconds).
  uint32_t lineClock() { return panorama::stopwatchElapsed(2) * 10; }
  // The frame of the first trace line beginning with prefix, -1 when none.
  int frameOf(const std::string& prefix) const {
    for (auto& [f, line] : events)
      if (line.rfind(prefix, 0) == 0) return f;
    return -1;
  }
  std::vector<std::string> dialogueLines() const {
    std::vector<std::string> out;
    for (auto& [f, line] : events)
      if (line.rfind("dialogue ", 0) == 0) out.push_back(line);
    return out;
  }

  headless::HeadlessBackend backend;
  std::unique_ptr<testing_support::Capture> capture;
  testing_support::TempDir game, disc;
  std::vector<uint8_t> font;
  std::string definitions, dialogues;
  std::vector<std::pair<int, std::string>> events;
  int frames = 0;
  uint32_t stepClock = 0;  // the speech clock just after the last step
};

}  // namespace dialogue_test
