// The HNM picture encoder: the block choices for the three picture kinds.
#include "video/picture_encoder.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "graphics/png_file.h"
#include "video/dct_block.h"
#include "video/dct_encoder.h"
#include "video/picture_decoder.h"
#include "video/picture_streams.h"

namespace video {

namespace {

// Squared error of two RGB 565 pixels over their channels, in 8-bit steps.
inline int pixelError(uint16_t a, uint16_t b) {
  int dr = ((a >> 11) - (b >> 11)) * 8, dg = (((a >> 5) & 63) - ((b >> 5) & 63)) * 4, db = ((a & 31) - (b & 31)) * 8;
  return dr * dr + dg * dg + db * db;
}

struct Encoder {
  Encoder(const uint16_t* in, const uint16_t* prev, int w, int h, int q)
      : input(in), previous(prev), width(w), height(h), quality(q), quantiser(q),
        out(size_t(w) * h), scratch(size_t(w) * h) {
    initPictureDecoder(16);
    setQuality(q);
    // Allowed mean squared error per pixel of a copy: none at quality 100, growing below.
    double step = (100 - q) / 4.0;
    tolerance = long(3 * step * step);
  }

  const uint16_t* input;
  const uint16_t* previous;
  int width, height, quality;
  DctQuantiser quantiser;
  std::vector<uint16_t> out, scratch;
  long tolerance;
  PictureStreams writer;
  EncodedPicture result;

  long index(int x, int y) const { return long(y) * width + x; }

  // Error of the w x h area at (x, y) against candidate pixels at cand (same stride), stopping
  // once it passes limit.
  long areaError(int x, int y, int w, int h, const uint16_t* cand, long limit) const {
    long e = 0;
    const uint16_t* in = input + index(x, y);
    for (int r = 0; r < h && e <= limit; ++r)
      for (int c = 0; c < w; ++c) e += pixelError(in[r * width + c], cand[r * width + c]);
    return e;
  }

  bool inside(long src, int w, int h) const {
    return src >= 0 && src + long(h - 1) * width + w - 1 < long(width) * height;
  }

  void place(int x, int y, int w, int h, const uint16_t* from) {
    copyWithTransform(w, h, 0, out.data() + index(x, y), from, width);
  }

  // Best motion copy (spiral indexes near the centre) of the w x h area at (x, y).
  long bestMotion(int x, int y, int w, int h, int& best) const {
    long bestError = LONG_MAX;
    best = -1;
    for (int v = 0; v < 256; ++v) {
      long src = index(x + spiralTable[v].dx, y + spiralTable[v].dy);
      if (!inside(src, w, h) || x + spiralTable[v].dx < 0 || x + spiralTable[v].dx + w > width) continue;
      long e = areaError(x, y, w, h, previous + src, bestError);
      if (e < bestError) {
        bestError = e;
        best = v;
      }
    }
    return bestError;
  }

  // The DCT block at (x, y): its nibbles, decoded into out; the error of the result.
  long dctBlock(int x, int y, std::vector<uint8_t>& nibbles) {
    // Ringing that leaves the colour tables' range falls back to the block's mean colour.
    for (int kept : {64, 1}) {
      nibbles.clear();
      encodeDctBlock(input + index(x, y), width, quantiser, nibbles, kept);
      std::vector<uint8_t> packed((nibbles.size() + 1) / 2);
      for (size_t i = 0; i < nibbles.size(); ++i) packed[i / 2] |= uint8_t(nibbles[i] << (4 * (i & 1)));
      startNibbleStream(packed.data(), packed.size());
      if (decodeDctBlock(out.data() + index(x, y), width * 2) == DecodeError::None) break;
    }
    return areaError(x, y, 8, 8, out.data() + index(x, y), LONG_MAX);
  }

