// The interface panel and the inventory: the tick at the end of every scene tick, the panel's
// slide, buttons and ten slots, the clue list and the tables of object documents and pictures.
#pragma once
#include <cstdint>

namespace scene {

constexpr int kPanelRows = 48;
constexpr int kShownSlots = 10;
constexpr int kClueCount = 16;

// Label, visit-mode button, the Space latch and the toggle, the panel, the pointer.
void interfaceTick();
// The panel at slide height s (4 to 48) and its clicks.
void drawPanel(int32_t s);
// The bottom 48 rows of workScreen, darkened, into the panel band.
void capturePanelBand();
// The clue list above the panel while it is open: built, drawn (unless draw is false: no surface)
// and clicked.
void clueListStep(bool draw);

extern int32_t clueListOpen;  // 0 closed, 1 opened this frame, 2 shown
extern int32_t pointerEnteredPanel;

// The object's entry: 0 none, below 0x8000 a document number, 0x8000 + k object picture k.
uint32_t objectInformation(uint32_t object);
// Object picture k (0 to 6) and clue picture k (0 to 15): places shown as pictures.
const char* objectPicture(uint32_t k);
const char* cluePicture(uint32_t k);

// The panel band and the clue list's state; resetInterface does them too.
void resetPanel();
void resetInterface();

}  // namespace scene
