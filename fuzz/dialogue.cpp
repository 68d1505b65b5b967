// Fuzz target for the dialogue step over random dialogue files: every label of the file is run.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "scene/scene_state.h"
#include "script/definitions.h"
#include "script/dialogue.h"
#include "script/reset.h"
#include "script/text_scan.h"
#include "script_harness.h"

namespace {
const std::string seeds[] = {
    "DPT01:\r\n\r\n<Bonjour.>\r\nif Level>=1 and x=0 let x+=1\r\nshow Texte>\r\ngoto DPT02\r\n"
    "DPT02:\n<Que veux-tu ?>\nif Level=2 end\ngoto Dra01, Dra02,Dra03\nramose.flc\nDra01:\n<Oui.>\nend\n"
    "Dra02:\n<Non.>\ngoto DPT01\nDra03:\n<Peut-etre.>\nif x/=0 end\n",
    "XPT01:\n<a>\nend\nMCA01:\nnope\ndpt05:\n<b>\nif Level<>1 goto Dra09\nlet Porte=1\n",
};
}  // namespace

// Seeds written into an empty corpus folder.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz_support::writeSeeds(*argc, *argv, std::vector<std::string>(std::begin(seeds), std::end(seeds)));
  return 0;
}

// startInput runs once per input, so each label's step starts from whatever state the steps before
// it left behind.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_harness::startInput();
  std::strcpy(scene::currentPlace, "TEMPLE.X");
  std::vector<char> text(data, data + size);
  // The line walk stops at a zero byte, so the text needs this terminator; a zero inside the input
  // ends the walk early.
  text.push_back(0);
  script::setDialogueText(text.data());
  int labels = 0;
  for (const char* p = text.data(); *p && labels < 32; p = script::nextLine(p)) {
    const char* end = script::lineEnd(p);
    // The empty-line test must come first, or end[-1] would read before the line. "DPT01:" yields
    // the label DPT01, and a lone ":" yields an empty one, which is run as well.
    if (end == p || end[-1] != ':') continue;
    std::string label(p, end - 1);
    ++labels;
    fuzz_harness::guarded([&] {
      script::dialogueStep(label.c_str());
      if (script::choiceCount > script::kMaxChoices) __builtin_trap();
    });
  }
  // Runs even when the file has no such label, so looking up a missing one is covered too.
  fuzz_harness::guarded([&] { script::dialogueStep("DPT01"); });
  // text is destroyed on return, so the dialogue text is unset first.
  script::setDialogueText(nullptr);
  return 0;
}