  // Displaced copies of the whole block from what is already decoded: the blocks above, to the
  // left, above left and above right, through every transform. The best within the limit.
  bool bestDisplaced(int x, int y, long limit, uint32_t& word, int& t) {
    struct Candidate {
      int dx, dy;
    } candidates[4] = {{128, 8}, {136, 0}, {136, 8}, {120, 8}};
    long bestError = limit + 1;
    for (auto c : candidates) {
      int col = x + 128 - c.dx, row = y - c.dy;
      if (col < 0 || col + 8 > width || row < 0 || (c.dy == 0 && col + 8 > x)) continue;
      for (int tt = 0; tt < 8; ++tt) {
        copyWithTransform(8, 8, tt, scratch.data() + index(x, y), out.data() + index(col, row), width);
        long e = areaError(x, y, 8, 8, scratch.data() + index(x, y), bestError);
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
  // and the DCT block is not already tiny.
  void intraBlock(int x, int y, bool panorama) {
    std::vector<uint8_t> nibbles;
    long dctError = dctBlock(x, y, nibbles);
    uint32_t word = 0;
    int t = 0;
    long limit = std::max(tolerance * 64, dctError);
    if (nibbles.size() > 8 && bestDisplaced(x, y, limit, word, t)) {
      writer.bits(panorama ? 2 : 7, panorama ? 2 : 3);  // 10 or 111
      writer.bits(uint32_t(t >> 1), 2);
      writer.word(word | uint32_t(t & 1) << 15);
      return;
    }
    writer.bits(panorama ? 3 : 6, panorama ? 2 : 3);  // 11 or 110
    writer.nibbles(nibbles);
    ++result.dctBlocks;
  }

  // Keep or motion copy of a w x h area within the tolerance: code bits and 12-bit value.
  struct Copy {
    bool keep = false;
    int motion = -1;
  };
  bool copyWithin(int x, int y, int w, int h, Copy& c) const {
    long limit = tolerance * w * h;
    if (areaError(x, y, w, h, previous + index(x, y), limit) <= limit) {
      c.keep = true;
      return true;
    }
    return bestMotion(x, y, w, h, c.motion) <= limit;
  }
  void applyCopy(int x, int y, int w, int h, const Copy& c) {
    place(x, y, w, h, previous + (c.keep ? index(x, y) : index(x + spiralTable[c.motion].dx, y + spiralTable[c.motion].dy)));
  }

  // A displaced copy from the previous picture for motion beyond the spiral's reach: a coarse
  // search every 4 pixels over the whole range of the displacement word, then the best one's
  // neighbours. Gives the word (flag 0) of a match within the tolerance.
  bool farCopy(int x, int y, uint32_t& word) const {
    long limit = tolerance * 64, bestError = LONG_MAX;
    int bestDx = 0, bestDy = 0;
    auto tryAt = [&](int dx, int dy) {
      int col = x + 128 - dx, row = y + 64 - dy;
      if (dx < 0 || dx > 255 || dy < 0 || dy > 127 || col < 0 || col + 8 > width || row < 0 || row + 8 > height) return;
      long e = areaError(x, y, 8, 8, previous + index(col, row), bestError);
      if (e < bestError) bestError = e, bestDx = dx, bestDy = dy;
    };
    for (int dy = 0; dy <= 127; dy += 4)
      for (int dx = 0; dx <= 255; dx += 4) tryAt(dx, dy);
    int cx = bestDx, cy = bestDy;
    for (int dy = -3; dy <= 3; ++dy)
      for (int dx = -3; dx <= 3; ++dx) tryAt(cx + dx, cy + dy);
    word = uint32_t(bestDy) | uint32_t(bestDx) << 7;
    return bestError <= limit;
  }

  void predictedBlock(int x, int y) {
    Copy whole;
    if (copyWithin(x, y, 8, 8, whole)) {
      if (whole.keep) {
        writer.bits(6, 3);  // 110
      } else {
        writer.bits(0, 2);  // 00
        writer.value(uint32_t(whole.motion));
      }
      return applyCopy(x, y, 8, 8, whole);
    }
    uint32_t word = 0;
    if (farCopy(x, y, word)) {
      writer.bits(2, 3);  // 010, transform 0
      writer.bits(0, 3);
      writer.word(word);
      return place(x, y, 8, 8, previous + index(x + 128 - int(word >> 7), y + 64 - int(word & 127)));
    }
    Copy quads[4];
    bool split = true;
    for (int q = 0; q < 4 && split; ++q) split = copyWithin(x + 4 * (q & 1), y + 4 * (q >> 1), 4, 4, quads[q]);
    if (split) {
      writer.bits(14, 4);  // 1110
      for (int q = 0; q < 4; ++q) {
        if (quads[q].keep) {
          writer.bits(4, 3);  // 100
        } else {
          writer.bits(0, 2);  // 00
          writer.value(uint32_t(quads[q].motion));
        }
        applyCopy(x + 4 * (q & 1), y + 4 * (q >> 1), 4, 4, quads[q]);
      }
      return;
    }
    std::vector<uint8_t> nibbles;
    dctBlock(x, y, nibbles);
    writer.bits(3, 3);  // 011
    writer.nibbles(nibbles);
    ++result.dctBlocks;
  }

  template <typename Fn>
  EncodedPicture run(int32_t qualityField, Fn block) {
    for (int y = 0; y < height; y += 8)
      for (int x = 0; x < width; x += 8) {
        block(x, y);
        ++result.blocks;
      }
    result.data = writer.finish(qualityField);
    result.decoded = std::move(out);
    return std::move(result);
  }
};

}  // namespace

EncodedPicture encodeSelfContained(const uint16_t* picture, int quality) {
  Encoder e(picture, nullptr, videoWidth, videoHeight, quality);
  return e.run(-quality, [&e](int x, int y) { e.intraBlock(x, y, false); });
}

EncodedPicture encodePredicted(const uint16_t* picture, const uint16_t* previous, int quality) {
  Encoder e(picture, previous, videoWidth, videoHeight, quality);
  return e.run(quality, [&e](int x, int y) { e.predictedBlock(x, y); });
}

EncodedPicture encodePanoramaPicture(const uint16_t* panorama, int quality) {
  Encoder e(panorama, nullptr, panoramaWidth, panoramaHeight, quality);
  return e.run(quality, [&e](int x, int y) { e.intraBlock(x, y, true); });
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
