// Painting and blending: the blend modes on rows and columns, clipping,
// strokes and their rounding, the brush, averaging and clone mode.
#include <gtest/gtest.h>
#include <orvex/imgproc/canvas.h>
#include <orvex/imgproc/paint.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace paint_test {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Owns the library canvas, so freecanvas also runs when a failed ASSERT leaves a test early.
struct Canvas {
  orvex::canvas* cv;
  Canvas(int w, int h, std::uint32_t fill) : cv(orvex::newcanvas(w, h)) {
    // Sets a known colour in all w * h pixels, so the tests can tell painted pixels from untouched
    // ones.
    std::fill(cv->pixels, cv->pixels + w * h, fill);
  }
  ~Canvas() { orvex::freecanvas(cv); }
  // Does no range check: x and y must lie on the canvas, or the index lands in another row or
  // outside the array.
  std::uint32_t& at(int x, int y) { return cv->pixels[y * cv->xsize + x]; }
};

int red(std::uint32_t p) { return p & 0xFF; }
int luminance(std::uint32_t p) {
  // The weights add up to 256 and 127 rounds the result, so a grey keeps its value: 128 gives
  // (32768 + 127) >> 8 = 128.
  return (79 * (p & 0xFF) + 156 * (p >> 8 & 0xFF) + 21 * (p >> 16 & 0xFF) + 127) >> 8;
}

// These settings live in the library and outlast a test, so tests that depend on them start here.
// The blend mode, the colour and the stroke count are not reset; a test sets the first two itself.
void reset_state() {
  orvex::setnegalpha(0);
  orvex::setclonemode(0);
  orvex::setalpha(1);
  orvex::setalphascale(1);
}

// The rounding bias of the current stroke: painting red 1 on black with
// coverage i gives (i + bias) >> 8, so exactly `bias` of the coverages
// 1..255 reach 1.
int measure_bias() {
  Canvas c(255, 1, 0);
  Bytes cover(255);
  // Pixel i gets coverage i + 1, so the row holds the values 1 to 255 once each.
  for (int i = 0; i < 255; ++i) cover[i] = std::uint8_t(i + 1);
  // The colour and the blend mode stay changed on return, so callers choose their own colour after
  // measuring.
  orvex::setcurcolor(0x000001);
  orvex::setblend(orvex::blend_paint);
  orvex::blendrow(c.cv, cover.data(), 0, 0, 255, 0);
  int ones = 0;
  // The pixels are 0 or 1, so their sum is the bias. With a bias of 128 the coverages 128 to 255
  // reach 1, which makes 128 ones.
  for (int x = 0; x < 255; ++x) ones += red(c.at(x, 0));
  return ones;
}

// Mirrors the low eight bits and drops the rest, so a count of 256 starts again at 0. For example
// 1 gives 128, 2 gives 64 and 3 gives 192.
int bit_reverse8(int n) {
  int r = 0;
  for (int bit = 0; bit < 8; ++bit)
    if (n & (1 << bit)) r |= 0x80 >> bit;
  return r;
}

TEST(Paint, StrokesRoundWithTheBitReversedStrokeCount) {
  reset_state();
  orvex::beginstroke();
  // Earlier tests have begun strokes too, so the count at this point is not known. Reversing the
  // bits twice gives the number back, which turns the measured bias into the count modulo 256.
  int count = bit_reverse8(measure_bias());
  for (int i = 1; i < 9; ++i) {
    orvex::beginstroke();
    EXPECT_EQ(measure_bias(), bit_reverse8(count + i)) << "stroke " << i;
  }
}

