// The HNM picture encoder: the block choices for the three picture kinds.
#include "video/picture_encoder.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstring>

#include "graphics/png_file.h"
#include "platform/work_pool.h"
#include "video/block_error.h"
#include "video/dct_block.h"
#include "video/dct_encoder.h"
#include "video/picture_decoder.h"
#include "video/picture_streams.h"

namespace video {

int encoderThreads = 0;

namespace {

// What one row of blocks writes; the rows' streams are joined in order. A row's choices depend
// only on the pictures and on the rows before it as the format's copies do, never on which
// thread codes it, so the bytes do not depend on the number of threads.
struct RowCode {
  PictureStreams streams;
  int dctBlocks = 0;
  uint32_t farWords[2] = {};  // the latest different words of far copies in the row, newest first
  int farCount = 0;
  uint32_t coarseWord = 64 | 128 << 7;  // the best of the row's latest coarse search (at first: no motion)
};

// The transform that undoes each copy transform. A copy of a source through t differs from a
// block as much as the block through inverse[t] differs from the source.
struct InverseTransforms {
  int of[8] = {};
  InverseTransforms() {
    uint16_t pattern[64], turned[64], back[64];
    for (int i = 0; i < 64; ++i) pattern[i] = uint16_t(i);
    for (int t = 0; t < 8; ++t) {
      copyWithTransform(8, 8, t, turned, pattern, 8);
      for (int u = 0; u < 8; ++u) {
        copyWithTransform(8, 8, u, back, turned, 8);
        if (std::equal(back, back + 64, pattern)) of[t] = u;
      }
    }
  }
};

struct Encoder {
  Encoder(const uint16_t* in, const uint16_t* prev, int w, int h, int q, DctBlocks* blocks)
      : input(in),
        previous(prev),
        width(w),
        height(h),
        quality(q),
        quantiser(q),
        out(size_t(w) * h),
        rows(size_t(h / 8)),
        dct(blocks ? blocks : &ownBlocks) {
    initPictureDecoder(16);
    setQuality(q);
    // Allowed mean squared error per pixel of a copy: none at quality 100, growing below.
    double step = (100 - q) / 4.0;
    tolerance = long(3 * step * step);
    size_t count = size_t(w / 8) * size_t(h / 8);
    if (dct->quality != q || dct->nibbles.size() != count) {
      dct->quality = q;
      dct->nibbles.assign(count, {});
      dct->errors.assign(count, 0);
      dct->decoded.assign(size_t(w) * h, 0);
    }
    if (previous) sums.build(previous, width, height, encoderThreads);
  }

  const uint16_t* input;
  const uint16_t* previous;
  int width, height, quality;
  DctQuantiser quantiser;
  std::vector<uint16_t> out;
  long tolerance;
  PictureSums sums;  // of the previous picture
  std::vector<RowCode> rows;
  DctBlocks ownBlocks;
  DctBlocks* dct;
  EncodedPicture result;

  long index(int x, int y) const { return long(y) * width + x; }

  // Error of the size x size area at (x, y) against candidate pixels at cand (same stride):
  // exact below limit, otherwise at least limit.
  static uint32_t below(long limit) { return uint32_t(std::min(limit, long(UINT32_MAX))); }
  long areaError(int x, int y, int size, const uint16_t* cand, long limit = LONG_MAX) const {
    return long(blockError(input + index(x, y), width, cand, width, size, below(limit)));
  }

  // The first of n candidates for the size x size area at (x, y) below beat: its index, beat
  // lowered to its error; n when there is none.
  int firstAmong(int x, int y, int size, const uint16_t* const* candidates, int n, long& beat) const {
    uint32_t e = 0;
    int k = firstBelow(input + index(x, y), width, candidates, n, width, size, below(beat), e);
    if (k < n) beat = long(e);
    return k;
  }

  void place(int x, int y, int w, int h, const uint16_t* from) {
    copyWithTransform(w, h, 0, out.data() + index(x, y), from, width);
  }

