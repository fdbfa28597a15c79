// Inverse colour maps and the conversion of pixels to palette indices.
#include <gtest/gtest.h>
#include <orvex/imgproc/invmap.h>

#include <cmath>
#include <vector>

namespace invmap_test {

namespace {

using Bytes = std::vector<std::uint8_t>;
using Words = std::vector<std::uint32_t>;

// Checks inverse maps, which turn a colour into the index of the nearest palette entry, and
// ditarray, which applies them to pixels with or without error diffusion. Table entries are
// compared with a plain search, grey palettes with luminance, and dithered output with block
// averages. This helper packs a pixel the way ditarray reads it, red in the lowest byte, then
// green, then blue; the levels must lie in 0 to 255.
std::uint32_t rgb(int r, int g, int b) {
  return std::uint32_t(r) | std::uint32_t(g) << 8 | std::uint32_t(b) << 16;
}

TEST(InverseMap, CubeEntriesHoldTheNearestIndexLowestFirst) {
  const Bytes r = {0, 255, 255, 0, 0, 255}, g = {0, 0, 0, 255, 0, 255}, b = {0, 0, 0, 0, 255, 255};
  orvex::invmap* map = orvex::makeinvmap(r.data(), g.data(), b.data(), 6, 32);
  EXPECT_EQ(map->grey, 0);
  EXPECT_EQ(map->levels, 32);
  // Red varies fastest in the cube, then green, then blue.
  auto entry = [&](int ri, int gi, int bi) { return map->table[(bi * 32 + gi) * 32 + ri]; };
  EXPECT_EQ(entry(31, 0, 0), 1) << "red appears twice; the lower index wins";
  EXPECT_EQ(entry(0, 0, 0), 0);
  EXPECT_EQ(entry(31, 31, 31), 5);
  EXPECT_EQ(entry(3, 30, 2), 3);

  Bytes out(1);
  const std::uint32_t red = rgb(255, 0, 0);
  orvex::ditarray(map, &red, out.data(), 1, 1, 0);
  EXPECT_EQ(out[0], entry(31, 0, 0));

  // Exhaustive check against a plain search over a mixed palette.
  Bytes pr, pg, pb;
  // The multipliers are odd, so none of the channels repeats a value within the 40 entries.
  for (int i = 0; i < 40; ++i) {
    pr.push_back(std::uint8_t(i * 37 % 256));
    pg.push_back(std::uint8_t(i * 91 % 256));
    pb.push_back(std::uint8_t(i * 53 % 256));
  }
  orvex::invmap* mixed = orvex::makeinvmap(pr.data(), pg.data(), pb.data(), 40, 8);
  for (int bi = 0; bi < 8; ++bi)
    for (int gi = 0; gi < 8; ++gi)
      for (int ri = 0; ri < 8; ++ri) {
        // Cube steps stand for levels spread over 0 to 255, rounded down: step 3 of 7 is 109. The
        // starting distance exceeds the largest possible one, 3 * 255 * 255 = 195075, so some
        // entry is always chosen.
        int cr = ri * 255 / 7, cg = gi * 255 / 7, cb = bi * 255 / 7, best = 200000, index = -1;
        for (int i = 0; i < 40; ++i) {
          int d = (cr - pr[i]) * (cr - pr[i]) + (cg - pg[i]) * (cg - pg[i]) +
                  (cb - pb[i]) * (cb - pb[i]);
          // The strict comparison keeps the first of several equally near entries, matching the
          // rule of the map.
          if (d < best) best = d, index = i;
        }
        ASSERT_EQ(mixed->table[(bi * 8 + gi) * 8 + ri], index);
      }
  orvex::freeinvmap(mixed);
  orvex::freeinvmap(map);
}

TEST(InverseMap, GreyPalettesAreIndexedByLuminance) {
  const Bytes grey = {0, 100, 200};
  orvex::invmap* map = orvex::makeinvmap(grey.data(), grey.data(), grey.data(), 3, 32);
  EXPECT_EQ(map->grey, 1);
  EXPECT_EQ(map->levels, 256) << "whatever levels were asked";
  EXPECT_EQ(map->table[49], 0);
  EXPECT_EQ(map->table[50], 0) << "a tie goes to the lower index";
  EXPECT_EQ(map->table[51], 1);
  // Luminance 78 is nearest to 100, 155 is nearer to 200 than to 100, and 120 goes to 100, hence
  // indices 1, 2 and 1.
  const Words pixels = {rgb(255, 0, 0), rgb(0, 255, 0), rgb(120, 120, 120)};
  Bytes out(3);
  orvex::ditarray(map, pixels.data(), out.data(), 3, 1, 0);
  EXPECT_EQ(out, (Bytes{1, 2, 1})) << "red has luminance 78, green 155";
  orvex::freeinvmap(map);

  // An empty palette still gives a usable map, and its pixels come out as 255.
  orvex::invmap* empty = orvex::makeinvmap(nullptr, nullptr, nullptr, 0, 16);
  orvex::ditarray(empty, pixels.data(), out.data(), 3, 1, 1);
  EXPECT_EQ(out, (Bytes{255, 255, 255}));
  orvex::freeinvmap(empty);
}

TEST(InverseMap, DitherKeepsTheAverageColour) {
  const Bytes r = {0, 255, 0, 0, 255}, g = {0, 0, 255, 0, 255}, b = {0, 0, 0, 255, 255};
  orvex::invmap* map = orvex::makeinvmap(r.data(), g.data(), b.data(), 5, 16);
  const int w = 64, h = 48;
  Words pixels(w * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) pixels[y * w + x] = rgb(x * 4, y * 5, 128);
  Bytes out(w * h);
  for (int dither : {0, 1}) {
    orvex::ditarray(map, pixels.data(), out.data(), w, h, dither);
    // Average over 8 x 8 blocks, where error diffusion must stay close.
    double worst = 0;
    // Both sides of the image are multiples of 8, so the blocks cover it exactly, and 64 pixels a
    // block is the divisor below.
    for (int by = 0; by < h; by += 8)
      for (int bx = 0; bx < w; bx += 8) {
        double want[3] = {}, got[3] = {};
        for (int y = by; y < by + 8; ++y)
          for (int x = bx; x < bx + 8; ++x) {
            std::uint32_t p = pixels[y * w + x];
            int i = out[y * w + x];
            want[0] += p & 0xFF, want[1] += p >> 8 & 0xFF, want[2] += p >> 16 & 0xFF;
            got[0] += r[i], got[1] += g[i], got[2] += b[i];
          }
        // Keeps the largest error of a block's mean in any channel. Blue shows why the passes
        // differ: the source is 128 but the palette offers just 0 and 255, so a block of a single
        // index misses by at least 127.
        for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(want[c] - got[c]) / 64);
      }
    if (dither)
      EXPECT_LT(worst, 40) << "diffused errors keep block averages";
    else
      EXPECT_GT(worst, 80) << "without dither the palette's coarseness shows";
  }
  orvex::freeinvmap(map);
}

TEST(InverseMap, ThresholdDropsSmallErrors) {
  // The red entry keeps the palette from being grey, so the colour cube is used rather than the
  // luminance table.
  const Bytes r = {0, 8, 255}, g = {0, 8, 0}, b = {0, 8, 0};
  orvex::invmap* map = orvex::makeinvmap(r.data(), g.data(), b.data(), 3, 32);
  Words pixels(20 * 4, rgb(3, 3, 3));
  Bytes out(pixels.size());
  orvex::ditthresh(0);
  // A level of 3 is nearer to 0 than to 8, so entry 1 can appear only where carried errors raise a
  // pixel past the midpoint of 4.
  orvex::ditarray(map, pixels.data(), out.data(), 20, 4, 1);
  int lifted = 0;
  for (std::uint8_t i : out) lifted += i == 1;
  EXPECT_GT(lifted, 10) << "errors of 3 add up to the next level";
  orvex::ditthresh(4);
  orvex::ditarray(map, pixels.data(), out.data(), 20, 4, 1);
  EXPECT_EQ(out, Bytes(out.size(), 0)) << "errors from -3 to 3 are dropped";
  // The threshold is not tied to a map and outlives the call, so it is put back to 0 for later
  // dithering.
  orvex::ditthresh(0);
  orvex::freeinvmap(map);
}

}  // namespace

}  // namespace invmap_test