TEST(Paint, FullCoverageStopsJustShortOfTheColour) {
  reset_state();
  orvex::beginstroke();
  int bias = measure_bias();
  Canvas c(4, 4, 0xFF000000);
  orvex::setcurcolor(0xFFFFFF);
  const std::uint8_t full[2] = {255, 255};
  orvex::blendrow(c.cv, full, 1, 1, 2, 0);
  // White on black at coverage 255 gives (255 * 255 + bias) >> 8. A bias of 255 makes that 65280
  // >> 8 = 255; a smaller one stays below 65280 and gives 254.
  int expected = bias == 255 ? 255 : 254;  // 254 in the first stroke of all
  EXPECT_EQ(c.at(1, 1), 0xFF000000u | std::uint32_t(expected) * 0x010101u) << "alpha kept";
  EXPECT_EQ(c.at(0, 1), 0xFF000000u);
  EXPECT_EQ(c.at(3, 1), 0xFF000000u);
  // The constant form paints the same values.
  Canvas d(4, 4, 0);
  // Runs over the whole width of row 2, and the check looks at its last pixel.
  orvex::constblendrow(d.cv, 255, 0, 2, 4, 0);
  EXPECT_EQ(d.at(3, 2) & 0xFF, std::uint32_t(expected));
}

TEST(Paint, RunsAreClippedToTheCanvas) {
  reset_state();
  orvex::setblend(orvex::blend_paint);
  orvex::setcurcolor(0xFFFFFF);
  Canvas c(6, 5, 0);
  // A run starting at x = -4 loses its first four values, so column 0 gets 250. Were the pointer
  // not moved along, it would get 10 and stay almost black.
  const Bytes ramp{10, 20, 30, 40, 250, 250, 250, 250, 250, 250};
  orvex::blendrow(c.cv, ramp.data(), -4, 0, 10, 1);  // starts left, ends right of it
  EXPECT_GE(red(c.at(0, 0)), 248) << "the coverage pointer skips the clipped part";
  EXPECT_GE(red(c.at(5, 0)), 248);
  // The column starts at y = -8, so just the last two of its ten values fall on the canvas, in
  // rows 0 and 1. Row 2 must stay black.
  orvex::blendcol(c.cv, ramp.data(), 2, -8, 10, 1);
  EXPECT_GE(red(c.at(2, 1)), 248);
  EXPECT_EQ(red(c.at(2, 2)), 0);
  orvex::blendrow(c.cv, ramp.data(), 0, 5, 10, 1);   // below the canvas
  orvex::blendrow(c.cv, ramp.data(), -10, 3, 10, 1);  // wholly left
  orvex::constblendrow(c.cv, 255, 6, 3, 4, 1);        // wholly right
  orvex::blendcol(c.cv, ramp.data(), 7, 0, 3, 1);     // right of it
  // Rows 0 and 1 were painted above, so the check that the four outside runs left no trace begins
  // at row 2.
  for (int y = 2; y < 5; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(c.at(x, y), 0u) << x << "," << y;
}

TEST(Paint, NegativeAlphaPushesAwayFromTheColourAndClamps) {
  reset_state();
  orvex::beginstroke();
  orvex::setblend(orvex::blend_paint);
  orvex::setcurcolor(0xFFFFFF);
  orvex::setnegalpha(1);
  Canvas c(2, 1, 0);
  c.at(0, 0) = 0x646464;  // 100
  const std::uint8_t half[2] = {128, 255};
  orvex::blendrow(c.cv, half, 0, 0, 2, 0);
  // The pixel moves away from white by half its distance: 100 - 155 * 128 / 256 is about 22.5. The
  // tolerance covers the stroke's rounding bias.
  EXPECT_NEAR(red(c.at(0, 0)), 100 - 155 / 2, 1);
  EXPECT_EQ(c.at(1, 0), 0u) << "clamped at black";
  // Negative alpha would otherwise stay on for whatever paints next in this process.
  reset_state();
}

TEST(Paint, TintKeepsEachPixelsLuminance) {
  reset_state();
  orvex::setblend(orvex::blend_tint);
  const std::uint32_t colours[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x3080C0, 0xFFFFFF, 0x000000,
                                   0x10F0F0};
  // Black and white are among both the colours and the pixels, so the ends of the luminance range
  // are covered as well.
  const std::uint32_t pixels[] = {0x000000, 0xFFFFFF, 0x808080, 0x2050F0, 0xF0A010, 0x0A0A0A};
  for (std::uint32_t colour : colours) {
    orvex::beginstroke();
    orvex::setcurcolor(colour);
    for (int a : {128, 255}) {
      Canvas c(6, 1, 0);
      for (int i = 0; i < 6; ++i) c.at(i, 0) = pixels[i];
      Bytes cover(6, std::uint8_t(a));
      orvex::blendrow(c.cv, cover.data(), 0, 0, 6, 0);
      for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(luminance(c.at(i, 0)), luminance(pixels[i]), 2)
            << std::hex << colour << " on " << pixels[i] << std::dec << " at " << a;
    }
  }
  // At full coverage a mid-grey pixel takes the colour's hue.
  orvex::setcurcolor(0x0000FF);
  // Pure red has luminance 79 and the grey 128, so the result lies (128 - 79) / (255 - 79) of the
  // way from red to white. That is 49 / 176, or 71 of 255 in green and blue.
  Canvas c(1, 1, 0x808080);
  const std::uint8_t full = 255;
  orvex::blendrow(c.cv, &full, 0, 0, 1, 0);
  EXPECT_GT(red(c.at(0, 0)), 200);
  EXPECT_NEAR(int(c.at(0, 0) >> 16 & 0xFF), 71, 1) << "the ramp climbs from red toward white";
}

TEST(Paint, LightenChangesOnlyDarkerPixelsAndDarkenTheOthers) {
  reset_state();
  orvex::setcurcolor(0x808080);
  const std::uint32_t row[] = {0x000000, 0x404040, 0x707070, 0x808080, 0xA0A0A0, 0xFFFFFF};
  for (int mode : {orvex::blend_lighten, orvex::blend_darken}) {
    orvex::setblend(mode);
    Canvas c(6, 1, 0);
    for (int i = 0; i < 6; ++i) c.at(i, 0) = row[i];
    // A coverage of 200 is enough to show a change: the closest pixel that should move, 0x70
    // against 0x80, shifts by about 16 * 200 / 256 = 12.
    Bytes cover(6, 200);
    orvex::blendrow(c.cv, cover.data(), 0, 0, 6, 0);
    for (int i = 0; i < 6; ++i) {
      bool darker = luminance(row[i]) < 128;
      // Lighten changes the darker pixels and darken the remaining ones, so the two truth values
      // must agree. The pixel equal to the colour has nowhere to move and stays in both modes.
      bool should_change = (mode == orvex::blend_lighten) == darker && row[i] != 0x808080;
      if (should_change)
        EXPECT_NE(c.at(i, 0), row[i]) << "mode " << mode << " pixel " << i;
      else
        EXPECT_EQ(c.at(i, 0), row[i]) << "mode " << mode << " pixel " << i;
    }
  }
}

TEST(Paint, BrushOnePixelWidePaintsNothingAndWiderDabsUndoExactly) {
  reset_state();
  orvex::setblend(orvex::blend_paint);
  orvex::setcurcolor(0xFFFFFF);
  Canvas c(40, 40, 0xFF000000);
  // The undo state has to be saved before the first dab, since the last loop expects the canvas as
  // it was here.
  orvex::addundo(c.cv);
  orvex::setcurwidth(1);
  orvex::drawbrush(c.cv, 20, 20);
  for (int i = 0; i < 40 * 40; ++i) ASSERT_EQ(c.cv->pixels[i], 0xFF000000u);

  orvex::setcurwidth(9);
  orvex::drawbrush(c.cv, 20, 20);
  EXPECT_GT(red(c.at(20, 20)), 200) << "full in the middle";
  EXPECT_LT(red(c.at(16, 16)), red(c.at(20, 20))) << "soft at the rim";
  // The point lies 6 pixels from the centre, beyond the half width of 4.5.
  EXPECT_EQ(c.at(26, 20), 0xFF000000u) << "round and no wider than the brush";
  EXPECT_EQ(c.at(20, 20) >> 24, 0xFFu);
  orvex::drawbrush(c.cv, 1, 1);  // partly outside: clipped
  // A single undo takes back both dabs, the clipped one included, because addundo was called once
  // before them.
  orvex::undopaint(c.cv);
  for (int i = 0; i < 40 * 40; ++i) ASSERT_EQ(c.cv->pixels[i], 0xFF000000u) << i;
}

TEST(Paint, AveragingMeasuresWithoutPaintingAndCountsInSixtyFourBits) {
  reset_state();
  // The totals add up over calls, so they are cleared first. With nothing measured, avg_get
  // answers mid-grey.
  orvex::avg_clear();
  EXPECT_EQ(orvex::avg_get(), 0x808080u);

  orvex::setblend(orvex::blend_average);
  Canvas c(500, 300, 0xFFFFFFFF);
  Bytes cover(500, 255);
  orvex::beginstroke();
  // Value times coverage, summed over 150,000 white pixels, is 255 * 255 * 150,000, about 9.75e9
  // for one channel. That is more than 32 bits hold.
  for (int y = 0; y < 300; ++y) orvex::blendrow(c.cv, cover.data(), 0, y, 500, 0);
  EXPECT_EQ(c.at(7, 7), 0xFFFFFFFFu) << "the canvas is not changed";
  std::uint32_t white = orvex::avg_get();  // 150,000 pixels
  EXPECT_GE(white & 0xFF, 0xFEu);
  EXPECT_EQ(white >> 8 & 0xFF, white & 0xFF);
  // The average comes back with its top byte clear, although the canvas had alpha 255.
  EXPECT_LT(white, 0x1000000u);

  orvex::avg_clear();
  Canvas g(10, 1, 0x204060);
  // Coverage 256 stands for the whole here, so no part of the value is lost, unlike at 255.
  orvex::constblendrow(g.cv, 256, 0, 0, 10, 0);
  EXPECT_EQ(orvex::avg_get(), 0x204060u) << "the constant form averages exactly";
}

// A source canvas whose pixel (x, y) is x in red and y in green.
struct NumberedSource : Canvas {
  // The base constructor has made and cleared the canvas before the numbers are filled in. From x
  // = 256 on, the higher bits of x run into the green byte.
  NumberedSource(int w, int h) : Canvas(w, h, 0) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) at(x, y) = std::uint32_t(x) | std::uint32_t(y) << 8;
  }
};

