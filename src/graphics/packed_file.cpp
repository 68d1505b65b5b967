// The "CPx5" unpacker and packer.
#include "graphics/packed_file.h"

#include <algorithm>
#include <cstring>

#include "graphics/pixel_bytes.h"

namespace graphics {

// Packs and unpacks a stream of groups that follows a 12-byte header holding the tag and, in its
// last four bytes, the unpacked length. A group is a little-endian 32-bit control word and up to
// 32 two-byte items, described by its bits from the highest down: 0 for two literal bytes, 1 for a
// copy of earlier output. unpackBytes and packBytes must agree on this layout, and unpackToVector
// sizes a buffer before calling unpackBytes.
bool hasPackedTag(const uint8_t* bytes, size_t size) {
  return size >= 4 && (std::memcmp(bytes, "CPx5", 4) == 0 || std::memcmp(bytes, "5xPC", 4) == 0);
}

bool hasExactPackedTag(const uint8_t* bytes, size_t size) {
  return size >= 4 && std::memcmp(bytes, "CPx5", 4) == 0;
}

uint32_t packedLength(const uint8_t* bytes, size_t size) {
  if (size < kPackedHeaderSize) return 0;
  return (uint32_t(bytes[8]) << 24) | (uint32_t(bytes[9]) << 16) | (uint32_t(bytes[10]) << 8) | bytes[11];
}

UnpackResult unpackBytes(const uint8_t* bytes, size_t size, uint8_t* dest, size_t capacity,
                         uint32_t& length) {
  length = 0;
  if (!hasExactPackedTag(bytes, size)) return UnpackResult::NotPacked;
  if (size < kPackedHeaderSize) return UnpackResult::Damaged;
  length = packedLength(bytes, size);
  if (length > capacity) return UnpackResult::TooLarge;
  // Items are 2-byte units; the last one may hold one byte past an odd length, never written.
  const size_t end = length, unitEnd = (size_t(length) + 1) & ~size_t(1);
  size_t in = kPackedHeaderSize, out = 0;
  while (out < end) {
    if (in + 4 > size) return UnpackResult::Damaged;
    uint32_t control = load32(bytes + in);
    in += 4;
    for (int bit = 31; bit >= 0 && out < end; --bit) {
      if (in + 2 > size) return UnpackResult::Damaged;
      uint8_t hi = bytes[in], lo = bytes[in + 1];
      in += 2;
      if (!((control >> bit) & 1)) {
        dest[out++] = hi;
        if (out < end) dest[out++] = lo;
        continue;
      }
      unsigned code = (unsigned(hi) << 8) | lo;
      // The high 12 bits are the distance in bytes, the low 4 the count in 2-byte units, 0
      // standing for 16: 0x0053 copies 6 bytes from 5 back.
      size_t distance = code >> 4, count = (code & 15) ? (code & 15) : 16;
      if (distance == 0 || distance > out || out + 2 * count > unitEnd) return UnpackResult::Damaged;
      // Copying byte by byte lets a copy read what it has just written: distance 1 repeats the
      // last byte, which memcpy would not do reliably.
      for (size_t i = 0; i < 2 * count && out < end; ++i, ++out) dest[out] = dest[out - distance];
    }
  }
  return UnpackResult::Done;
}

UnpackResult unpackToVector(const uint8_t* bytes, size_t size, std::vector<uint8_t>& out, size_t maxLength) {
  uint32_t length = packedLength(bytes, size);
  // Each 2-byte item unpacks to at most 32 bytes: a longer claim is a damaged header, refused
  // before anything is allocated for it.
  out.clear();
  // A 112-byte file has 100 bytes after the header and so can claim at most 1600.
  if (hasExactPackedTag(bytes, size) && size >= kPackedHeaderSize && length > 16 * (size - kPackedHeaderSize))
    return UnpackResult::Damaged;
  out.assign(std::min<size_t>(length, maxLength), 0);
  UnpackResult r = unpackBytes(bytes, size, out.data(), out.size(), length);
  out.resize(r == UnpackResult::Done ? length : 0);
  return r;
}

const char* describeUnpackResult(UnpackResult result) {
  switch (result) {
    case UnpackResult::Done: return "unpacked";
    case UnpackResult::NotPacked: return "not a packed file";
    case UnpackResult::TooLarge: return "unpacked length too large";
    case UnpackResult::Damaged: return "damaged packed stream";
  }
  return "";
}

namespace {

constexpr size_t kMaxDistance = 4095;
constexpr size_t kMaxCopyBytes = 32;  // 16 units
constexpr int kChainDepth = 48;
constexpr int kHashBits = 15;

// Equal hashes only propose a match; packBytes compares the bytes themselves.
uint32_t hash4(const uint8_t* p) {
  uint32_t v = uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
  return (v * 2654435761u) >> (32 - kHashBits);
}

// Collects items and their control bits into groups of 32.
struct GroupWriter {
  std::vector<uint8_t>& out;
  uint32_t control = 0;
  int items = 0;
  std::vector<uint8_t> body;

