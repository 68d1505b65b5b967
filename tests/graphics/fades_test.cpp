// Tints, fades and cross-fades in both pixel formats, with their counters.
#include "graphics/fades.h"

#include "graphics_fixture.h"

namespace {

using graphics::Area;

// Checks the tint, the two fades and the cross-fade on 16-bit pixels, with six bits of green at
// depth 16 and five at depth 15. The first tests use small pictures with results worked out by
// hand and follow the counters through a whole fade. The later ones run on noise and compare every
// pixel, inside the area and around it, with a plain formula, once for each set of row loops the
// processor has. Depth, row loops and fade counters are globals, so a fade must run to its end or
// be reset before another starts.
struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};
// Splits a pixel into unscaled channel values, so white is (31,63,31) at depth 16 and (31,31,31)
// at depth 15. At depth 15 the top bit is masked away.
Rgb channels(uint16_t p, int depth) {
  return depth == 16 ? Rgb{p >> 11, (p >> 5) & 63, p & 31} : Rgb{(p >> 10) & 31, (p >> 5) & 31, p & 31};
}
// GoogleTest finds this by argument lookup and prints failed colours as numbers instead of raw
// bytes.
void PrintTo(const Rgb& c, std::ostream* os) { *os << "(" << c.r << "," << c.g << "," << c.b << ")"; }

class Fades : public graphics_test::GraphicsTest {
 protected:
  void TearDown() override {
    // fadeLoops outlives the test. Left on a narrower set, it would become widest in the next
    // fixture and the wider loops would no longer be tested.
    graphics::fadeLoops = widest;
    GraphicsTest::TearDown();
  }
  // Runs check with the plain row loops, then with each wider set the processor has.
  template <typename Check>
  void onEveryPath(Check check) {
    using graphics::FadeLoops;
    for (FadeLoops loops : {FadeLoops::kPlain, FadeLoops::kSse2, FadeLoops::kAvx2, FadeLoops::kAvx512}) {
      // Relies on the FadeLoops values rising with register width. Running a set above widest
      // could execute instructions that the processor lacks.
      if (loops > widest) continue;
      graphics::fadeLoops = loops;
      graphics::resetFades();  // a failed check may have stopped a fade half-way
      SCOPED_TRACE("row loops " + std::to_string(int(loops)));
      // A failed ASSERT inside check returns only from the lambda, so the remaining row loops are
      // still tried.
      check();
    }
  }
  // Read when the fixture is built, before the test body can change the global.
  const graphics::FadeLoops widest = graphics::fadeLoops;
  uint16_t white(int depth) { return depth == 16 ? 0xFFFF : 0x7FFF; }
  std::vector<uint16_t> a = std::vector<uint16_t>(8 * 6), b = a, d = a;
  // The first pixel is index 8 + 2 = 10, which is why the tests look at d[8 + 2]. Index 0 lies in
  // the border and must stay untouched.
  Area area(std::vector<uint16_t>& v) { return Area{v.data(), 1, 2, 8}; }  // 4 x 5 area at (1, 2)
};

// The colour is given in 8 bits and reduced to the pixel's own depth before averaging. At depth
// 16, (30,25,18) becomes (3,6,2): black gives (1,3,1), and white gives (34 >> 1, 69 >> 1, 33 >> 1)
// = (17,34,16).
TEST_F(Fades, TintBlendsHalfWayTowardTheColour) {
  struct Case {
    int depth;
    uint16_t pixel;
    Rgb expected;
  } cases[] = {{16, 0, {1, 3, 1}}, {15, 0, {1, 1, 1}}, {16, 0xFFFF, {17, 34, 16}}, {15, 0x7FFF, {17, 17, 16}}};
  for (auto& c : cases) {
    core::pixelDepth = c.depth;
    std::vector<uint16_t> screen(640 * 2, c.pixel);
    graphics::tintRect(screen.data(), screen.data(), 2, 3, 30, 25, 18);
    EXPECT_EQ(channels(screen[640 + 2], c.depth), c.expected) << c.depth;
    EXPECT_EQ(screen[3], c.pixel);  // outside the columns
  }
}