// Reads and then clones a stroke of full-coverage row runs.
void clone_stroke(orvex::canvas* target, const std::vector<std::array<int, 3>>& runs) {
  // One coverage array serves all runs, so it must be at least as long as the longest of them,
  // 1000 pixels in these tests.
  Bytes cover(2000, 255);
  orvex::readpix_init();
  orvex::setblend(orvex::blend_read);
  for (const auto& r : runs) orvex::blendrow(target, cover.data(), r[0], r[1], r[2], 1);
  // The clone pass goes over the same runs in the same order as the reading pass, and readpix_init
  // comes before both, so that run and record belong together.
  orvex::readpix_init();
  orvex::setblend(orvex::blend_paint);
  orvex::setclonemode(1);
  for (const auto& r : runs) orvex::blendrow(target, cover.data(), r[0], r[1], r[2], 1);
  orvex::setclonemode(0);
}

TEST(Paint, CloneCopiesSourceRunsButNotOnesEndingAtTheSourcesEdge) {
  reset_state();
  NumberedSource src(10, 4);
  Canvas c(10, 4, 0);
  orvex::clonesource(src.cv, 0, 0);
  orvex::beginstroke();
  // The first run covers x = 2 to 5 and is copied. The second covers 5 to 9 and so ends in the
  // last column of the 10-pixel source.
  clone_stroke(c.cv, {{2, 1, 4}, {5, 2, 5}});
  EXPECT_NEAR(red(c.at(4, 1)), 4, 1);
  EXPECT_NEAR(int(c.at(4, 1) >> 8 & 0xFF), 1, 1);
  EXPECT_EQ(c.at(6, 2), 0u) << "the run ending at the right edge is not cloned";
}

