// Whole-canvas colour operations and the 3 x 3 convolution.
#include <gtest/gtest.h>
#include <orvex/imgproc/canvas_ops.h>

#include <cstdlib>
#include <vector>

namespace canvas_ops_test {

namespace {

using Words = std::vector<std::uint32_t>;

// Packs red into the lowest byte and alpha into the highest. The casts come before the shifts
// because an alpha of 128 or more shifted as an int would reach the sign bit. The default alpha
// 0x5A is neither 0 nor 255, so an operation that clears or fills alpha is noticed.
std::uint32_t rgba(int r, int g, int b, int a = 0x5A) {
  return std::uint32_t(r) | std::uint32_t(g) << 8 | std::uint32_t(b) << 16 | std::uint32_t(a) << 24;
}
int red(std::uint32_t p) { return p & 0xFF; }
// The shift binds tighter than the mask, so this is (p >> 8) & 0xFF.
int green(std::uint32_t p) { return p >> 8 & 0xFF; }
int blue(std::uint32_t p) { return p >> 16 & 0xFF; }
// No mask is needed: p is unsigned and the shift leaves only the top byte.
int alpha(std::uint32_t p) { return p >> 24; }

// Every level in red, its inverse in green, a third of it in blue.
Words ramp() {
  // To find a given level in green, use index 255 minus that level: pixels[155] has green 100.
  // Blue goes no higher than 85.
  Words pixels;
  for (int i = 0; i < 256; ++i) pixels.push_back(rgba(i, 255 - i, i / 3));
  return pixels;
}

// Checks gammaop on a bare array, then through canvasop, which adds saving for undo and flushing
// around the same operation.
TEST(CanvasOps, GammaMapsThroughOneTableAndKeepsAlpha) {
  Words pixels = ramp();
  orvex::gammaop(pixels.data(), 256, 1.0);
  EXPECT_EQ(pixels, ramp()) << "exponent 1 is the identity";

  orvex::canvas* cv = orvex::newcanvas(16, 16);
  // The array still equals ramp(), as just checked, so the canvas starts from known levels.
  std::copy(pixels.begin(), pixels.end(), cv->pixels);
  // The undo step has to exist before the operation runs, or there would be nothing for undopaint
  // to bring back.
  orvex::addundo(cv);
  orvex::canvasop(cv, orvex::gammaop, 1 / 1.7);
  // 255 x (128 / 255) to the power 1 / 1.7 is about 170.0. The green check uses index 127, where
  // green is also 128, and so shows that both channels share one mapping.
  EXPECT_EQ(red(cv->pixels[128]), 170);
  EXPECT_EQ(green(cv->pixels[255 - 128]), 170);
  EXPECT_EQ(red(cv->pixels[0]), 0);
  EXPECT_EQ(red(cv->pixels[255]), 255);
  EXPECT_EQ(alpha(cv->pixels[128]), 0x5A);
  // A new canvas starts out dirty, so 0 here can only come from a flush.
  EXPECT_EQ(cv->dirty, 0) << "canvasop flushes";
  orvex::undopaint(cv);
  EXPECT_EQ(Words(cv->pixels, cv->pixels + 256), ramp()) << "canvasop saves for undo";
  orvex::freecanvas(cv);
}

// Checks several operations level by level, including arguments at or beyond the ends of their
// useful range.
TEST(CanvasOps, TableOperationsGiveTheirLevels) {
  Words pixels = ramp();
  // Equal lower and upper limits leave no range to stretch. The result must be a step at 127.5, so
  // 127 goes to 0 and 128 to 255, with no trouble from a zero width.
  orvex::imgexpop(pixels.data(), 256, 0.5, 0.5);
  for (int i = 0; i < 256; ++i) EXPECT_EQ(red(pixels[i]), i <= 127 ? 0 : 255) << i;

  pixels = ramp();
  // One level is too few to span black and white, and the result is the two levels 0 and 255.
  orvex::quantop(pixels.data(), 256, 1);
  for (int i = 0; i < 256; ++i) EXPECT_EQ(red(pixels[i]), i < 128 ? 0 : 255) << i;
  pixels = ramp();
  // A count above 256 behaves as 256 and changes nothing.
  orvex::quantop(pixels.data(), 256, 300);
  EXPECT_EQ(pixels, ramp()) << "256 levels is the identity";

  pixels = ramp();
  orvex::invertop(pixels.data(), 256);
  for (int i = 0; i < 256; ++i) EXPECT_EQ(pixels[i], rgba(255 - i, i, 255 - i / 3));

  pixels = ramp();
  // Each channel has its own factor: red 200 x 0.5 = 100, green 100 x 2 = 200, and green 200 x 2 =
  // 400, which is clamped to 255. Blue keeps its top level of 85.
  orvex::cscaleop(pixels.data(), 256, 0.5, 2.0, 1.0);
  EXPECT_EQ(red(pixels[200]), 100);
  EXPECT_EQ(green(pixels[255 - 100]), 200);
  EXPECT_EQ(green(pixels[255 - 200]), 255);
  EXPECT_EQ(blue(pixels[255]), 85);

  pixels = ramp();
  orvex::copyred(pixels.data(), 256);
  EXPECT_EQ(pixels[77], rgba(77, 77, 77));
}

// In this mode an operation changes only the red channel. Green is 255 - i both before and after,
// as the ramp made it, and blue stays at i / 3.
TEST(CanvasOps, GreyOnlyModeTouchesRedAlone) {
  Words pixels = ramp();
  // The mode is global. It is switched off again before any check, so the other tests work on all
  // channels.
  orvex::bwonly(1);
  orvex::invertop(pixels.data(), 256);
  orvex::bwonly(0);
  for (int i = 0; i < 256; ++i) EXPECT_EQ(pixels[i], rgba(255 - i, 255 - i, i / 3));
}

// Recomputes the expected pixels in the same integer arithmetic, so the comparison is exact and
// covers rounding as well as clamping.
TEST(CanvasOps, SaturationMovesTowardOrAwayFromGrey) {
  const Words colours = {rgba(200, 40, 90), rgba(10, 250, 30), rgba(128, 128, 128),
                         rgba(0, 0, 255)};
  for (double s : {0.0, 1.0, 2.0}) {
    Words pixels = colours;
    orvex::saturateop(pixels.data(), int(pixels.size()), s);
    for (std::size_t i = 0; i < colours.size(); ++i) {
      std::uint32_t p = colours[i];
      // The weights add up to 256, so the shift by 8 gives a weighted mean and a grey pixel keeps
      // its own level: 128 stays 128.
      int lum = (79 * red(p) + 156 * green(p) + 21 * blue(p)) >> 8;
      // A saturation of 1 gives 255 and not 256, so it is not quite the identity. For (200, 40,
      // 90) the luminance is 93, and red becomes (255 x 200 + 93) >> 8 = 199.
      int k = int(s * 255);
      auto expected = [&](int c) {
        // Above 1 the grey share turns negative and channels can leave the range. At 2, the same
        // red comes to 306 and is clamped to 255, while green 40 comes to -13 and is clamped to 0.
        return s == 0 ? lum : std::clamp((k * c + (256 - k) * lum) >> 8, 0, 255);
      };
      EXPECT_EQ(pixels[i], rgba(expected(red(p)), expected(green(p)), expected(blue(p))))
          << s << " " << i;
    }
  }
}

// Amounts of zero or less must leave the pixels as they are. A positive amount may move a level
// only in proportion to its distance from the nearer end of the range.
TEST(CanvasOps, NoiseStaysInRangeAndSparesBlackAndWhite) {
  Words pixels = ramp();
  orvex::addnoiseop(pixels.data(), 256, 0);
  orvex::addnoiseop(pixels.data(), 256, -1);
  EXPECT_EQ(pixels, ramp());

  Words noisy = ramp();
  orvex::addnoiseop(noisy.data(), 256, 0.3);
  int changed = 0;
  for (int i = 0; i < 256; ++i) {
    int v = red(noisy[i]);
    // Level 100 may move by at most 30, and level 127 by 38. Levels 0 and 255 have no room, which
    // is why both ends stay fixed.
    int room = int((i < 128 ? i : 255 - i) * 0.3f);
    EXPECT_LE(std::abs(v - i), room) << i;
    changed += v != i;
    EXPECT_EQ(alpha(noisy[i]), 0x5A);
  }
  // Guards against an operation that does nothing. The limit is well below 256 because the levels
  // next to the ends have no room and other levels may happen to draw no change.
  EXPECT_GT(changed, 100);
  EXPECT_EQ(red(noisy[0]), 0);
  EXPECT_EQ(red(noisy[255]), 255);
}

// Colours a grey ramp with several tones and checks that each level's weighted luminance stays
// near the level it started from.
TEST(CanvasOps, DuotoneKeepsEachLevelsLuminance) {
  auto grey_ramp = [] {
    Words pixels;
    for (int i = 0; i < 256; ++i) pixels.push_back(rgba(i, i, i));
    return pixels;
  };
  const double tones[][3] = {{1.0, 0.6, 0.2}, {1.0, 1.0, 1.0}, {0.1, 0.2, 0.9}};
  for (const double* tone : tones) {
    Words pixels = grey_ramp();
    orvex::duotoneop(pixels.data(), 256, tone[0], tone[1], tone[2]);
    for (int i = 16; i < 256; i += 16) {
      std::uint32_t p = pixels[i];
      // The same weights as in the saturation test, adding up to 256.
      int lum = (79 * red(p) + 156 * green(p) + 21 * blue(p)) >> 8;
      // The tolerance of 12 allows for the limits of building three separate byte curves; the test
      // asks for closeness, not equality.
      EXPECT_NEAR(lum, i, 12) << "tone " << tone[0] << " level " << i;
    }
  }
  // A black tone has no luminance to divide by; it still gives a grey curve.
  Words black = grey_ramp();
  orvex::duotoneop(black.data(), 256, 0, 0, 0);
  for (std::uint32_t p : black) EXPECT_TRUE(red(p) == green(p) && green(p) == blue(p));

  std::uint8_t curve[256];
  orvex::dtmkcurve(0.25, curve);
  EXPECT_EQ(curve[0], 0);
  EXPECT_EQ(curve[255], 255);
  // The curve keeps its ends and passes through the target at mid-scale. For 0.25 that is
  // squaring: 255 x (128 / 255) squared is about 64.
  EXPECT_NEAR(curve[128], 64, 2) << "a target of 0.25 is the plain square";
}

// Covers the special all-zero kernel, an ordinary kernel with clamping, and the refusal of
// canvases of different sizes.
TEST(CanvasOps, ConvolutionBlursSharpensAndChecksSizes) {
  orvex::canvas* source = orvex::newcanvas(6, 5);
  // Red rises steadily, green is flat and blue alternates. The width is even, so blue is the same
  // all the way down a column: 0 in even columns, 255 in odd ones.
  for (int i = 0; i < 30; ++i) source->pixels[i] = rgba(i * 8, 100, i % 2 ? 255 : 0, 0x11);
  orvex::canvas* destination = orvex::newcanvas(6, 5);
  std::fill(destination->pixels, destination->pixels + 30, 0xEE000000u);

  // A kernel of nine zeros does not give black but the plain average of the nine pixels, as the
  // sums below show.
  const int zeros[9] = {};
  orvex::convolve3(source, destination, zeros);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x) {
      std::uint32_t p = destination->pixels[y * 6 + x];
      EXPECT_EQ(alpha(p), 0xEE) << "alpha is the destination's";
      // Pixels on the edge lack a full set of neighbours and end up with colour 0.
      bool border = x == 0 || y == 0 || x == 5 || y == 4;
      if (border) {
        EXPECT_EQ(p & 0xFFFFFF, 0u) << x << "," << y;
        continue;
      }
      int sum = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) sum += red(source->pixels[(y + dy) * 6 + x + dx]);
      EXPECT_EQ(red(p), sum / 9) << x << "," << y;
      EXPECT_EQ(green(p), 100);
    }

