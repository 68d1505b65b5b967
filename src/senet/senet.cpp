// A game of Senet, one step per frame: the start, the player's clicks, the computer's moves, the
// remarks on a slow player, and the end.
#include "senet/senet.h"

#include <string>

#include "core/arena.h"
#include "core/globals.h"
#include "core/input.h"
#include "graphics/draw.h"
#include "graphics/loaders.h"
#include "graphics/sprite_file.h"
#include "platform/clock.h"
#include "platform/diagnostics.h"
#include "scene/scene_state.h"
#include "senet/board.h"
#include "senet/game_state.h"
#include "senet/remarks.h"
#include "senet/rules.h"

namespace senet {

namespace {

constexpr int kEscape = 0x1B;
constexpr uint32_t kIdleRemarkMs = 300'000;
constexpr uint32_t kHurryRemarkMs = 20'000;

uint32_t now() {
  return platform::tickCount();
}

// A throw for the side about to play.
int throwFor(int side) {
  int t = throwSticks();
  platform::trace("senet throw " + std::string(sideName(side)) + " " + std::to_string(t));
  return t;
}

void traceNoMove(int side) {
  platform::trace("senet nomove " + std::string(sideName(side)) + " " + std::to_string(throwValue));
}

void senetStart() {
  senetSprites = core::arenaTop;
  senetSpritesLength = graphics::loadSprites("Senet", core::arenaTop, core::arenaFree());
  core::arenaAdvance(senetSpritesLength, "Senet");
  if (core::pixelDepth == 15) graphics::spriteFileTo555(senetSprites, senetSpritesLength);
  graphics::loadTgaPicture("senet", core::fromScreen, core::kScreenBytes, true);
  platform::trace("senet start");
  setStartPosition();
  throwValue = throwSticks();
  drawSenetBoard();
  turn = 1;
  thrown = noMove = againAfterNoMove = streak = remarkActive = 0;
  idleRemarkIndex = senetRandom() & 3;
  lastAction = idleRemarkTime = now();
  scene::senetActive = 2;
}

// The game is over: the sprite sheet's arena space is given back, so that game after game does
// not fill the arena.
void endGame(const char* outcome) {
  scene::senetActive = 0;
  if (senetSprites) core::arenaTop = senetSprites;
  senetSprites = nullptr;
  senetSpritesLength = 0;
  platform::trace(std::string("senet end ") + outcome);
}

// The turn passes to the computer, with its throw.
void computerTurn() {
  turn = 0;
  throwValue = throwFor(kComputer);
}

// A left click on the player's turn; the cases follow the state the click found.
void playerClick() {
  int s = squareAt();
  bool acted = true;
  if (!thrown) {
    if (stickAt() >= 0) {
      throwValue = throwFor(kPlayer);
      if (streak > 0 && throwValue == 1) --streak;
      thrown = 1;
      againAfterNoMove = 0;
      if (bestMove(kPlayer, throwValue) < 0) {
        noMove = 1;
        traceNoMove(kPlayer);
        if (extraThrow(throwValue)) thrown = 0, againAfterNoMove = 1;
      }
      lastAction = now();
    } else {
      acted = false;
    }
  } else if (bestMove(kPlayer, throwValue) < 0) {
    computerTurn();
    streak = noMove = trapEvent = 0;
  } else if (s >= 0 && board[s] == PlayerPawn && moveScore(s, throwValue) >= 1) {
    applyMove(s, throwValue);
    if (extraThrow(throwValue)) {
      thrown = 0;
      ++streak;
      lastAction = now();
    } else {
      computerTurn();
      if (streak >= 3 && noMove == 0 && trapEvent == 0) senetRemark(kStreakRemarks[senetRandom() & 1]);
      streak = noMove = trapEvent = 0;
    }
  } else {
    acted = false;
  }
  // A click acted on is used up, so that a long press does not act again at the next step.
  if (acted) {
    core::consumeLeftClick();
    core::clickedButtons &= ~1u;
  }
  drawSenetBoard();
  if (piecesLeft(kPlayer) == 0) {
    senetWait(2000);
    endGame("player");
  }
}

// One move of the computer (or none), and what comes after it.
void computerStep() {
  senetWait(1000);
  int m = bestMove(kComputer, throwValue);
  if (m >= 0) {
    blinkPiece(m);
    applyMove(m, throwValue);
  } else {
    noMove = 1;
    traceNoMove(kComputer);
  }
  drawSenetBoard();
  if (piecesLeft(kComputer) == 0) {
    senetWait(2000);
    endGame("computer");
  } else if (extraThrow(throwValue)) {
    throwValue = throwFor(kComputer);
    senetWait(2000);
    drawSenetBoard();
    if (throwValue > 1) ++streak;
  } else {
    turn = 1;
    thrown = 0;
    if (streak >= 3 && noMove == 0 && trapEvent == 0)
      senetRemark(5);
    else if ((senetRandom() & 3) == 0)
      senetRemark(6);
    streak = noMove = trapEvent = 0;
    lastAction = now();
  }
}

}  // namespace

void senetStep() {
  if (scene::senetActive == 1) senetStart();
  if (core::isKeyDown(kEscape)) {
    endGame("escape");
    // The same press must not also open the in-game menu once the place is back.
    core::waitKeysReleased();
    return;
  }
  graphics::setClip(0, 0, 480, 639);
  if (now() - idleRemarkTime >= kIdleRemarkMs) {
    senetRemark(kIdleRemarks[idleRemarkIndex]);
    idleRemarkTime = now();
    idleRemarkIndex = (idleRemarkIndex + 1) % 4;
  }
  if (turn == 1) {
    if (core::clickedButtons & 1) {
      playerClick();
      return;
    }
    if (!thrown && now() - lastAction >= kHurryRemarkMs) {
      if (senetRandom() % 3 == 0) senetRemark(streak != 0 ? 8 : 6);
      lastAction = now();
    }
    drawSenetRemark();
    return;
  }
  computerStep();
}

}  // namespace senet
