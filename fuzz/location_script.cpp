// Fuzz target for the location-script loader and a few interpreter passes with random pointer,
// click and hand states. Passes get a step budget, since a script may loop for ever.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

#include "core/input.h"
#include "panorama/place.h"
#include "scene/scene_state.h"
#include "scene/zones.h"
#include "script/definitions.h"
#include "script/functions.h"
#include "script/interpreter.h"
#include "script/location_script.h"
#include "script/reset.h"
#include "script_harness.h"

namespace {
// Eight state bytes (flat place, pointer positions, clicks and hand), then the script.
const std::string seeds[] = {
    std::string("\x01\x20\x20\x21\x21\x22\x22\x0F", 8) +
        "Zone-1 0-0-200-200 9 :LIEU02 MSGDOC\nZone-2 0-0-300-300 5 Clef\nZone-3 0-0-90-90 1 PENTAOUR-x-DPT01\n"
        "Zone-4 0-0-99-99 10 HNM1:intro HNM2:FADE_OUT :OLD\nZone-5 0-0-99-99 6 MSGDOC\n"
        "centrage AVANT=1.0 0.5\neditspr 1 2 0\nwarpinit\nlet TIMER=0\nendinit\ndebut:\n"
        "if zoneclic=1 aller_warp 1\nif zone=2 and x<3 let x+=1\nif zone!=3 dialoguer 3\nanimspr 1\n"
        "zoneactive 5\nif clic bmouse\nlet inventaire2*=4\nfonction 5\nfonction 2\nfonction 6\n"
        "if TIMER<5 goto debut\nson_3d 1\nendwarp\n",
    std::string("\x00\x10\x10\x10\x10\x10\x10\xFF", 8) +
        "warpinit\nendinit\nboucle:\nif TIMER>2 goto fin\nmusic theme sound porte stopmusic\ngoto boucle\n"
        "fin:\naller_hnm_warp 4 fonction 7 fonction 1\nendwarp\n",
};
}  // namespace

// Seeds written into an empty corpus folder.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz_support::writeSeeds(*argc, *argv, std::vector<std::string>(std::begin(seeds), std::end(seeds)));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 8) return 0;
  fuzz_harness::startInput();
  panorama::flatPicture = data[0] & 1;
  script::passStepLimit = 20000;
  const uint8_t* states = data;
  fuzz_harness::guarded([&] {
    script::setScriptText(reinterpret_cast<const char*>(data + 8), size - 8);
    script::scanScriptMarkers();
    script::registerSpriteSets();
    script::arriveInPlace();
    for (int pass = 0; pass < 3; ++pass) {
      core::pointerX = states[1 + 2 * pass] * 3 % 640;
      core::pointerY = states[2 + 2 * pass] * 2 % 480;
      core::clickedButtons = states[7] >> pass & 1;
      core::clickArmed = core::clickedButtons;
      script::objects[0].value = (states[7] >> (pass + 3) & 1) ? 3 : 0;
      scene::dialogueState = 0;
      scene::collectZonesUnderPointer();
      script::runScriptPass();
      script::runRequestedFunction();
    }
  });
  return 0;
}