TEST(Paint, HalfPixelCloneOffsetAlternatesBetweenWholeOffsets) {
  reset_state();
  Canvas src(20, 2, 0);
  for (int x = 0; x < 20; ++x) src.at(x, 0) = std::uint32_t(10 * x);
  orvex::clonesource(src.cv, 0.5, 0);
  std::vector<int> shifts;
  for (int stroke = 0; stroke < 4; ++stroke) {
    Canvas c(20, 2, 0);
    // The whole offset is settled anew for each stroke, so a call to beginstroke comes before each
    // clone.
    orvex::beginstroke();
    clone_stroke(c.cv, {{10, 0, 1}});
    // Red 10 x (10 + shift), less at most one for the coverage of 255.
    shifts.push_back((red(c.at(10, 0)) + 5) / 10 - 10);
  }
  // 0.5 rounds to 0 leaving 0.5, then 0.5 + 0.5 rounds to 1 leaving nothing;
  // earlier strokes decide which of the two comes first.
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(shifts[i] == 0 || shifts[i] == 1) << shifts[i];
    if (i > 0) {
      // Neighbours that add up to 1 must differ, which proves the alternation whichever offset
      // came first.
      EXPECT_EQ(shifts[i] + shifts[i - 1], 1) << "stroke " << i;
    }
  }
}

