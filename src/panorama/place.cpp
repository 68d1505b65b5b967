// Place loading into the panorama buffer: an HNM panorama kept at the top of the work arena and
// decoded from there, or the level's TGA picture (flat 640 x 480, or a panorama).
#include "panorama/place.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/arena.h"
#include "core/fatal.h"
#include "core/globals.h"
#include "core/input.h"
#include "graphics/draw.h"
#include "graphics/loaders.h"
#include "panorama/camera.h"
#include "panorama/game_links.h"
#include "panorama/projection.h"
#include "panorama/view.h"
#include "platform/paths.h"
#include "scene/scene_state.h"
#include "video/picture_decoder.h"

namespace panorama {

int32_t flatPicture = 0;
uint32_t keptHnmSize = 0;

namespace {

constexpr size_t kScratchBytes = 1024;  // in front of the panorama buffer, used by the loaders
constexpr size_t kHnmPictureOffset = 76;
constexpr size_t kFlatPlaceBytes = core::kScreenBytes + kScratchBytes;

uint16_t* panoramaBuffer() { return reinterpret_cast<uint16_t*>(scene::placeMemory); }
size_t bytesFromPlaceToArenaEnd() { return core::kArenaSize - size_t(scene::placeMemory - core::workArena); }
uint8_t* keptHnm() { return core::workArena + core::kArenaSize - keptHnmSize; }

// Names beginning "ALL" or "CODE" are pictures shown as places (objects, clues, code screens).
bool isSpecialPlace(const char* name) { return !std::strncmp(name, "ALL", 3) || !std::strncmp(name, "CODE", 4); }

// Copies a place name, cut to fit (targetPlace is longer than the two names it is copied into).
void copyName(char* dest, size_t capacity, const char* name) {
  size_t n = strnlen(name, capacity - 1);
  std::memmove(dest, name, n);
  dest[n] = 0;
}

// The decoder's colour tables follow the display (start-up) or the last video; a panorama is
// always decoded in RGB 565 and converted here for a 15-bit display.
void decodeKeptHnm() {
  video::initPictureDecoder(16);
  size_t skip = keptHnmSize < kHnmPictureOffset ? keptHnmSize : kHnmPictureOffset;
  video::decodePanorama(keptHnm() + skip, keptHnmSize - skip, panoramaBuffer());
  panoramaTo555(panoramaBuffer());
}

// The length of the place's HNM panorama on the data disc (or in the current folder when there
// is no data disc), 0 when it cannot be opened. A packed file would unpack to more than its
// length and is refused; so is one that would not fit above the panorama buffer.
uint32_t hnmPanoramaLength(const std::string& path) {
  FILE* f = platform::openFile(std::string(core::dataDrive) + path, "rb");
  if (!f) return 0;
  char tag[4] = {};
  size_t got = std::fread(tag, 1, 4, f);
  std::fseek(f, 0, SEEK_END);
  long length = std::ftell(f);
  std::fclose(f);
  if (got == 4 && !std::memcmp(tag, "CPx5", 4)) core::fatalError("Erreur panorama compresse", path);
  if (length <= 0) return 0;  // empty: nothing to keep, the level's picture is tried instead
  size_t room = bytesFromPlaceToArenaEnd() > kPanoramaBytes ? bytesFromPlaceToArenaEnd() - kPanoramaBytes : 0;
  if (size_t(length) > room)
    core::fatalError("Erreur memoire", std::string("Plus de place pour : ") + path);
  return static_cast<uint32_t>(length);
}

}  // namespace

void panoramaTo555(uint16_t* buffer) {
  if (core::pixelDepth != 15) return;
  for (size_t i = 0; i < size_t(kPanoramaWidth) * kPanoramaHeight; ++i)
    buffer[i] = static_cast<uint16_t>(((buffer[i] >> 1) & 0x7FE0) | (buffer[i] & 0x1F));
}

void loadWarp(const char* name) {
  core::arenaTop = scene::placeMemory;
  uint8_t saved[kScratchBytes];
  std::memcpy(saved, scene::placeMemory - kScratchBytes, kScratchBytes);

  if (!(isSpecialPlace(name) && isSpecialPlace(scene::currentPlace)))
    copyName(scene::previousPlace, sizeof scene::previousPlace, scene::currentPlace);
  copyName(scene::currentPlace, sizeof scene::currentPlace, scene::targetPlace);
  keptHnmSize = 0;
  core::arenaKeptTail = 0;
  flatPicture = 0;
  scene::previousPlaceWasPanorama = scene::placeIsPanorama;

  std::string hnmPath = std::string("WARP\\") + name + "_24.hnm";
  if (uint32_t n = hnmPanoramaLength(hnmPath)) {
    graphics::loadDataFile(hnmPath, core::workArena + core::kArenaSize - n, n);
    keptHnmSize = n;
    core::arenaKeptTail = n;
    decodeKeptHnm();
    core::consumeLeftClick();  // a click in progress does not count in the new place
    graphics::pictureHeight = kPanoramaHeight;
    graphics::pictureWidth = kPanoramaWidth;
    scene::placeIsPanorama = 1;
  } else {
    std::string picture = "level" + std::to_string(levelNumber()) + "\\" + name;
    graphics::loadTgaPicture(picture, panoramaBuffer(), bytesFromPlaceToArenaEnd(), false);
    scene::placeIsPanorama = 0;
  }

  if (graphics::pictureHeight == core::kScreenHeight && graphics::pictureWidth == core::kScreenWidth) {
    core::setPointer(240, 320);
    std::memcpy(scene::placeMemory - kScratchBytes, saved, kScratchBytes);
    core::arenaAdvance(kFlatPlaceBytes, "lieu");
    std::memcpy(core::workScreen, scene::placeMemory, core::kScreenBytes);
    flatPicture = 1;
  } else {
    computeViewGrid(yaw, pitch);
    renderView(core::workScreen);
    std::memcpy(scene::placeMemory - kScratchBytes, saved, kScratchBytes);
    core::arenaAdvance(kPanoramaBytes, "lieu");
  }
}

void redecodePanorama() {
  if (keptHnmSize) decodeKeptHnm();
}

void redrawPlaceSprites(int32_t refresh) {
  if (!flatPicture) graphics::rowWidth = core::kScreenWidth;
  graphics::setClip(0, 0, 480, 639);
  graphics::setDrawMode(0);
  if (!refresh) return;
  if (flatPicture) {
    std::memcpy(core::workScreen, scene::placeMemory, core::kScreenBytes);
  } else {
    computeViewGrid(yaw, pitch);
    renderView(core::workScreen);
  }
}

void resetPlace() {
  flatPicture = 0;
  keptHnmSize = 0;
  core::arenaKeptTail = 0;
  resetCamera();
  resetProjection();
}

}  // namespace panorama
