// Anti-aliased points, lines and canvas polygons, painted white on black so
// that a pixel's red channel shows its coverage (within one unit).
#include <gtest/gtest.h>
#include <orvex/imgproc/aadraw.h>
#include <orvex/imgproc/canvas.h>
#include <orvex/imgproc/paint.h>

#include <cstdint>
#include <set>
#include <vector>

namespace aadraw_test {

namespace {

struct Canvas {
  orvex::canvas* cv;
  Canvas(int w, int h) : cv(orvex::newcanvas(w, h)) {
    std::fill(cv->pixels, cv->pixels + w * h, 0xFF000000u);
  }
  ~Canvas() { orvex::freecanvas(cv); }
  int red(int x, int y) const { return cv->pixels[y * cv->xsize + x] & 0xFF; }
  bool untouched() const {
    for (int i = 0; i < cv->xsize * cv->ysize; ++i)
      if (cv->pixels[i] != 0xFF000000u) return false;
    return true;
  }
};

void white_paint() {
  orvex::setblend(orvex::blend_paint);
  orvex::setcurcolor(0xFFFFFF);
  orvex::setalpha(1);
  orvex::setalphascale(1);
  orvex::setnegalpha(0);
  orvex::setclonemode(0);
  orvex::cantm(nullptr, nullptr, nullptr);
}

TEST(AaDraw, PointOnAPixelCornerCoversOnePixel) {
  white_paint();
  Canvas c(40, 40);
  orvex::drawapoint(c.cv, 10.0, 20.0);
  EXPECT_NEAR(c.red(10, 20), 255, 1);
  EXPECT_EQ(c.red(11, 20), 0);
  EXPECT_EQ(c.red(10, 21), 0);
  EXPECT_EQ(c.red(11, 21), 0);

  orvex::drawapoint(c.cv, 30.5, 30.5);  // shared evenly by four pixels
  for (int y : {30, 31})
    for (int x : {30, 31}) EXPECT_NEAR(c.red(x, y), 63, 1);
  orvex::drawapoint(c.cv, 39.5, -0.5);  // clipped at the corner
  EXPECT_NEAR(c.red(39, 0), 63, 1);
}

TEST(AaDraw, TinyLineDrawsNothingAndLongLinesReachBothEnds) {
  white_paint();
  Canvas c(120, 20);
  orvex::drawaaline(c.cv, 5, 5, 5.005, 5.005);
  EXPECT_TRUE(c.untouched());

  orvex::drawaaline(c.cv, 0, 0, 100, 0);
  std::set<int> columns;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 120; ++x)
      if (c.red(x, y) != 0) columns.insert(x);
  EXPECT_EQ(*columns.begin(), 0);
  EXPECT_EQ(*columns.rbegin(), 100);
  EXPECT_EQ(columns.size(), 101u);
  // The cross-section is the same tent on every column.
  for (int x = 1; x < 100; ++x) EXPECT_EQ(c.red(x, 0), c.red(50, 0)) << x;
}

TEST(AaDraw, SteepAndFlatLinesShareTheirCrossSection) {
  white_paint();
  Canvas flat(60, 60), steep(60, 60);
  orvex::drawaaline(flat.cv, 10, 30.3, 50, 30.3);
  orvex::drawaaline(steep.cv, 30.3, 10, 30.3, 50);
  for (int i = 28; i < 34; ++i) EXPECT_EQ(flat.red(30, i), steep.red(i, 30)) << i;
  int total = 0;
  for (int i = 28; i < 34; ++i) total += flat.red(30, i);
  // The table scales the tent so that its middle pixel's share (3/4 of it) is
  // 255: the whole tent carries 340.
  EXPECT_NEAR(total, 340, 6);
}

TEST(AaDraw, AntiAliasedSquareGivesEdgePixelsTheirShareOfSixteen) {
  white_paint();
  orvex::setalpha(0.8);
  Canvas c(40, 40);
  orvex::canbeginscan(c.cv, 1);
  orvex::canvertex(10, 10);
  orvex::canvertex(20, 10);
  orvex::canvertex(20, 20);
  orvex::canvertex(10, 20);
  orvex::canendscan();
  const int alpha = 204;  // floor(0.8 x 255 + 0.49)
  // Sub-scanlines run from 40 to 79 and sub-columns from 41 to 80: row 10
  // holds one sub-scanline and row 20 three, column 10 three sub-columns and
  // column 20 one.
  struct {
    int x, y, sixteenths;
  } cases[] = {{15, 15, 16}, {11, 19, 16}, {19, 11, 16}, {15, 10, 4},  {15, 20, 12},
               {10, 15, 12}, {20, 15, 4},  {10, 10, 3},  {20, 20, 3},  {21, 15, 0},
               {15, 9, 0},   {15, 21, 0}};
  for (const auto& t : cases)
    EXPECT_NEAR(c.red(t.x, t.y), t.sixteenths * alpha / 16, 1) << t.x << "," << t.y;
  orvex::setalpha(1);
}

TEST(AaDraw, HardEdgedPolygonWithAHoleWhereFacetsOverlap) {
  white_paint();
  Canvas c(40, 40);
  orvex::canbeginscan(c.cv, 0);
  for (auto [x, y] : {std::pair{5, 5}, {25, 5}, {25, 25}, {5, 25}}) orvex::canvertex(x, y);
  orvex::cannextfacet();
  for (auto [x, y] : {std::pair{15, 15}, {35, 15}, {35, 35}, {15, 35}}) orvex::canvertex(x, y);
  orvex::canendscan();
  EXPECT_NEAR(c.red(10, 10), 255, 1);
  EXPECT_NEAR(c.red(30, 30), 255, 1);
  EXPECT_EQ(c.red(20, 20), 0);
  EXPECT_EQ(c.red(2, 2), 0);
}

TEST(AaDraw, ScanWithoutVerticesTouchesNothingAndPolygonsUndoExactly) {
  white_paint();
  Canvas c(64, 64);
  for (int i = 0; i < 64 * 64; ++i) c.cv->pixels[i] = 0xFF000000u | std::uint32_t(i * 7919);
  std::vector<std::uint32_t> before(c.cv->pixels, c.cv->pixels + 64 * 64);
  orvex::addundo(c.cv);
  orvex::canbeginscan(c.cv, 1);
  orvex::canendscan();
  EXPECT_EQ(std::vector<std::uint32_t>(c.cv->pixels, c.cv->pixels + 64 * 64), before);
  for (int i = 0; i < c.cv->undo->nx * c.cv->undo->ny; ++i)
    ASSERT_EQ(c.cv->undo->tiles[i], nullptr) << "no tile saved";

  orvex::canbeginscan(c.cv, 1);
  orvex::canvertex(-5.3, 3.7);  // beyond the border: clipped
  orvex::canvertex(50.2, 10.1);
  orvex::canvertex(30.6, 70.4);
  orvex::canendscan();
  EXPECT_NE(std::vector<std::uint32_t>(c.cv->pixels, c.cv->pixels + 64 * 64), before);
  orvex::undopaint(c.cv);
  EXPECT_EQ(std::vector<std::uint32_t>(c.cv->pixels, c.cv->pixels + 64 * 64), before);
}

TEST(AaDraw, StencilShadesHardEdgedSpansAndReadsZeroOutsideIt) {
  white_paint();
  // A 4 x 4 stencil: left half 255, right half 128.
  std::vector<std::uint8_t> bytes(16);
  for (int v = 0; v < 4; ++v)
    for (int u = 0; u < 4; ++u) bytes[v * 4 + u] = u < 2 ? 255 : 128;
  std::uint8_t* rows[4] = {bytes.data(), bytes.data() + 4, bytes.data() + 8, bytes.data() + 12};
  orvex::stencil st;
  st.rowbytes = 4;
  st.xsize = 4;
  st.ysize = 4;
  st.rows = rows;
  // Canvas (x, y) -> stencil (x - 10, y - 10): the map covers only part of the square.
  const float row0[4] = {1, 0, -10, 0}, row1[4] = {0, 1, -10, 0};
  orvex::cantm(&st, row0, row1);
  Canvas c(40, 40);
  orvex::canbeginscan(c.cv, 1);  // anti-aliasing is off under a stencil
  orvex::canvertex(5, 5);
  orvex::canvertex(25, 5);
  orvex::canvertex(25, 25);
  orvex::canvertex(5, 25);
  orvex::canendscan();
  orvex::cantm(nullptr, nullptr, nullptr);
  EXPECT_NEAR(c.red(10, 10), 254, 1);
  EXPECT_NEAR(c.red(12, 13), 127, 1);
  EXPECT_EQ(c.red(9, 10), 0) << "left of the stencil";
  EXPECT_EQ(c.red(20, 20), 0) << "beyond the stencil's height and width";
  EXPECT_EQ(c.red(11, 14), 0) << "below its last row";
}

}  // namespace

}  // namespace aadraw_test