  // The best motion copy within limit (spiral indexes near the centre; the first of the lowest
  // error) of the size x size area at (x, y), and its error; -1 and an error above limit when
  // there is none. Whole blocks skip the positions whose sums show that they cannot do better.
  long bestMotion(int x, int y, int size, AreaSums own, long limit, int& best) const {
    long beat = limit + 1;
    best = -1;
    uint32_t bounds[16][16];  // of the spiral's positions, (x - 7, y - 7) to (x + 8, y + 8)
    if (size == 8)
      for (int r = 0; r < 16; ++r) {
        int sy = y - 7 + r, first = std::max(0, x - 7), last = std::min(width - 8, x + 8);
        if (sy >= 0 && sy <= height - 8)
          sums.boundsAlong(own, first, sy, last - first + 1, &bounds[r][first - (x - 7)]);
      }
    const uint16_t* candidates[256];
    int spiral[256], count = 0;
    // Away from the edges every position of the spiral lies within the picture.
    bool within = x >= 7 && y >= 7 && x + 8 + size <= width && y + 8 + size <= height;
    for (int v = 0; v < 256; ++v) {
      int dx = spiralTable[v].dx, dy = spiralTable[v].dy;
      if (!within && (x + dx < 0 || x + dx + size > width || y + dy < 0 || y + dy + size > height)) continue;
      if (size == 8 && long(bounds[dy + 7][dx + 7]) >= beat) continue;
      candidates[count] = previous + index(x + dx, y + dy);
      spiral[count++] = v;
    }
    for (int i = 0; (i += firstAmong(x, y, size, candidates + i, count - i, beat)) < count; ++i)
      best = spiral[i];
    return best < 0 ? limit + 1 : beat;
  }

  // The DCT block at (x, y), decoded into out; the error of the result. Coded once for the
  // picture's encodings, kept in dct.
  long dctBlock(int x, int y) {
    size_t i = size_t(y / 8) * size_t(width / 8) + size_t(x / 8);
    uint16_t* decoded = dct->decoded.data() + index(x, y);
    std::vector<uint8_t>& nibbles = dct->nibbles[i];
    if (nibbles.empty()) {
      // Ringing that leaves the colour tables' range falls back to the block's mean colour.
      for (int kept : {64, 1}) {
        nibbles.clear();
        encodeDctBlock(input + index(x, y), width, quantiser, nibbles, kept);
        if (decodeDctBlockNibbles(nibbles.data(), nibbles.size(), decoded, width * 2) == DecodeError::None)
          break;
      }
      dct->errors[i] = areaError(x, y, 8, decoded);
    }
    place(x, y, 8, 8, decoded);
    return dct->errors[i];
  }
  const std::vector<uint8_t>& dctNibbles(int x, int y) const {
    return dct->nibbles[size_t(y / 8) * size_t(width / 8) + size_t(x / 8)];
  }

  // Displaced copies of the whole block from what is already decoded: the blocks above, to the
  // left, above left and above right, through every transform. The best within the limit.
  bool bestDisplaced(int x, int y, long limit, uint32_t& word, int& t) {
    static const InverseTransforms inverse;
    struct Candidate {
      int dx, dy;
    } candidates[4] = {{128, 8}, {136, 0}, {136, 8}, {120, 8}};
    // The block through each inverse, measured against the sources as they stand.
    uint16_t block[64], turned[8][64];
    for (int r = 0; r < 8; ++r) std::memcpy(block + 8 * r, input + index(x, y + r), 16);
    for (int tt = 0; tt < 8; ++tt) copyWithTransform(8, 8, inverse.of[tt], turned[tt], block, 8);
    long bestError = limit + 1;
    for (auto c : candidates) {
      int col = x + 128 - c.dx, row = y - c.dy;
      if (col < 0 || col + 8 > width || row < 0 || (c.dy == 0 && col + 8 > x)) continue;
      for (int tt = 0; tt < 8; ++tt) {
        long e = long(blockError(turned[tt], 8, out.data() + index(col, row), width, 8, below(bestError)));
        if (e < bestError) {
          bestError = e;
          word = uint32_t(c.dy) | uint32_t(c.dx) << 7;
          t = tt;
        }
      }
    }
    if (bestError > limit) return false;
    int col = x + 128 - int(word >> 7);
    copyWithTransform(8, 8, t, out.data() + index(x, y), out.data() + index(col, y - int(word & 127)), width);
    return true;
  }