  // The weights add up to 1, so a flat area keeps its value: 9 x 100 - 8 x 100 = 100.
  const int sharpen[9] = {-1, -1, -1, -1, 9, -1, -1, -1, -1};
  orvex::convolve3(source, destination, sharpen);
  // Column 1 is 255 with 0 on both sides: 9 x 255 - 2 x 255 = 1785, far above the range.
  EXPECT_EQ(blue(destination->pixels[1 * 6 + 1]), 255) << "clamped above";
  // Column 2 is 0 between two columns of 255: -6 x 255 = -1530, far below it.
  EXPECT_EQ(blue(destination->pixels[1 * 6 + 2]), 0) << "clamped below";
  EXPECT_EQ(green(destination->pixels[2 * 6 + 2]), 100) << "a flat channel stays";

  orvex::canvas* other = orvex::newcanvas(5, 5);
  std::fill(other->pixels, other->pixels + 25, 0x01020304u);
  testing::internal::CaptureStderr();
  orvex::convolve3(source, other, sharpen);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "convove3: source and dest canvases must be same size\n");
  // Pixel 12 is the centre of the 5 by 5 canvas, one that a convolution would have written had it
  // gone ahead.
  EXPECT_EQ(other->pixels[12], 0x01020304u);
  for (orvex::canvas* cv : {source, destination, other}) orvex::freecanvas(cv);
}

// Sets no positions for the copies; it checks only how much of the destination was covered and the
// range of the colours there.
TEST(CanvasOps, CollageKeepsThumbnailsInsideTheDestination) {
  orvex::canvas* source = orvex::newcanvas(200, 100);
  std::fill(source->pixels, source->pixels + 200 * 100, rgba(200, 200, 200));
  orvex::canvas* destination = orvex::newcanvas(300, 200);
  // Cleared to 0 in all four bytes, so a pixel that is not zero must have been written by
  // randcopy.
  std::fill(destination->pixels, destination->pixels + 300 * 200, 0u);
  orvex::randcopy(source, destination);
  int covered = 0;
  for (int i = 0; i < 300 * 200; ++i)
    if (destination->pixels[i] != 0) {
      ++covered;
      std::uint32_t p = destination->pixels[i];
      EXPECT_GE(red(p), 99);
      EXPECT_LE(blue(p), 100);
    }
  // At least 5000 of the 60000 pixels must be covered, so a call that places next to nothing
  // fails.
  EXPECT_GT(covered, 100 * 50);
  for (orvex::canvas* cv : {source, destination}) orvex::freecanvas(cv);
}

}  // namespace

}  // namespace canvas_ops_test
