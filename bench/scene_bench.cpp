// A whole frame in a place on the headless backend (the scene tick and the present): the view
// turning under a zone's label and pointer, and the interface panel open with its slots. Their
// anchor is BM_MemcpyScreen (graphics_bench.cpp), a memcpy of one screen in the same run.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/arena.h"
#include "core/devices.h"
#include "core/globals.h"
#include "core/input.h"
#include "core/present.h"
#include "graphics/font_file.h"
#include "graphics/fonts.h"
#include "graphics/sprite_file.h"
#include "panorama/camera.h"
#include "panorama/place.h"
#include "panorama/projection.h"
#include "platform/display_device.h"
#include "platform/headless/headless_backend.h"
#include "scene/interface.h"
#include "scene/scene_state.h"
#include "scene/scene_tick.h"
#include "script/definitions.h"
#include "script/location_script.h"

namespace {

// The engine on the headless backend, in a panorama whose one zone covers it all (so that its
// label and its pointer show on every frame), with a font, interface sprites and a few objects.
class Place {
 public:
  Place() : backend_(headless::Options{}) {
    platform::installBackend(backend_.all());
    core::createDevices();
    platform::displayDevice->attachWindow();
    platform::displayDevice->openFullScreen(0, 640, 480, 16, 1, &core::pixelDepth);
    core::chooseColours();
    core::allocateArena();
    installFont();
    installInterfaceSprites();
    definitions_ =
        "objet MAIN 0 \"main\"\nobjet XLAMPE 0 \"une lampe\"\nobjet XCLEF 0 \"une clef\"\n"
        "variable Level 1\nvariable TIMER 0\nvariable FlagVisite 0\nvariable FonduWarp 0\nvariable passwarp "
        "10\n"
        "variable endgame 0\nvariable FlagDialScreen 0\nvariable FlagMouseVisee 0\nvariable IndiceVisuel 0\n";
    script::loadDefinitionsText(definitions_.data(), static_cast<uint32_t>(definitions_.size()));
    script::inventory[0] = 1;
    script::inventory[4] = 2;
    uint32_t x = 1;
    scene::placeMemory = core::arenaTop + 1024;
    auto* pano = reinterpret_cast<uint16_t*>(scene::placeMemory);
    for (int i = 0; i < panorama::kPanoramaWidth * panorama::kPanoramaHeight; ++i)
      pano[i] = static_cast<uint16_t>((x = x * 1103515245 + 12345) >> 16);
    core::arenaTop = scene::placeMemory + panorama::kPanoramaBytes;
    panorama::setupView(75.135f, 50.0f);
    panorama::clampCamera();
    std::string script =
        "Zone-1 0-0-767-2047 3 Un long label pour le banc d'essai\nwarpinit\nendinit\nzoneactive "
        "1\nendwarp\n";
    script::setScriptText(script.data(), script.size());
    script::scanScriptMarkers();
    script::arriveInPlace();
    scene::sceneState = scene::InPlace;
  }
  ~Place() {
    scene::resetSceneEngine();
    panorama::resetPlace();
    script::resetDefinitions();
    graphics::resetFonts();
    core::releaseDevices();
    core::freeArena();
    platform::installBackend({});
  }
  void frame() {
    scene::sceneTick();
    core::presentFrame(core::workScreen);
  }

 private:
  void installFont() {
    std::vector<graphics::FontGlyph> glyphs;
    for (int c = 32; c <= 126; ++c) {
      graphics::FontGlyph g;
      g.rows = g.columns = c == ' ' ? 0 : 8;
      g.advance = 9;
      g.mask.assign(g.rows * g.columns, 1);
      glyphs.push_back(g);
    }
    font_ = graphics::writeCharacterFont(glyphs, 12);
    graphics::installCharacterFont(font_.data(), font_.size(), 10);
  }
  void installInterfaceSprites() {
    std::vector<graphics::SpriteFrame> frames(210);
    for (size_t k = 0; k < frames.size(); ++k) {
      frames[k].header = true;
      frames[k].width = k >= 146 || k == 15 ? 32 : 16;
      frames[k].height = k >= 146 || k == 15 ? 30 : 16;
      frames[k].pixels.assign(size_t(frames[k].width) * frames[k].height, static_cast<uint16_t>(0x8000 | k));
    }
    sprites_ = graphics::writeSpriteFile(frames, false);
    scene::interfaceSprite = sprites_.data();
    scene::interfaceSpriteSize = static_cast<uint32_t>(sprites_.size());
  }
  headless::HeadlessBackend backend_;
  std::string definitions_;
  std::vector<uint8_t> font_, sprites_;
};

void BM_InPlaceFrameTurning(benchmark::State& state) {
  Place place;
  core::pointerX = 580;  // beyond the still area: the view turns every frame
  core::pointerY = 240;
  for (auto _ : state) place.frame();
}
BENCHMARK(BM_InPlaceFrameTurning)->Unit(benchmark::kMicrosecond);

void BM_InPlaceFramePanelOpen(benchmark::State& state) {
  Place place;
  core::pointerX = 200;
  core::pointerY = 455;
  scene::capturePanelBand();
  scene::interfaceMode = scene::kPanelRows;
  for (auto _ : state) place.frame();
}
BENCHMARK(BM_InPlaceFramePanelOpen)->Unit(benchmark::kMicrosecond);

}  // namespace