TEST(Paint, LongCloneStrokeKeepsWithinTheQueue) {
  reset_state();
  NumberedSource src(1500, 60);
  Canvas c(1500, 60, 0);
  orvex::clonesource(src.cv, 0, 0);
  orvex::beginstroke();
  std::vector<std::array<int, 3>> runs;
  // The runs end at x = 1000, well inside the 1500-pixel source, so the edge rule plays no part
  // here.
  for (int y = 0; y < 60; ++y) runs.push_back({1, y, 1000});  // 1001 words each
  clone_stroke(c.cv, runs);
  // 39 * 1001 = 39,039 words fit and 40 * 1001 = 40,040 do not, so row 38 is the last one cloned.
  // At x = 500 a bit of x falls into green and turns 38 into 39, which the tolerance allows.
  EXPECT_NEAR(int(c.at(500, 38) >> 8 & 0xFF), 38, 1) << "39 records fit in 40,000 words";
  EXPECT_EQ(c.at(500, 39), 0u);
  EXPECT_EQ(c.at(500, 59), 0u);
}

TEST(Paint, ClearFrameAndSample) {
  reset_state();
  orvex::setcurcolor(0x123456);
  Canvas c(5, 4, 0);
  orvex::framecanvas(c.cv);
  // The current colour was set without alpha, and the frame is drawn with alpha 255.
  EXPECT_EQ(c.at(0, 2), 0xFF123456u);
  EXPECT_EQ(c.at(4, 3), 0xFF123456u);
  EXPECT_EQ(c.at(2, 2), 0u);
  // Positions are fractions of the canvas size. 1.0 must give the last pixel and not one past it.
  const float corner[2] = {1.0f, 1.0f}, middle[2] = {0.5f, 0.5f};
  EXPECT_EQ(orvex::samplecanvas(c.cv, corner, 0), 0xFF123456u);
  EXPECT_EQ(orvex::samplecanvas(c.cv, middle, 0), 0u);
  orvex::clearcanvas(c.cv);
  EXPECT_EQ(c.at(2, 2), 0xFF123456u);
}

TEST(Paint, RandomTablesWrapAndShareTheirPosition) {
  orvex::setqrandstate(2038);
  // Position 2039 is the last one and the next call returns to 0. Putting the state back must
  // repeat the same number exactly.
  float a = orvex::qrand();
  EXPECT_EQ(orvex::getqrandstate(), 2039);
  orvex::qrand();
  EXPECT_EQ(orvex::getqrandstate(), 0);
  orvex::setqrandstate(2038);
  EXPECT_EQ(orvex::qrand(), a);
  float x, y;
  for (int i = 0; i < 2040; ++i) {
    orvex::getcircpos(&x, &y);
    // The points lie in a circle of radius about 0.707, the root of 0.5; the small addition allows
    // for float rounding.
    ASSERT_LE(x * x + y * y, 0.5f + 1e-5f);
    float q = orvex::qrand();
    ASSERT_GE(q, -0.5f);
    ASSERT_LT(q, 0.5f);
  }
}

}  // namespace

}  // namespace paint_test
