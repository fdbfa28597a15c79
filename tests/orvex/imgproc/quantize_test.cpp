// The median-cut quantiser.
#include <gtest/gtest.h>
#include <orvex/imgproc/quantize.h>

#include <cmath>
#include <vector>

namespace quantize_test {

namespace {

using Words = std::vector<std::uint32_t>;
using Shorts = std::vector<std::int16_t>;

// Expects values from 0 to 255: a larger one would spill into the next channel.
std::uint32_t rgb(int r, int g, int b) {
  return std::uint32_t(r) | std::uint32_t(g) << 8 | std::uint32_t(b) << 16;
}

struct Result {
  int colours;
  Shorts red, green, blue, indices;
};

Result quantise(const Words& pixels, int ncolors, int offset = 0, int by_count = 0) {
  // The indices start at -99, which no expected index equals, so a pixel left without one would
  // show.
  Shorts indices(pixels.size(), -99);
  orvex::cmap* map =
      orvex::qquant(pixels.data(), indices.data(), int(pixels.size()), offset, ncolors, by_count);
  // The colours are copied out, since freecmap releases the map before the result is returned.
  Result result{map->ncolors, Shorts(map->red, map->red + map->ncolors),
                Shorts(map->green, map->green + map->ncolors),
                Shorts(map->blue, map->blue + map->ncolors), indices};
  EXPECT_EQ(map->nchannels, 3);
  orvex::freecmap(map);
  return result;
}

TEST(Quantiser, TwoRedsGiveTwoColoursTheUpperFirst) {
  Words pixels(1000, rgb(0, 0, 0));
  pixels.insert(pixels.end(), 1000, rgb(10, 0, 0));
  Result r = quantise(pixels, 256);
  ASSERT_EQ(r.colours, 2);
  // The upper half of a split gets the lower index: red 10 is colour 0 and black colour 1.
  EXPECT_EQ(r.red, (Shorts{10, 0}));
  EXPECT_EQ(r.indices[0], 1);
  EXPECT_EQ(r.indices[1999], 0);

  Result offset = quantise(pixels, 256, 40);
  // The offset is added to the pixel indices: colour 1 becomes 41 and colour 0 becomes 40.
  EXPECT_EQ(offset.indices[0], 41);
  EXPECT_EQ(offset.indices[1999], 40);
}

TEST(Quantiser, SmallVarianceIsNotSplitUnlessCountingPixels) {
  // These are the colours that were split above, but with one pixel each the squared distances
  // from the mean add up to 50 instead of 50,000.
  const Words two = {rgb(0, 0, 0), rgb(10, 0, 0)};
  Result by_variance = quantise(two, 256);
  ASSERT_EQ(by_variance.colours, 1);
  EXPECT_EQ(by_variance.red[0], 5) << "the truncated mean, not a member";
  Result by_count = quantise(two, 256, 0, 1);
  EXPECT_EQ(by_count.colours, 2);

  Result one = quantise(Words(50, rgb(1, 2, 3)), 16, 7);
  ASSERT_EQ(one.colours, 1);
  EXPECT_EQ(one.red[0], 1);
  EXPECT_EQ(one.green[0], 2);
  EXPECT_EQ(one.blue[0], 3);
  EXPECT_EQ(one.indices, Shorts(50, 7));

  Result mean = quantise({rgb(0, 0, 0), rgb(255, 100, 1), rgb(100, 0, 0)}, 1);
  ASSERT_EQ(mean.colours, 1);
  // The means are cut off, not rounded: 355 / 3 gives 118, 100 / 3 gives 33 and 1 / 3 gives 0.
  EXPECT_EQ(mean.red[0], 118);
  EXPECT_EQ(mean.green[0], 33);
  EXPECT_EQ(mean.blue[0], 0);

  // No pixels still give a map, with no colours in it, and quantise frees it as usual.
  Result none = quantise({}, 256);
  EXPECT_EQ(none.colours, 0);
}

TEST(Quantiser, LargeBoxesKeepTheirVarianceInWideSums) {
  // Half a million pixels spread over all reds: the red variance sum is
  // about 2.7e9 and must not wrap, or the cut would go along blue.
  Words pixels;
  for (int i = 0; i < 500000; ++i) pixels.push_back(rgb(i % 256, 0, i % 16));
  Result r = quantise(pixels, 2);
  ASSERT_EQ(r.colours, 2);
  // A cut in the middle of red leaves means of 191.5 and 63.5. A cut along blue would leave both
  // reds near 127. Blue has the same spread in both halves, so its mean stays 7.5.
  EXPECT_NEAR(r.red[0], 191, 1);
  EXPECT_NEAR(r.red[1], 63, 1);
  EXPECT_NEAR(r.blue[0], 7, 1);
  EXPECT_NEAR(r.blue[1], 7, 1);
}

TEST(Quantiser, PictureColoursStayCloseToTheirPixels) {
  Words pixels;
  // The formulas keep red within 0 to 255, green up to 238 and blue between 7 and 247, so the
  // channels do not run into one another.
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 160; ++x)
      pixels.push_back(rgb(x * 255 / 159, y * 2, int(127 + 120 * std::sin(x * 0.1 + y * 0.05))));
  Result r = quantise(pixels, 256);
  EXPECT_GT(r.colours, 200);
  EXPECT_LE(r.colours, 256);
  // Each colour is the truncated mean of the pixels given its index.
  std::vector<std::int64_t> sums(r.colours * 3), counts(r.colours);
  double error = 0;
  for (std::size_t p = 0; p < pixels.size(); ++p) {
    int i = r.indices[p];
    ASSERT_GE(i, 0);
    ASSERT_LT(i, r.colours);
    ++counts[i];
    for (int c = 0; c < 3; ++c) sums[i * 3 + c] += pixels[p] >> (8 * c) & 0xFF;
    error += std::abs(int(pixels[p] & 0xFF) - r.red[i]) +
             std::abs(int(pixels[p] >> 8 & 0xFF) - r.green[i]) +
             std::abs(int(pixels[p] >> 16 & 0xFF) - r.blue[i]);
  }
  for (int i = 0; i < r.colours; ++i) {
    // A colour without pixels would be wasted, and the divisions below need a count above zero.
    ASSERT_GT(counts[i], 0);
    EXPECT_EQ(r.red[i], sums[i * 3] / counts[i]);
    EXPECT_EQ(r.green[i], sums[i * 3 + 1] / counts[i]);
    EXPECT_EQ(r.blue[i], sums[i * 3 + 2] / counts[i]);
  }
  // The error adds up three channels, so the bound allows 8 per channel on average.
  EXPECT_LT(error / pixels.size(), 24.0) << "mean distance of a pixel to its colour";
}

TEST(Quantiser, ColourCountsOutsideTheRangeEndTheProgram) {
  Words pixels(4, 0);
  Shorts indices(4);
  // The two calls lie just outside the allowed range, which runs from 1 to 256.
  EXPECT_EXIT(orvex::qquant(pixels.data(), indices.data(), 4, 0, 0, 0), testing::ExitedWithCode(1),
              "quant: num colors is less than 1");
  EXPECT_EXIT(orvex::qquant(pixels.data(), indices.data(), 4, 0, 257, 0),
              testing::ExitedWithCode(1), "quant: num colors exceeds 256");
}

TEST(Quantiser, SplitListsReverseTheOrderMet) {
  const Words pixels = {rgb(1, 50, 0), rgb(9, 10, 0), rgb(2, 60, 0), rgb(8, 5, 0)};
  orvex::qcell cells[4];
  // Links the cells in array order; splitlist then relinks these same cells, so it allocates
  // nothing that the test would have to free.
  for (int i = 0; i < 4; ++i) cells[i] = {i < 3 ? &cells[i + 1] : nullptr, &pixels[i]};
  orvex::qcell *low, *high;
  // Splits by green at 20. Cells are put at the front of their list as they are met, so greens 50,
  // 10, 60, 5 give 5, 10 below and 60, 50 above.
  orvex::splitlist(&cells[0], &low, &high, 20, 2);
  ASSERT_NE(low, nullptr);
  EXPECT_EQ(low->pixel, &pixels[3]);
  EXPECT_EQ(low->next->pixel, &pixels[1]);
  // Cell 1 pointed to cell 2 before the split, so the end of the low list has to be cut.
  EXPECT_EQ(low->next->next, nullptr);
  EXPECT_EQ(high->pixel, &pixels[2]);
  EXPECT_EQ(high->next->pixel, &pixels[0]);

  // The last argument chooses the channel. 4 matches none, so neither list receives a cell and
  // both come back empty.
  orvex::splitlist(high, &low, &high, 5, 4);
  EXPECT_EQ(low, nullptr);
  EXPECT_EQ(high, nullptr);
}

}  // namespace

}  // namespace quantize_test
