// Start-up in its order, the frame loop and the ending.
#include "core/startup.h"

#include <cstdio>
#include <string>

#include "audio/sound_control.h"
#include "core/arena.h"
#include "core/data_disc.h"
#include "core/devices.h"
#include "core/globals.h"
#include "core/input.h"
#include "core/game_links.h"
#include "core/present.h"
#include "graphics/draw.h"
#include "graphics/fonts.h"
#include "graphics/loaders.h"
#include "graphics/random.h"
#include "panorama/stopwatch.h"
#include "platform/diagnostics.h"
#include "platform/display_device.h"
#include "platform/mouse_input.h"
#include "platform/sound_device.h"
#include "platform/virtual_keys.h"
#include "platform/window_messages.h"
#include "scene/scene_state.h"
#include "video/picture_decoder.h"

namespace core {

// Brings the program up in a fixed order, runs frames until a quit is requested, then plays the
// ending and releases the devices. The display comes first because its depth decides the decoder
// set-up and the colours, and the arena must exist before the fonts are loaded into it. Ctrl+C
// leaves from inside the frame loop instead, with its own ending and release.
uint8_t fontSprites[kSpriteFontBytes];
uint8_t charsetSprites[kSpriteFontBytes];
uint8_t font1Sprites[kSpriteFontBytes];
uint8_t font2Sprites[kSpriteFontBytes];

namespace {
void step(const std::string& what) { platform::trace("startup " + what); }
}  // namespace

void loadFonts() {
  graphics::loadSkippingPreamble(".\\SPRITE\\font.spr", fontSprites, kSpriteFontBytes);
  graphics::loadSkippingPreamble(".\\SPRITE\\charset.spr", charsetSprites, kSpriteFontBytes);
  graphics::loadDataFile(".\\SPRITE\\font1.spr", font1Sprites, kSpriteFontBytes);
  graphics::setSpriteFont(font2Sprites, graphics::loadDataFile(".\\SPRITE\\font2.spr", font2Sprites, kSpriteFontBytes));
  for (int i = 1; i <= 11; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, i < 10 ? ".\\SPRITE\\font0%d.crf" : ".\\SPRITE\\font%d.crf", i);
    // Each font goes where the previous one ended, so arenaAdvance has to follow every load before
    // arenaTop is used again. File numbers start at 1 and slots at 0: font10.crf goes into slot 9.
    uint32_t length = graphics::loadCharacterFont(name, arenaTop, arenaFree(), i - 1);
    arenaAdvance(length, name);
  }
  levelMemoryBase = arenaTop;
}

int runGame() {
  appActive = 1;
  if (!platform::backend().video) return 0;  // no window can be had
  platform::setWindowProcedure(windowProcedure);
  step("window");

  createDevices();
  step("devices");

  if (auto* display = platform::displayDevice) {
    display->attachWindow();
    // Asks for 16 bits but passes pixelDepth by address, so the later steps work with whatever
    // depth the call leaves there.
    display->openFullScreen(0, kScreenWidth, kScreenHeight, 16, 1, &pixelDepth);
  }
  step("display depth " + std::to_string(pixelDepth));

  audio::soundAvailable = 0;
  // Sound counts as available only when the device opens and also accepts the format; otherwise
  // start-up goes on without it.
  if (auto* sound = platform::soundDevice; sound && sound->openSound() > 0)
    audio::soundAvailable = sound->setPrimaryFormat(0, 22'050, 16, 2) == 0;
  step(audio::soundAvailable ? "sound" : "sound none");

  if (platform::mouseInput) platform::mouseInput->openMouse();

  pointerX = 160;
  pointerY = 100;
  clickedButtons = 0;
  // Row first: the middle of the 640 x 480 screen.
  setPointer(240, 320);

  panorama::readCounterFrequency();
  video::initPictureDecoder(pixelDepth);

  dataDrive[0] = 0;
  // Index 2 means no disc was found and leaves the drive empty; index 3 gives "D:".
  if (int index = findDataDrive(); index != 2) {
    dataDrive[0] = static_cast<char>('A' + index);
    dataDrive[1] = ':';
    dataDrive[2] = 0;
  }
  step(std::string("data drive ") + (dataDrive[0] ? dataDrive : "none"));

  chooseColours();
  graphics::resetDrawState();

  // Without the arena there is nowhere to put fonts or screens, so the run ends here, still with
  // code 0.
  if (!allocateArena()) {
    releaseDevices();
    return 0;
  }
  loadFonts();
  step("fonts " + std::to_string(levelMemoryBase - workArena));

  scene::sceneState = 0;
  step("frame loop");
  frameLoop();
  runEnding();
  releaseDevices();
  return 0;
}

void frameLoop() {
  do {
    graphics::randomNumber(1);
    // The tick works with the input of the previous frame's poll. The poll draws the arrow, so it
    // comes after the scene and before the present.
    scene::sceneTick();
    pollInputForFrame();
    presentFrame(workScreen);
    checkQuitKey();
  } while (!quitRequested);
}

void checkQuitKey() {
  if (!isKeyDown(platform::VkControl) || !isKeyDown('C') || quitInProgress) return;
  quitInProgress = 1;
  runEnding();
  // The process ends here, so the ending and release that follow the loop in runGame do not run a
  // second time.
  releaseDevices();
  platform::exitProcess(0);
}

void runEnding() {
  // Set by every ending, so that Ctrl+C during the credits does not start another one.
  quitInProgress = 1;
  platform::trace("ending");
  audio::stopMusic();
  audio::playMusic("a1");
  encyclopedia::runCredits();
  audio::stopMusic();
}

}  // namespace core