  void item(bool copy, uint8_t hi, uint8_t lo) {
    if (copy) control |= 1u << (31 - items);
    body.push_back(hi);
    body.push_back(lo);
    if (++items == 32) flush();
  }
  // Items wait in body because the control word goes out before them yet is known only once the
  // group is complete. The unused low bits of a last short group stay 0.
  void flush() {
    if (items == 0) return;
    uint8_t word[4];
    store32(word, control);
    out.insert(out.end(), word, word + 4);
    out.insert(out.end(), body.begin(), body.end());
    body.clear();
    control = 0;
    items = 0;
  }
};

}  // namespace

std::vector<uint8_t> packBytes(const uint8_t* data, size_t size) {
  std::vector<uint8_t> out = {'C', 'P', 'x', '5', 0, 0, 0, 0, uint8_t(size >> 24), uint8_t(size >> 16),
                              uint8_t(size >> 8), uint8_t(size)};
  std::vector<uint8_t> src(data, data + size);
  if (src.size() & 1) src.push_back(0);  // the last unit of an odd length
  const size_t n = src.size();
  // head holds the newest position for a hash and prev the one before it, with -1 ending a chain.
  // Positions are int32_t, which bounds the size that can be packed.
  std::vector<int32_t> head(size_t(1) << kHashBits, -1), prev(n, -1);
  size_t inserted = 0;
  auto insertUpTo = [&](size_t limit) {
    for (; inserted < limit && inserted + 4 <= n; ++inserted) {
      uint32_t h = hash4(&src[inserted]);
      prev[inserted] = head[h];
      head[h] = int32_t(inserted);
    }
  };
  GroupWriter groups{out, 0, 0, {}};
  size_t pos = 0;
  while (pos < n) {
    // Only positions before pos are entered, so a distance is never 0.
    insertUpTo(pos);
    size_t bestBytes = 0, bestDistance = 0;
    if (pos + 4 <= n) {
      size_t limit = std::min(kMaxCopyBytes, n - pos);
      int depth = 0;
      for (int32_t cand = head[hash4(&src[pos])]; cand >= 0 && depth < kChainDepth;
           cand = prev[cand], ++depth) {
        size_t distance = pos - size_t(cand);
        // Chains run from newer to older positions, so the later ones are farther still.
        if (distance > kMaxDistance) break;
        size_t len = 0;
        // Byte-by-byte comparison matches the unpacker's overlapping copy.
        while (len < limit && src[cand + len] == src[pos + len]) ++len;
        len &= ~size_t(1);
        if (len > bestBytes) {
          bestBytes = len;
          bestDistance = distance;
          if (len == limit) break;
        }
      }
    }
    // A copy item takes 2 bytes, as much as a literal pair, so a 2-byte match would gain nothing.
    if (bestBytes >= 4) {
      // 32 bytes are 16 units, and & 15 turns that into the 0 that means 16.
      unsigned code = unsigned(bestDistance << 4) | unsigned((bestBytes / 2) & 15);
      groups.item(true, uint8_t(code >> 8), uint8_t(code));
      pos += bestBytes;
    } else {
      groups.item(false, src[pos], src[pos + 1]);
      pos += 2;
    }
  }
  groups.flush();
  return out;
}

}  // namespace graphics