// Each call raises the level by 2 and scales the channels by level / 32, so the first gives 31 * 2
// >> 5 = 1. Call 16 reaches 32 and the full picture. Call 17 returns 34, and call 18 returns 0 and
// clears the counter.
TEST_F(Fades, FadeInRisesInEighteenSteps) {
  for (int depth : {16, 15}) {
    core::pixelDepth = depth;
    std::fill(a.begin(), a.end(), white(depth));
    std::vector<uint32_t> results;
    for (int call = 1; call <= 18; ++call) {
      results.push_back(graphics::fadeInStep(area(a), area(d), 4, 5));
      if (call == 1) { EXPECT_EQ(channels(d[8 + 2], depth), (depth == 16 ? Rgb{1, 3, 1} : Rgb{1, 1, 1})); }
      if (call == 15) { EXPECT_NE(d[8 + 2], white(depth)); }
      if (call == 16) { EXPECT_EQ(d[8 + 2], white(depth)); }
    }
    EXPECT_EQ(results.front(), 2u);
    EXPECT_EQ(results[16], 34u);
    EXPECT_EQ(results.back(), 0u);
    EXPECT_EQ(graphics::fadeInCounter, 0u);
    EXPECT_EQ(d[0], 0);  // outside the area
  }
}

// The level is subtracted here, not multiplied. Green at depth 16 is halved first so that it keeps
// pace with red and blue: 63 >> 1 = 31, less 2 is 29, doubled is 58. At call 15 the level is 30
// and one step of white is left.
TEST_F(Fades, FadeOutDropsEachChannelByTheLevel) {
  for (int depth : {16, 15}) {
    core::pixelDepth = depth;
    std::fill(a.begin(), a.end(), white(depth));
    EXPECT_EQ(graphics::fadeOutStep(area(a), area(d), 4, 5), 2u);
    EXPECT_EQ(channels(d[8 + 2], depth), (depth == 16 ? Rgb{29, 58, 29} : Rgb{29, 29, 29}));
    uint32_t r = 0;
    for (int call = 2; call <= 18; ++call) {
      r = graphics::fadeOutStep(area(a), area(d), 4, 5);
      if (call == 15) { EXPECT_NE(d[8 + 2], 0); }
      if (call == 16) { EXPECT_EQ(d[8 + 2], 0); }
    }
    EXPECT_EQ(r, 0u);
  }
}

TEST_F(Fades, CrossFadeBlendsTheChosenPixelsAndEndsOnTheNewPicture) {
  for (int depth : {16, 15})
    for (int pattern : {1, 0}) {
      core::pixelDepth = depth;
      for (size_t i = 0; i < a.size(); ++i) {
        a[i] = uint16_t(i % 3 ? white(depth) : i * 977);
        // The mask clears the top bit at depth 15. The blend builds its result from the channel
        // bits alone, so a stray bit in b could never show up in d.
        b[i] = uint16_t(i * 40503 & white(depth));
      }
      // A step writes only the chosen pixels, so the destination has to hold the old picture
      // before the first call.
      d = a;
      EXPECT_EQ(graphics::crossFadeStep(area(a), area(b), area(d), 4, 5, pattern), 16u);
      // Step 1 touches the odd columns (pattern 1) or the bottom-right pixel of each cell (0).
      for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c) {
          size_t i = size_t(1 + r) * 8 + 2 + c;
          bool chosen = pattern == 1 ? c % 2 == 1 : (r % 2 == 1 && c % 2 == 1);
          if (!chosen) { EXPECT_EQ(d[i], a[i]) << depth << pattern << r << c; }
        }
      uint32_t result = 16;
      int calls = 1;
      while (result) {
        result = graphics::crossFadeStep(area(a), area(b), area(d), 4, 5, pattern);
        ++calls;
      }
      // Sixteen calls bring the weight to 256, the whole new picture. Pattern 0 paints a quarter
      // of each cell per call, so three more calls are needed before all four pixels have been
      // written at full weight.
      EXPECT_EQ(calls, 19);
      for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c) EXPECT_EQ(d[(1 + r) * 8 + 2 + c], b[(1 + r) * 8 + 2 + c]);
      EXPECT_EQ(d[0], a[0]);
      EXPECT_EQ(graphics::crossFadeCounter, 0u);
    }
}