  // Self-contained and panorama blocks: a DCT block, or a displaced copy when one is as good
  // and the DCT block is not already tiny. The DCT block is in out already, with its error.
  void intraBlock(int x, int y, bool panorama, long dctError, RowCode& row) {
    const std::vector<uint8_t>& nibbles = dctNibbles(x, y);
    uint32_t word = 0;
    int t = 0;
    long limit = std::max(tolerance * 64, dctError);
    if (nibbles.size() > 8 && bestDisplaced(x, y, limit, word, t)) {
      row.streams.bits(panorama ? 2 : 7, panorama ? 2 : 3);  // 10 or 111
      row.streams.bits(uint32_t(t >> 1), 2);
      row.streams.word(word | uint32_t(t & 1) << 15);
      return;
    }
    row.streams.bits(panorama ? 3 : 6, panorama ? 2 : 3);  // 11 or 110
    row.streams.nibbles(nibbles);
    ++row.dctBlocks;
  }

  // Keep or motion copy of a size x size area within the tolerance: code bits and 12-bit value.
  struct Copy {
    bool keep = false;
    int motion = -1;
  };
  bool copyWithin(int x, int y, int size, AreaSums own, Copy& c) const {
    long limit = tolerance * size * size;
    if (areaError(x, y, size, previous + index(x, y), limit + 1) <= limit) {
      c.keep = true;
      return true;
    }
    return bestMotion(x, y, size, own, limit, c.motion) <= limit;
  }
  void applyCopy(int x, int y, int size, const Copy& c) {
    place(x, y, size, size,
          previous +
              (c.keep ? index(x, y) : index(x + spiralTable[c.motion].dx, y + spiralTable[c.motion].dy)));
  }

