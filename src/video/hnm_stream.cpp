// The HNM container: header checks and the chunk scan of one frame.
#include "video/hnm_stream.h"

#include <cstring>

#include "platform/diagnostics.h"

namespace video {

// Checks a file header, then walks the tagged chunks of one frame at a time and leaves what it
// finds in these globals. checkHnmHeader() has to come first, because scanFrameChunks() works out
// the sound format from hnmHeader. The pointers in frameChunks lead into the caller's frame buffer
// and last no longer than it does.
HnmHeader hnmHeader;
int streamVersion = 0;
SoundParameters soundParameters;
FrameChunks frameChunks;

namespace {
uint32_t le32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
int16_t le16(const uint8_t* p) { return int16_t(p[0] | p[1] << 8); }
}  // namespace

HnmHeader readHnmHeader(const uint8_t* header) {
  HnmHeader h;
  std::memcpy(h.magic, header, 4);
  h.audioFormat = header[6];
  h.pixelFormat = header[7];
  h.width = le16(header + 8);
  h.height = le16(header + 10);
  h.fileSize = le32(header + 12);
  h.frameCount = le32(header + 16);
  h.maxFrameSize = le32(header + 28);
  return h;
}

bool checkHnmHeader(const uint8_t* header) {
  // The header is recorded before the checks, so a rejected one replaces the last one too.
  hnmHeader = readHnmHeader(header);
  bool ok = true;
  if (std::memcmp(hnmHeader.magic, "HNM6", 4) == 0) {
    streamVersion = 6;
  } else {
    platform::errorBox("Erreur Hnm", "Version incorrecte");
    ok = false;
  }
  if (hnmHeader.maxFrameSize == 0) {
    platform::errorBox("Erreur Hnm", "Header incorrect");
    ok = false;
  }
  if (hnmHeader.width != 640) {
    platform::errorBox("Erreur Hnm", "Largeur incorrecte");
    ok = false;
  }
  return ok;
}

bool forEachChunk(const uint8_t* frame, size_t available,
                  const std::function<void(const char tag[2], const uint8_t* data, uint32_t length)>& onChunk) {
  if (available < 4) return false;
  // The size is rounded down to a multiple of 4: 103 becomes 100. A zero frame header gives size
  // 0, so no chunk is visited and the result is true.
  size_t size = frameSize(le32(frame)) & ~size_t(3);
  bool whole = size <= available;
  const uint8_t* end = frame + (whole ? size : available);
  const uint8_t* chunk = frame + 4;
  while (chunk < end) {
    if (end - chunk < 8) return false;
    uint32_t chunkSize = le32(chunk);
    // The test against 8 comes first because chunkSize - 8 would wrap around for smaller values.
    if (chunkSize < 8 || chunkSize - 8 > size_t(end - chunk - 8)) return false;
    const uint8_t* data = chunk + 8;
    uint32_t length = chunkSize - 8;
    const char tag[2] = {char(chunk[4]), char(chunk[5])};
    onChunk(tag, data, length);
    size_t step = (size_t(length) + 3) & ~size_t(3);
    // The last chunk may lack its filler: a length of 5 steps 8 bytes, and with 8 or fewer left
    // the walk ends before chunk could pass the end.
    if (step >= size_t(end - data)) break;
    chunk = data + step;
  }
  return whole;
}

bool scanFrameChunks(const uint8_t* frame, size_t available) {
  frameChunks = FrameChunks{};
  return forEachChunk(frame, available, [](const char tag[2], const uint8_t* data, uint32_t length) {
    if (tag[0] == 'A' && tag[1] == 'A') {
      frameChunks.soundData = data;
      frameChunks.soundLength = length;
      frameChunks.soundKind = SoundAA;
      soundParameters.channels = hnmHeader.audioFormat & 0x80 ? 2 : 1;
      // For audioFormat 0xC0, bit 7 gives two channels and bits 5 and 6 give 2, so the rate is
      // 44100.
      soundParameters.rate = 22050 * ((hnmHeader.audioFormat >> 5) & 3);
      soundParameters.bitsPerSample = 16;
    } else if (tag[0] == 'B' && tag[1] == 'B') {
      frameChunks.soundData = data;
      frameChunks.soundLength = length;
      // A "BB" chunk leaves soundParameters as the last "AA" chunk set them.
      frameChunks.soundKind = SoundBB;
    } else if (tag[0] == 'I' && (tag[1] == 'V' || tag[1] == 'X')) {
      frameChunks.pictureData = data;
      frameChunks.pictureLength = length;
    } else {
      // An unknown tag shows its box, but the scan goes on and its result is unchanged.
      platform::errorBox("Search Block Error", "pas de block dans le Hnm. ");
    }
  });
}


}  // namespace video