TEST_F(Fades, CrossFadeWeightsFollowTheFormula) {
  core::pixelDepth = 16;
  std::fill(a.begin(), a.end(), 0xFFFF);
  std::fill(b.begin(), b.end(), 0);
  d = a;
  graphics::crossFadeStep(area(a), area(b), area(d), 4, 5, 1);  // weight 16
  // Red is 0xFFFF - 4095 = 0xF000. Green is 0x7E0 - 126 = 0x762, masked to 0x760. Blue is 31 -
  // (496 >> 8) = 30.
  EXPECT_EQ(d[8 + 3], 0xF000 | 0x760 | 30);
  std::vector<uint16_t> same = a;
  // The single step above left the counter at 16, so without this the next fade would start
  // part-way.
  graphics::resetFades();
  d = a;
  for (int call = 0; call < 19; ++call) {
    graphics::crossFadeStep(area(a), area(same), area(d), 4, 5, 0);
    // Equal pictures have a difference of 0 at any weight, so no step may change a pixel.
    ASSERT_EQ(d, a) << call;
  }
}

// The blend as written: whole 16-bit values and channel parts, signed 32-bit products.
uint16_t referenceBlend(int a, int b, int w, int depth) {
  int redMask = depth == 16 ? 0xF800 : 0x7C00, greenMask = depth == 16 ? 0x7E0 : 0x3E0;
  // The whole pixels are subtracted, so the lower channels can borrow from red. Blending red on
  // its own would give other values for some pixels.
  int red = (a - (((a - b) * w) >> 8)) & redMask;
  int ga = a & greenMask, gb = b & greenMask;
  int green = (ga - (((ga - gb) * w) >> 8)) & greenMask;
  // The shift rounds down, also for negative products, so rising and falling channels differ. At
  // weight 16, blue from 31 to 0 drops by 496 >> 8 = 1, but from 0 to 31 it rises by 2, as -496 >>
  // 8 is -2.
  int blue = ((a & 31) - ((((a & 31) - (b & 31)) * w) >> 8)) & 31;
  return uint16_t(red | green | blue);
}

// Random full 16-bit pixels, so that unused bits and every channel value are covered.
std::vector<uint16_t> noise(size_t count, uint32_t seed) {
  std::vector<uint16_t> v(count);
  for (uint16_t& p : v) {
    seed = seed * 1103515245 + 12345;
    // Takes middle bits, since the lowest bits of such a generator repeat after a few steps. The
    // fixed seeds make every run use the same pixels.
    p = uint16_t(seed >> 8);
  }
  return v;
}

// Reverses channels, and leaves the top bit clear at depth 15. Comparing whole pixels with its
// result therefore also checks that the tint and the fades clear that bit.
uint16_t join(Rgb c, int depth) { return uint16_t(depth == 16 ? c.r << 11 | c.g << 5 | c.b : c.r << 10 | c.g << 5 | c.b); }

// Rows of 640 pixels; the areas start at an odd column and end in a part of a register.
constexpr int kRows = 7, kLeft = 3, kColumns = 83;

// The 83 columns leave a rest at every register width: 3 pixels after groups of 8 or 16, and 19
// after groups of 32.
TEST_F(Fades, TintMatchesThePlainFormula) {
  const std::vector<uint16_t> source = noise(640 * kRows, 99);
  struct Colour {
    int r, g, b;
  } colours[] = {{30, 25, 18}, {0, 0, 0}, {255, 255, 255}, {7, 250, 129}};
  onEveryPath([&] {
    for (int depth : {16, 15})
      for (const Colour& colour : colours)
        for (bool inPlace : {false, true}) {
          core::pixelDepth = depth;
          int greenMax = depth == 16 ? 63 : 31;
          int R = colour.r >> 3, G = colour.g >> (depth == 16 ? 2 : 3), B = colour.b >> 3;
          // The filler value goes into expected as well, so a write outside the 83 columns shows
          // up as a difference. In place, the source picture itself plays that part.
          std::vector<uint16_t> dest = inPlace ? source : std::vector<uint16_t>(source.size(), 0x1234);
          std::vector<uint16_t> expected = dest;
          for (int r = 0; r < kRows; ++r)
            for (int c = kLeft; c < kLeft + kColumns; ++c) {
              Rgb p = channels(source[r * 640 + c], depth);
              expected[r * 640 + c] = join({std::min((p.r + R) >> 1, 31), std::min((p.g + G) >> 1, greenMax),
                                            std::min((p.b + B) >> 1, 31)},
                                           depth);
            }
          const uint16_t* from = inPlace ? dest.data() + kLeft : source.data() + kLeft;
          graphics::tintRect(from, dest.data() + kLeft, kRows, kColumns, colour.r, colour.g, colour.b);
          ASSERT_EQ(dest, expected) << depth << " " << colour.r << "," << colour.g << "," << colour.b << " " << inPlace;
        }
  });
}