  // A displaced copy from the previous picture for motion beyond the spiral's reach, within the
  // tolerance. First the words of the row's latest far copies (neighbours in a pan move alike);
  // when neither is close enough, a coarse search every 4 pixels over the whole range of the
  // word, which stops at the first position within the tolerance, else takes the best (the
  // first in the order of the words on a tie); then the best position's neighbours. The coarse
  // search measures two likely positions first, and skips the positions whose sums show that
  // they cannot do better than the best so far. Gives the word (flag 0) of a match within the
  // tolerance.
  bool farCopy(int x, int y, AreaSums own, RowCode& row, uint32_t& word) const {
    long limit = tolerance * 64, bestError = LONG_MAX;
    int bestDx = 0, bestDy = 0;
    auto valid = [&](int dx, int dy) {
      int col = x + 128 - dx, line = y + 64 - dy;
      return dx >= 0 && dx <= 255 && dy >= 0 && dy <= 127 && col >= 0 && col + 8 <= width && line >= 0 &&
             line + 8 <= height;
    };
    auto errorAt = [&](int dx, int dy, long limit) {
      return areaError(x, y, 8, previous + index(x + 128 - dx, y + 64 - dy), limit);
    };
    auto tryAt = [&](int dx, int dy) {
      if (!valid(dx, dy) || long(errorBound(own, sums.at(x + 128 - dx, y + 64 - dy))) >= bestError) return;
      long e = errorAt(dx, dy, bestError);
      if (e < bestError) bestError = e, bestDx = dx, bestDy = dy;
    };
    for (int i = 0; i < row.farCount; ++i) tryAt(int(row.farWords[i] >> 7), int(row.farWords[i] & 127));
    if (bestError > limit) {
      // The coarse best, as (error, order of the word), lowest first.
      long coarseError = LONG_MAX;
      int coarseDx = 0, coarseDy = 0;
      auto past = [](long e) { return e == LONG_MAX ? e : e + 1; };  // a limit that still measures e
      auto better = [&](int dx, int dy, long e) {
        return e < coarseError || (e == coarseError && (dy < coarseDy || (dy == coarseDy && dx < coarseDx)));
      };
      // The block in place and the best of the block before measured first: little motion, or
      // the same as the neighbour's, are the likeliest.
      for (uint32_t seed : {uint32_t(64 | 128 << 7), row.coarseWord}) {
        int dx = int(seed >> 7), dy = int(seed & 127);
        long e = valid(dx, dy) ? errorAt(dx, dy, past(coarseError)) : LONG_MAX;
        if (e <= coarseError && better(dx, dy, e)) coarseError = e, coarseDx = dx, coarseDy = dy;
      }
      // A coarse row's sources lie from column x + 128 - dx down to column 0 or out to the right
      // edge: their bounds go at once.
      int dxFirst = std::max(0, x + 136 - width), dxLast = std::min(252, x + 128);
      int left = x + 128 - dxLast, across = (dxLast - dxFirst) / 4 + 1;
      uint32_t bounds[64];
      for (int dy = 0; dy <= 127 && coarseError > limit; dy += 4) {
        int line = y + 64 - dy;
        if (line < 0 || line + 8 > height) continue;
        // Bit k is the column left + 4k: the highest bit is the first dx.
        const uint16_t* candidates[64];
        int columns[64], count = 0;
        for (uint64_t closer = sums.closerAlong(own, left, line, across, below(past(coarseError)), bounds);
             closer;) {
          int k = 63 - __builtin_clzll(closer);
          closer &= ~(uint64_t(1) << k);
          candidates[count] = previous + index(left + 4 * k, line);
          columns[count++] = left + 4 * k;
        }
        for (int i = 0; coarseError > limit; ++i) {
          long e = past(coarseError);
          if ((i += firstAmong(x, y, 8, candidates + i, count - i, e)) >= count) break;
          int dx = x + 128 - columns[i];
          if (better(dx, dy, e)) coarseError = e, coarseDx = dx, coarseDy = dy;
        }
      }
      row.coarseWord = uint32_t(coarseDy | coarseDx << 7);
      if (coarseError < bestError) bestError = coarseError, bestDx = coarseDx, bestDy = coarseDy;
    }
    const uint16_t* candidates[49];
    int words[49], count = 0;
    for (int dy = bestDy - 3; dy <= bestDy + 3; ++dy)
      for (int dx = bestDx - 3; dx <= bestDx + 3; ++dx)
        if (valid(dx, dy) && long(errorBound(own, sums.at(x + 128 - dx, y + 64 - dy))) < bestError) {
          candidates[count] = previous + index(x + 128 - dx, y + 64 - dy);
          words[count++] = dy | dx << 7;
        }
    for (int i = 0; (i += firstAmong(x, y, 8, candidates + i, count - i, bestError)) < count; ++i)
      bestDx = words[i] >> 7, bestDy = words[i] & 127;
    word = uint32_t(bestDy) | uint32_t(bestDx) << 7;
    return bestError <= limit;
  }

  void predictedBlock(int x, int y, RowCode& row) {
    AreaSums own = areaSums(input + index(x, y), width);
    Copy whole;
    PictureStreams& streams = row.streams;
    if (copyWithin(x, y, 8, own, whole)) {
      if (whole.keep) {
        streams.bits(6, 3);  // 110
      } else {
        streams.bits(0, 2);  // 00
        streams.value(uint32_t(whole.motion));
      }
      return applyCopy(x, y, 8, whole);
    }
    uint32_t word = 0;
    if (farCopy(x, y, own, row, word)) {
      streams.bits(2, 3);  // 010, transform 0
      streams.bits(0, 3);
      streams.word(word);
      if (row.farCount == 0 || row.farWords[0] != word) {
        row.farWords[1] = row.farWords[0];
        row.farWords[0] = word;
        row.farCount = std::min(row.farCount + 1, 2);
      }
      return place(x, y, 8, 8, previous + index(x + 128 - int(word >> 7), y + 64 - int(word & 127)));
    }
    Copy quads[4];
    bool split = true;
    for (int q = 0; q < 4 && split; ++q)
      split = copyWithin(x + 4 * (q & 1), y + 4 * (q >> 1), 4, {}, quads[q]);
    if (split) {
      streams.bits(14, 4);  // 1110
      for (int q = 0; q < 4; ++q) {
        if (quads[q].keep) {
          streams.bits(4, 3);  // 100
        } else {
          streams.bits(0, 2);  // 00
          streams.value(uint32_t(quads[q].motion));
        }
        applyCopy(x + 4 * (q & 1), y + 4 * (q >> 1), 4, quads[q]);
      }
      return;
    }
    dctBlock(x, y);
    streams.bits(3, 3);  // 011
    streams.nibbles(dctNibbles(x, y));
    ++row.dctBlocks;
  }

