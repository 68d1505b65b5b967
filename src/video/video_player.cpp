// playVideo: the header and the bitmaps, the reader, the first frame and the sound set-up, the
// frame loop paced on the sound, and the end with the last picture kept.
#include "video/video_player.h"

#include <sys/stat.h>

#include <string>

#include "audio/sound_control.h"
#include "platform/clock.h"
#include "platform/diagnostics.h"
#include "platform/display_device.h"
#include "platform/file_access.h"
#include "platform/mouse_input.h"
#include "platform/paths.h"
#include "video/hnm_stream.h"
#include "video/picture_decoder.h"
#include "video/player_state.h"
#include "video/video_pictures.h"
#include "video/video_ring.h"
#include "video/video_sound.h"

namespace video {

namespace {

// The file's length as its folder gives it; 0 when it cannot be found.
uint64_t fileLength(const char* path) {
  struct stat st;
  auto host = platform::resolvePath(path);
  return host && ::stat(host->c_str(), &st) == 0 ? uint64_t(st.st_size) : 0;
}

// The file name without its folders and extension, for the trace.
std::string videoName(const std::string& path) {
  size_t start = path.find_last_of("\\/:");
  std::string name = path.substr(start == std::string::npos ? 0 : start + 1);
  return name.substr(0, name.rfind('.'));
}

uint32_t mouseButtons() {
  uint32_t buttons = 0;
  if (platform::mouseInput) platform::mouseInput->readMouse(nullptr, nullptr, &buttons);
  return buttons;
}

// Opens the file and checks its header; the decoder's colours and the bitmaps follow its pixel
// format. False when the file does not open (its box was shown).
bool openVideo(const char* path) {
  platform::FileAccess* files = platform::fileAccess;
  if (!files || files->openRead(path, &player.ring.file) != 0) return false;
  uint8_t header[hnmHeaderSize] = {};
  uint32_t got = 0;
  files->read(player.ring.file, header, hnmHeaderSize, &got);
  checkHnmHeader(header);
  soundParameters = SoundParameters{};
  player.pictureToggle = 0;
  player.pictureFormat = hnmHeader.pixelFormat == 15 ? 15 : 16;
  initPictureDecoder(player.pictureFormat);
  allocateBitmaps();
  return true;
}

// Scans and decodes the fetched frame.
void decodeFrame() {
  scanFrameChunks(currentFrame(), currentFrameSize());
  decodeFramePicture();
}

void endBy(StreamEnd end) {
  if (end == StreamEnd::No) return;
  player.stopPlayback = true;
  player.endedBy = end == StreamEnd::Zero ? VideoEnd::Zero : VideoEnd::End;
}

void endBy(FrameFetch fetch) {
  player.stopPlayback = true;
  player.endedBy = fetch == FrameFetch::Zero ? VideoEnd::Zero : VideoEnd::End;
}

void frameLoop() {
  while (!player.stopPlayback) {
    uint32_t t0 = platform::nowMs();
    FrameFetch fetch = fetchFrame();
    if (fetch != FrameFetch::Ready) {
      endBy(fetch);
      break;
    }
    decodeFrame();
    showPicture(player.pictureToggle ? player.bitmapB : player.bitmapA);
    writeFrameSound();
    audio::refillMusic();
    player.pictureToggle = 1 - player.pictureToggle;
    if (platform::displayDevice) platform::displayDevice->flip();
    paceFrame(t0);
    ++player.framesShown;
    endBy(releaseFrame(hnmHeader.frameCount));
    // A button held since before the video counts once it has been released.
    uint32_t buttons = mouseButtons();
    player.heldAtStart &= buttons;
    if (!player.stopPlayback && (buttons & ~player.heldAtStart)) {
      player.stopPlayback = true;
      player.endedBy = VideoEnd::Mouse;
    }
  }
}

void tracePlay(const std::string& name) {
  const VideoSound& s = player.sound;
  bool heard = s.soundBuffer != 0;
  platform::trace("video play " + name + " frames " + std::to_string(hnmHeader.frameCount) + " sound " +
                  std::to_string(heard ? s.rate : 0) + " x " + std::to_string(heard ? s.channels : 0));
}

void traceEnd() {
  static const char* const how[] = {"end", "end", "zero", "mouse"};
  platform::trace("video end shown " + std::to_string(player.framesShown) + " by " +
                  how[int(player.endedBy)]);
}

}  // namespace

void playVideo(const char* path) {
  resetVideoPlayer();
  chooseRingSize(fileLength(path));
  if (!openVideo(path)) return;
  player.heldAtStart = mouseButtons();
  FrameFetch first = FrameFetch::Ended;
  if (startReader(player.ring.file, hnmHeader.fileSize, hnmHeader.maxFrameSize)) first = fetchFrame();
  if (first == FrameFetch::Ready) {
    decodeFrame();
    setUpSound();
  }
  tracePlay(videoName(path));
  if (first == FrameFetch::Ready) {
    player.pictureToggle = 1;
    endBy(releaseFrame(hnmHeader.frameCount));
  } else {
    endBy(first);
  }
  if (!player.stopPlayback) {
    startSound();
    frameLoop();
  }
  stopReader();
  stopSound();
  freeBitmaps();
  platform::fileAccess->close(player.ring.file);
  player.ring.file = -1;
  keepLastPicture();
  traceEnd();
}

}  // namespace video
