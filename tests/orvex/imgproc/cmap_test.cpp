// Palettes, their files and colour lookups.
#include <gtest/gtest.h>
#include <orvex/imgproc/cmap.h>
#include <orvex/imgproc/sgi_image.h>

#include <string>
#include <vector>

#include "test_files.h"

namespace cmap_test {

namespace {

using testing_files::TempDir;
using Shorts = std::vector<std::int16_t>;

// Builds palettes from 16-bit channel arrays, writes them as SGI images and reads them back to
// compare, then looks colours up by nearest distance and samples entries as fractions. This helper
// copies a channel into a vector so that a mismatch prints its values rather than a pointer; p
// must hold at least n values. Maps from newcmap and readcmap belong to the test, which gives them
// back through freecmap.
Shorts values(const std::int16_t* p, int n) { return Shorts(p, p + n); }

TEST(ColourMap, FilesRoundTripWithAndWithoutAlpha) {
  TempDir dir;
  const Shorts r = {0, 255, 10, 128}, g = {1, 2, 3, 4}, b = {200, 100, 50, 25}, a = {255, 0, 9, 77};
  for (bool with_alpha : {false, true}) {
    // A null alpha pointer makes the map three-channel, so the same colours cover both layouts;
    // the second pass overwrites the first one's file.
    orvex::cmap* map =
        orvex::newcmap(r.data(), g.data(), b.data(), with_alpha ? a.data() : nullptr, 4);
    EXPECT_EQ(map->nchannels, with_alpha ? 4 : 3);
    std::string name = dir.file("map.rgb");
    orvex::writecmap(name.c_str(), map);

    orvex::sgi_image* image = orvex::iopen(name.c_str(), "r");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->xsize, 4);
    EXPECT_EQ(image->ysize, 1);
    EXPECT_EQ(image->zsize, with_alpha ? 4 : 3) << "one row per channel";
    orvex::iclose(image);

    orvex::cmap* back = orvex::readcmap(name.c_str());
    EXPECT_EQ(back->ncolors, 4);
    EXPECT_EQ(back->nchannels, map->nchannels);
    EXPECT_EQ(values(back->red, 4), r);
    EXPECT_EQ(values(back->green, 4), g);
    EXPECT_EQ(values(back->blue, 4), b);
    if (with_alpha) {
      EXPECT_EQ(values(back->alpha, 4), a);
    }
    orvex::freecmap(back);
    orvex::freecmap(map);
  }
}

TEST(ColourMap, OneChannelFileReadsAsGreyAndWritesBackTheSame) {
  TempDir dir;
  std::string name = dir.file("grey.bw");
  orvex::sgi_image* image = orvex::iopen(name.c_str(), "w", orvex::sgi_run_length | 1, 2, 3, 1, 1);
  ASSERT_NE(image, nullptr);
  const std::uint16_t row[] = {5, 50, 250};
  orvex::putrow(image, row, 0, 0);
  // The image must be closed before readcmap opens the file by name, or the row might not have
  // been written out yet.
  orvex::iclose(image);

  orvex::cmap* map = orvex::readcmap(name.c_str());
  EXPECT_EQ(map->nchannels, 1);
  for (const std::int16_t* channel : {map->red, map->green, map->blue})
    EXPECT_EQ(values(channel, 3), (Shorts{5, 50, 250}));
  std::string copy = dir.file("copy.bw");
  orvex::writecmap(copy.c_str(), map);
  // The map keeps its channel count of 1 although red, green and blue are all filled, and that
  // count is what brings the copy back as a one-channel file.
  orvex::cmap* again = orvex::readcmap(copy.c_str());
  EXPECT_EQ(again->nchannels, 1);
  EXPECT_EQ(values(again->blue, 3), (Shorts{5, 50, 250}));
  orvex::freecmap(again);
  orvex::freecmap(map);

  // The call ends the process with status 1, so EXPECT_EXIT runs it in a child and matches the
  // message on the child's stderr.
  EXPECT_EXIT(orvex::readcmap(dir.file("missing").c_str()), testing::ExitedWithCode(1),
              "readcmap: can't open input file");
}

TEST(ColourMap, LookupsPreferTheLowestIndexAndSampleInFractions) {
  const Shorts r = {100, 0, 0, 0}, g = {0, 0, 0, 0}, b = {0, 100, 100, 255};
  orvex::cmap* map = orvex::newcmap(r.data(), g.data(), b.data(), nullptr, 4);
  EXPECT_EQ(orvex::colordist(1, 2, 3, 4, 0, 3), 500);

  // The extra 0.001 is about a quarter of a level: scaled by 255 the value is 50.255, which gives
  // 50 whether it is truncated or rounded. Entries 0 and 1 then differ from it by 50 in both red
  // and blue.
  float colour[3] = {50 / 255.0f + 0.001f, 0, 50 / 255.0f + 0.001f};  // as far from 0 as from 1
  EXPECT_EQ(orvex::cmapcolor(map, colour), 0);
  EXPECT_FLOAT_EQ(colour[0], 100 / 255.0f) << "the colour becomes the entry's";
  EXPECT_FLOAT_EQ(colour[2], 0);
  float blue[3] = {0, 0, 100 / 255.0f + 0.001f};
  EXPECT_EQ(orvex::cmapcolor(map, blue), 1) << "entries 1 and 2 are equal: the lower wins";

  // The -1 fill marks slots that cmapsample leaves alone; 4 and -1 lie just outside the valid
  // indices 0 to 3.
  float out[4] = {-1, -1, -1, -1};
  orvex::cmapsample(map, 4, out);
  orvex::cmapsample(map, -1, out);
  EXPECT_EQ(out[0], -1) << "nothing for an index outside the map";
  orvex::cmapsample(map, 3, out);
  EXPECT_FLOAT_EQ(out[2], 1.0f);
  EXPECT_EQ(out[3], -1) << "no alpha in a three-channel map";

  testing::internal::CaptureStdout();
  orvex::printcmap(map);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "cmap colors 4\npos 0: 100   0   0\npos 1:   0   0 100\npos 2:   0   0 100\npos 3:   0 "
            "  0 255\n");
  orvex::freecmap(map);

  orvex::cmap* empty = orvex::newcmap(nullptr, nullptr, nullptr, nullptr, 0);
  float kept[3] = {0.5f, 0.5f, 0.5f};
  // With no entry to match, the result is -1 and the caller's colour stays unchanged.
  EXPECT_EQ(orvex::cmapcolor(empty, kept), -1);
  EXPECT_EQ(kept[0], 0.5f);
  orvex::freecmap(empty);
}

}  // namespace

}  // namespace cmap_test