  EncodedPicture finish(int32_t qualityField) {
    PictureStreams streams;
    for (const RowCode& row : rows) {
      streams.append(row.streams);
      result.dctBlocks += row.dctBlocks;
    }
    result.blocks = (width / 8) * (height / 8);
    result.data = streams.finish(qualityField);
    result.decoded = std::move(out);
    return std::move(result);
  }

  // Every row of blocks at once: a predicted block copies only from the previous picture.
  EncodedPicture predicted() {
    platform::parallelFor(int(rows.size()), encoderThreads, [this](int r) {
      for (int x = 0; x < width; x += 8) predictedBlock(x, 8 * r, rows[size_t(r)]);
    });
    return finish(quality);
  }

  // The DCT blocks of every row at once; then each block's choice between its DCT block and a
  // displaced copy of the blocks decoded before it (above left, above, above right, left): the
  // rows again at once, each as far behind the row above as those copies need.
  EncodedPicture intra(int32_t qualityField, bool panorama) {
    int across = width / 8, down = height / 8;
    std::vector<long> errors(static_cast<size_t>(across) * size_t(down));
    platform::parallelFor(down, encoderThreads, [&](int r) {
      for (int c = 0; c < across; ++c) errors[size_t(r * across + c)] = dctBlock(8 * c, 8 * r);
    });
    std::vector<std::atomic<int>> done(static_cast<size_t>(down));  // blocks finished in each row
    platform::parallelFor(down, encoderThreads, [&](int r) {
      for (int c = 0; c < across; ++c) {
        if (r > 0)
          for (int need = std::min(c + 2, across), now; (now = done[size_t(r - 1)].load()) < need;)
            done[size_t(r - 1)].wait(now);
        intraBlock(8 * c, 8 * r, panorama, errors[size_t(r * across + c)], rows[size_t(r)]);
        done[size_t(r)].store(c + 1);
        done[size_t(r)].notify_all();
      }
    });
    return finish(qualityField);
  }
};

}  // namespace

EncodedPicture encodeSelfContained(const uint16_t* picture, int quality, DctBlocks* blocks) {
  return Encoder(picture, nullptr, videoWidth, videoHeight, quality, blocks).intra(-quality, false);
}

EncodedPicture encodePredicted(const uint16_t* picture, const uint16_t* previous, int quality,
                               DctBlocks* blocks) {
  return Encoder(picture, previous, videoWidth, videoHeight, quality, blocks).predicted();
}

EncodedPicture encodePanoramaPicture(const uint16_t* panorama, int quality) {
  return Encoder(panorama, nullptr, panoramaWidth, panoramaHeight, quality, nullptr).intra(quality, true);
}

double pictureSnr(const uint16_t* a, const uint16_t* b, size_t pixels) {
  double sum = 0;
  for (size_t i = 0; i < pixels; ++i) {
    uint8_t c[6];
    graphics::pixelToRgb(a[i], 16, c[0], c[1], c[2]);
    graphics::pixelToRgb(b[i], 16, c[3], c[4], c[5]);
    for (int k = 0; k < 3; ++k) sum += double(c[k] - c[k + 3]) * (c[k] - c[k + 3]);
  }
  double mse = sum / (3.0 * double(pixels));
  return mse == 0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / mse);
}

}  // namespace video
