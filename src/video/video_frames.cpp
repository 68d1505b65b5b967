// Walks the frames of a video file and decodes its pictures with two buffers.
#include "video/video_frames.h"

#include <algorithm>

namespace video {

// Steps through the file from one frame header to the next, scanning each frame into the shared
// frameChunks, decoding its picture and handing it to onFrame. The two buffers swap roles after
// each frame, so a picture outlasts one further callback before it is overwritten, and both are
// freed on return; a caller that wants to keep one must copy it. SoundTrack::add works separately
// and needs the chunks of successive frames in order, since its stream and segment length carry
// over.
bool walkVideoFrames(const std::vector<uint8_t>& file, const std::function<void(const VideoFrame&)>& onFrame,
                     std::string& error, int depth) {
  if (file.size() < size_t(hnmHeaderSize)) {
    error = "shorter than an HNM header";
    return false;
  }
  HnmHeader header = readHnmHeader(file.data());
  hnmHeader = header;
  initPictureDecoder(depth ? depth : header.pixelFormat == 15 ? 15 : 16);
  std::vector<uint16_t> buffers[2] = {std::vector<uint16_t>(size_t(videoWidth) * videoHeight, 0),
                                      std::vector<uint16_t>(size_t(videoWidth) * videoHeight, 0)};
  int toggle = 0;  // 0: into B with A as the previous picture
  size_t pos = hnmHeaderSize;
  for (uint32_t shown = 0;; ++shown) {
    // pos cannot pass the end, because each frame's size is checked against the bytes left, so
    // this unsigned subtraction does not wrap.
    if (file.size() - pos < 4) {
      error = "frame header past the end of the file at offset " + std::to_string(pos);
      return false;
    }
    VideoFrame f;
    f.index = int(shown);
    f.offset = pos;
    f.size = frameSize(uint32_t(file[pos]) | uint32_t(file[pos + 1]) << 8 | uint32_t(file[pos + 2]) << 16);
    if (f.size < 4 || f.size > file.size() - pos) {
      error = "frame " + std::to_string(shown) + " at offset " + std::to_string(pos) + " has a bad size";
      return false;
    }
    if (!scanFrameChunks(file.data() + pos, f.size)) {
      error = "frame " + std::to_string(shown) + " has a broken chunk";
      return false;
    }
    f.chunks = frameChunks;
    uint16_t* target = buffers[1 - toggle].data();
    const uint16_t* previous = buffers[toggle].data();
    if (f.chunks.pictureData && f.chunks.pictureLength >= 4) {
      const uint8_t* q = f.chunks.pictureData;
      f.quality = int32_t(uint32_t(q[0]) | uint32_t(q[1]) << 8 | uint32_t(q[2]) << 16 | uint32_t(q[3]) << 24);
      f.error = decodeVideoPicture(q, f.chunks.pictureLength, previous, target);
    } else {
      // A frame without a picture shows the previous one again.
      std::copy(previous, previous + size_t(videoWidth) * videoHeight, target);
    }
    f.picture = target;
    toggle = 1 - toggle;
    onFrame(f);
    pos += f.size;
    // shown counts from 0, so a frameCount of 10 gives 11 frames, with indices 0 to 10.
    if (shown >= header.frameCount) break;
    if (file.size() - pos >= 4 && file[pos] == 0 && file[pos + 1] == 0 && file[pos + 2] == 0 && file[pos + 3] == 0)
      break;
  }
  return true;
}

bool SoundTrack::add(const FrameChunks& chunks, std::string& error) {
  uint32_t length = chunks.soundLength, ch = uint32_t(channels);
  // The length for a frame without sound; it is 0 until an "AA" block has set it.
  uint32_t frames = segmentFrames_;
  if (chunks.soundKind == SoundAA) {
    int code = audio::apcOpen(chunks.soundData, length, &stream_);
    if (code != audio::ApcOk) {
      error = audio::apcErrorText(code);
      return false;
    }
    // Behind a 32-byte header, each byte holds two samples. A stereo block of 4128 bytes gives
    // (8256 - 64) / 2 = 4096 frames, and the segment below is 4 * 128 / 4 = 128 frames, a 32nd of
    // that.
    frames = length >= 32 ? (2 * length - 64) / ch : 0;
    segmentFrames_ = length >= 32 ? 4 * ((length - 32) >> 5) / (2 * ch) : 0;
  } else if (chunks.soundKind == SoundBB) {
    audio::apcContinue(stream_, chunks.soundData, length);
    frames = 2 * length / ch;
  }
  size_t at = samples.size();
  samples.resize(at + size_t(frames) * ch, 0);
  if (chunks.soundKind != NoSound) {
    int16_t* out = samples.data() + at;
    uint32_t shortfall = 0;
    audio::apcDecode(&out, &stream_, frames, &shortfall);  // missing frames stay silent
  }
  return true;
}

}  // namespace video