TEST_F(Fades, FadeStepsMatchThePlainFormulaAtEveryLevel) {
  const std::vector<uint16_t> source = noise(640 * kRows, 7);
  // Area holds a pointer to writable pixels, hence the cast. The picture serves both fades at all
  // levels, so it must only ever be read.
  const Area from{const_cast<uint16_t*>(source.data()), 0, kLeft, 640};
  onEveryPath([&] {
    for (int depth : {16, 15}) {
      core::pixelDepth = depth;
      std::vector<uint16_t> in(source.size(), 0x5A5A), out = in;
      for (int call = 1; call <= 18; ++call) {
        // Calls 16 to 18 all run at level 32, the end of the fade.
        int level = std::min(2 * call, 32);
        std::vector<uint16_t> expectedIn = in, expectedOut = out;
        for (int r = 0; r < kRows; ++r)
          for (int c = kLeft; c < kLeft + kColumns; ++c) {
            Rgb p = channels(source[r * 640 + c], depth);
            expectedIn[r * 640 + c] = join({p.r * level >> 5, p.g * level >> 5, p.b * level >> 5}, depth);
            auto down = [level](int v) { return v > level ? v - level : 0; };
            // The low bit of green is lost in the halving: at level 2, a green of 7 becomes 3,
            // then 1, then 2.
            Rgb q{down(p.r), depth == 16 ? down(p.g >> 1) << 1 : down(p.g), down(p.b)};
            expectedOut[r * 640 + c] = join(q, depth);
          }
        // The two fades take turns on purpose of the loop's design: each has its own counter, and
        // neither may move the other's.
        graphics::fadeInStep(from, Area{in.data(), 0, kLeft, 640}, kRows, kColumns);
        graphics::fadeOutStep(from, Area{out.data(), 0, kLeft, 640}, kRows, kColumns);
        ASSERT_EQ(in, expectedIn) << depth << " level " << level;
        ASSERT_EQ(out, expectedOut) << depth << " level " << level;
      }
      // A counter that is not back at 0 would also start the next depth at the wrong level.
      EXPECT_EQ(graphics::fadeInCounter, 0u);
      EXPECT_EQ(graphics::fadeOutCounter, 0u);
    }
  });
}

TEST_F(Fades, CrossFadeMatchesThePlainFormulaAtEveryStep) {
  // Random pictures, full 16-bit values, an area at an odd column and of odd size so that row
  // ends are covered too.
  constexpr int kWidth = 89, kHeight = 23;
  const std::vector<uint16_t> from = noise(kWidth * kHeight, 12345), to = noise(kWidth * kHeight, 54321);
  onEveryPath([&] {
    for (int depth : {16, 15})
      for (int pattern : {0, 1}) {
        core::pixelDepth = depth;
        std::vector<uint16_t> dest = from, expected = from;
        // These are the 19 steps of one whole cross-fade. The last one clears the counter, so the
        // next pattern starts afresh without a reset.
        for (uint32_t counter = 16; counter <= 304; counter += 16) {
          int w = int(std::min<uint32_t>(counter, 256));
          unsigned phase = counter >> 4;
          for (int r = 0; r < kHeight; ++r)
            for (int c = 0; c < kColumns; ++c) {
              // Pattern 0 phases: top-left, bottom-right, bottom-left, top-right of each cell.
              static const int cellRow[4] = {0, 1, 1, 0}, cellColumn[4] = {0, 1, 0, 1};
              // Rows and columns count from the corner of the area, not of the buffer. As the area
              // starts at column 3, the odd columns of pattern 1 are even ones in the buffer.
              bool chosen = pattern == 1 ? (c & 1) == int(phase & 1)
                                         : (r & 1) == cellRow[phase & 3] && (c & 1) == cellColumn[phase & 3];
              size_t i = size_t(r) * kWidth + kLeft + c;
              // Blends the two original pictures each time, never the previous result. Pixels not
              // chosen keep what an earlier step gave them, which is why expected is carried from
              // step to step.
              if (chosen) expected[i] = referenceBlend(from[i], to[i], w, depth);
            }
          auto area = [&](const std::vector<uint16_t>& v) { return Area{const_cast<uint16_t*>(v.data()), 0, kLeft, kWidth}; };
          graphics::crossFadeStep(area(from), area(to), area(dest), kHeight, kColumns, pattern);
          ASSERT_EQ(dest, expected) << depth << " " << pattern << " " << counter;
        }
      }
  });
}

}  // namespace
