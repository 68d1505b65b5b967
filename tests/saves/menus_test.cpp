// The menu pages driven frame by frame on the headless backend: the title, in-game and visit
// menus, the slot list with its scrolling, the name entry and loading a chosen slot.
#include "saves/menus.h"

#include "saves/slot_actions.h"
#include "saves/slot_list.h"
#include "saves_fixture.h"

namespace {

using saves_test::SavesTest;

int buttonY(int k) {
  return 276 + 30 * k + 8;
}
int rowY(int row) {
  return 276 + 15 * row + 4;
}

class Menus : public SavesTest {
 protected:
  void openPage(int32_t page) {
    scene::menuScreen = page;
    step();
  }
  // The slot names "S1" to "S100" in the list file.
  void writeNamedList() {
    std::string list(2000, '\0');
    for (int k = 1; k <= 100; ++k) std::memcpy(&list[20 * (k - 1)], ("S" + std::to_string(k)).c_str(), 4);
    dir.write("GAME/save_lst.txt", list);
  }
  // Hovers the point until the first shown slot stays the same for a second.
  void hoverUntilStill(int x, int y) {
    pointAt(x, y);
    for (int still = 0; still < 60;) {
      int before = saves::firstShownSlot;
      step();
      still = saves::firstShownSlot == before ? still + 1 : 0;
    }
  }
  uint32_t& visitFlag() { return script::engineVariable("FlagVisite"); }
};

TEST_F(Menus, TitleButtons) {
  struct Case {
    int button;
    int32_t menuScreen, sceneState;
    uint32_t visit;
    int32_t encyclopedia, quit;
  } cases[] = {
      {0, 0, 110, 0, 0, 0}, {1, 4, 100, 0, 0, 0}, {2, 0, 110, 1, 0, 0},
      {3, 0, 100, 0, 1, 0}, {4, 6, 100, 0, 0, 0}, {5, 2, 100, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    visitFlag() = 0;
    scene::sceneState = scene::TitleMenu;
    scene::encyclopediaOpen = core::quitRequested = 0;
    pointAt(600, 20);
    openPage(1);
    EXPECT_EQ(scene::menuScreen, 2);
    EXPECT_TRUE(showsLabel(276 + 30 * c.button, 248, ("M" + std::to_string(16 + c.button)).c_str(),
                           core::colourWhite));
    clickAt(300, buttonY(c.button));
    EXPECT_EQ(scene::menuScreen, c.menuScreen);
    EXPECT_EQ(scene::sceneState, c.sceneState);
    EXPECT_EQ(visitFlag(), c.visit);
    EXPECT_EQ(scene::encyclopediaOpen, c.encyclopedia);
    EXPECT_EQ(core::quitRequested, c.quit);
  }
  EXPECT_TRUE(traced("menu 1"));
  EXPECT_TRUE(traced("menu 2"));
  EXPECT_TRUE(traced("menu 0"));
}

TEST_F(Menus, InGameAndVisitButtons) {
  struct Case {
    uint32_t visit;
    int button, label;
    int32_t menuScreen, sceneState;
    uint32_t visitAfter;
  } cases[] = {
      {0, 0, 32, 102, 112, 0}, {0, 1, 17, 103, 112, 0}, {0, 2, 33, 0, 112, 0}, {0, 3, 34, 0, 0, 0},
      {0, 4, 20, 105, 112, 0}, {1, 0, 54, 0, 112, 1},   {1, 1, 55, 0, 0, 0},   {1, 2, 20, 105, 112, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "visit " << c.visit << " button " << c.button);
    visitFlag() = c.visit;
    scene::sceneState = scene::InPlace;
    pointAt(300, buttonY(c.button));
    openPage(100);
    EXPECT_EQ(scene::menuScreen, 101);
    // The hovered button in amber on its lit backdrop; five buttons, or three in visit mode.
    EXPECT_TRUE(
        showsLabel(276 + 30 * c.button, 248, ("M" + std::to_string(c.label)).c_str(), core::colourAmber));
    EXPECT_TRUE(anyPixel(280 + 30 * c.button, 224, 4, 8, saves_test::kButtonHovered));
    bool fifth = anyPixel(280 + 30 * 4, 224, 4, 8, saves_test::kButton) ||
                 anyPixel(280 + 30 * 4, 224, 4, 8, saves_test::kButtonHovered);
    EXPECT_EQ(fifth, c.visit == 0);
    EXPECT_FALSE(anyPixel(280 + 30 * 5, 224, 4, 8, saves_test::kButton));
    EXPECT_EQ(core::workScreen[buttonY(c.button) * 640 + 300], saves_test::kArrowWhite);  // the arrow's tip
    clickAt(300, buttonY(c.button));
    EXPECT_EQ(scene::menuScreen, c.menuScreen);
    EXPECT_EQ(scene::sceneState, c.sceneState);
    EXPECT_EQ(visitFlag(), c.visitAfter);
  }
}

TEST_F(Menus, TheSlotListScrollsOneSlotEachTenthOfASecond) {
  writeNamedList();
  saves::readSaveList();
  pointAt(600, 20);
  openPage(4);
  EXPECT_TRUE(showsLabel(236, 248, "M17", core::colourAmber));
  EXPECT_TRUE(showsLabel(rowY(0) - 4, 248, "S1", core::colourWhite));
  EXPECT_FALSE(anyPixel(256, 248, 14, 128, core::colourWhite));  // no upper "..." at the top

  pointAt(260, 430);
  for (int frame = 0; frame < 60; ++frame) step();
  EXPECT_GE(saves::firstShownSlot, 9);
  EXPECT_LE(saves::firstShownSlot, 11);
  hoverUntilStill(260, 430);
  EXPECT_EQ(saves::firstShownSlot, 89);
  pointAt(600, 20);
  step();
  EXPECT_TRUE(showsLabel(rowY(0) - 4, 248, "S90", core::colourWhite));
  EXPECT_TRUE(showsLabel(rowY(9) - 4, 248, "S99", core::colourWhite));
  EXPECT_FALSE(anyPixel(426, 248, 14, 128, core::colourWhite));
  EXPECT_TRUE(anyPixel(256, 248, 14, 128, core::colourWhite));
  clickAt(260, rowY(9));
  EXPECT_TRUE(traced("load 99 failed missing"));
  EXPECT_EQ(scene::menuScreen, 1);

  openPage(4);
  hoverUntilStill(260, 260);
  EXPECT_EQ(saves::firstShownSlot, 0);
}

TEST_F(Menus, NamingASlot) {
  scene::sceneState = scene::InPlace;
  auto startNaming = [&](int row) {
    saves::readSaveList();
    scene::menuScreen = 102;
    clickAt(260, rowY(row));
    EXPECT_EQ(saves::slotBeingNamed, row + 1);
  };
  startNaming(0);
  for (int key = 'A'; key <= 'T'; ++key) typeKey(key);
  EXPECT_STREQ(saves::typedName, "ABCDEFGHIJKLMNOPQRS");  // the 19th is taken, the 20th refused
  for (int i = 0; i < 21; ++i) typeKey(0x08);
  EXPECT_STREQ(saves::typedName, "");
  core::keyDown['Z'] = 0xFFFFFFFF;  // held for five frames: typed once
  for (int i = 0; i < 5; ++i) step();
  core::keyDown['Z'] = 0;
  EXPECT_STREQ(saves::typedName, "Z");
  typeKey(0x08);
  clickAt(170, 460);  // confirming an empty name does nothing
  EXPECT_EQ(saves::slotBeingNamed, 1);
  for (int i = 0; i < 3; ++i) typeKey(' ');
  typeKey(0x0D);
  EXPECT_TRUE(traced("save 1 ok"));
  EXPECT_EQ(scene::menuScreen, 0);
  EXPECT_STREQ(gameFile("save_lst.txt").c_str(), "?");  // blanks only: stored as "?"

  startNaming(2);
  typeKey('X');
  clickAt(170, 460);  // confirm
  EXPECT_TRUE(traced("save 3 ok"));
  EXPECT_STREQ(gameFile("save_lst.txt").c_str() + 40, "X");

  startNaming(1);
  EXPECT_TRUE(showsLabel(rowY(0) - 4, 248, "?", core::colourWhite));  // the others stay listed
  typeKey('Q');
  core::keyDown[0x1B] = 0xFFFFFFFF;
  step();
  core::keyDown[0x1B] = 0;
  EXPECT_EQ(saves::slotBeingNamed, 0);
  EXPECT_EQ(scene::menuScreen, 100);
  EXPECT_EQ(gameFile("save_lst.txt")[20], 0);  // nothing saved
}

TEST_F(Menus, LoadingAChosenSlotKeepsTheMusic) {
  std::strcpy(scene::currentPlace, "LIEU2");
  std::strcpy(saves::typedName, "Partie");
  ASSERT_TRUE(saves::saveIntoSlot(2));  // saved with no music playing
  std::strcpy(scene::currentPlace, "");

  // In game with music: a damaged file fails, the music starts again, back to the main page.
  audio::playMusic("m1");
  scene::sceneState = scene::InPlace;
  std::string good = gameFile("GAME1.SAV");
  dir.write("GAME/GAME1.SAV", good.substr(0, 300));
  saves::readSaveList();
  pointAt(600, 20);
  openPage(103);
  clickAt(260, rowY(0));  // unused: nothing
  EXPECT_EQ(scene::menuScreen, 103);
  clickAt(260, rowY(1));
  EXPECT_TRUE(traced("load 2 failed damaged: 300 bytes instead of 496"));
  EXPECT_EQ(scene::menuScreen, 100);
  EXPECT_EQ(audio::currentMusicName, "m1");
  step();
  EXPECT_TRUE(anyPixel(236, 248, 12, 128, core::colourAmber));  // the failure is shown

  // From the title the whole file loads: the game resumes at its place, with its (no) music.
  dir.write("GAME/GAME1.SAV", good);
  scene::sceneState = scene::TitleMenu;
  openPage(1);
  clickAt(300, buttonY(1));
  clickAt(260, rowY(1));
  EXPECT_TRUE(traced("load 2 ok"));
  EXPECT_EQ(scene::menuScreen, 0);
  EXPECT_EQ(scene::sceneState, scene::NewGameLoad);
  EXPECT_STREQ(scene::targetPlace, "LIEU2");
  EXPECT_EQ(audio::currentMusicName, "");
}

}  // namespace
