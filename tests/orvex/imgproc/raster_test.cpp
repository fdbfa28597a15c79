// The triangle, trapezoid and thick-line rasteriser, through recorded pixel
// and span reports.
#include <gtest/gtest.h>
#include <orvex/imgproc/raster.h>

#include <array>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace raster_test {

namespace {

using Span = std::array<int, 3>;  // first x, last x, y
// The callbacks are plain functions and carry no state of their own, so their reports land in
// these two lists at namespace scope. A test has to call by_spans or by_pixels before drawing, or
// it would see the reports of an earlier drawing.
std::vector<Span> spans;
std::vector<std::pair<int, int>> pixels;

void record_span(int first, int last, int y) { spans.push_back({first, last, y}); }
void record_pixel(int x, int y) { pixels.emplace_back(x, y); }

void by_spans() {
  spans.clear();
  orvex::trapspan_callback(record_span);
}

void by_pixels() {
  pixels.clear();
  orvex::trappixel_callback(record_pixel);
}

TEST(Raster, TrapezoidFillsRowsFromTopToBeforeBottom) {
  by_spans();
  // The arguments work out as left x, y and width for one end, the same for the other, then the
  // outline width. Left 0 and width 10 give cells 1 to 10: the left edge is excluded and the right
  // one included.
  orvex::filltrap(0, 0, 10, 0, 10, 10, 0);
  std::vector<Span> expected;
  for (int n = 0; n < 10; ++n) expected.push_back({1, 10, n});
  EXPECT_EQ(spans, expected);
}

TEST(Raster, TrapezoidSpansArriveAsPixelsUnderAPixelFunction) {
  by_pixels();
  // Left 2, width 2 and y from 3 to 5 give columns 3 and 4 in rows 3 and 4.
  orvex::filltrap(2, 3, 2, 2, 5, 2, 0);
  std::vector<std::pair<int, int>> expected{{3, 3}, {4, 3}, {3, 4}, {4, 4}};
  EXPECT_EQ(pixels, expected);
}

TEST(Raster, FlatTrianglesFillNothing) {
  by_spans();
  orvex::filltri(0, 5, 10, 5, 4, 5, 0);
  orvex::filltrap(0, 3, 10, 0, 3, 10, 0);
  EXPECT_TRUE(spans.empty());
}

TEST(Raster, TriangleCoversTheSameCellsWhateverTheVertexOrder) {
  std::set<std::pair<int, int>> first;
  const double v[3][2] = {{1, 1}, {12, 4}, {5, 11}};
  const int orders[][3] = {{0, 1, 2}, {2, 1, 0}, {1, 2, 0}, {1, 0, 2}};
  for (const auto& o : orders) {
    by_pixels();
    orvex::filltri(v[o[0]][0], v[o[0]][1], v[o[1]][0], v[o[1]][1], v[o[2]][0], v[o[2]][1], 0);
    std::set<std::pair<int, int>> cells(pixels.begin(), pixels.end());
    // The set drops repeats, so equal sizes prove that the list held none.
    EXPECT_EQ(cells.size(), pixels.size()) << "no pixel is reported twice";
    if (first.empty()) first = cells;
    EXPECT_EQ(cells, first);
  }
  EXPECT_TRUE(first.count({5, 5}));
  EXPECT_FALSE(first.count({11, 10}));
  // Half the cross product of two sides, (11 * 10 - 4 * 3) / 2, is 49; the tolerance allows for
  // cells cut by the edges.
  EXPECT_NEAR(double(first.size()), 49.0, 6.0) << "the triangle's area";
}

TEST(Raster, ThinLineGivesOnePixelPerColumnAndWidthThreeGivesThree) {
  by_pixels();
  orvex::subpixline(0, 0, 10, 0, 1);
  std::vector<std::pair<int, int>> expected;
  for (int x = 0; x < 10; ++x) expected.emplace_back(x, 0);
  EXPECT_EQ(pixels, expected);

  by_pixels();
  orvex::subpixline(10, 0, 0, 0, 3);  // ends given in either order
  expected.clear();
  // The order matters as well as the cells: columns go left to right even with the ends swapped,
  // and y rises within a column.
  for (int x = 0; x < 10; ++x)
    for (int y = -1; y <= 1; ++y) expected.emplace_back(x, y);
  EXPECT_EQ(pixels, expected);

  by_pixels();
  orvex::subpixline(4, 4, 4, 4, 3);
  EXPECT_TRUE(pixels.empty()) << "a zero-length line draws nothing";
}

TEST(Raster, FlatLinePixelsBecomeOnePixelSpansUnderASpanFunction) {
  by_spans();
  orvex::subpixline(0, 0, 4, 2, 1);
  ASSERT_EQ(spans.size(), 4u);
  for (const Span& s : spans) EXPECT_EQ(s[0], s[1]);
  EXPECT_EQ(spans.front(), (Span{0, 0, 0}));
  // The slope is 1/2, so column 3 lies at y 1.5 and is reported in row 2; column 4, the far end,
  // is left out.
  EXPECT_EQ(spans.back(), (Span{3, 3, 2}));
}

TEST(Raster, SteepLineReportsOneSpanPerRow) {
  by_spans();
  orvex::subpixline(2, 8, 2, 0, 3);
  std::vector<Span> expected;
  for (int y = 0; y < 8; ++y) expected.push_back({1, 3, y});
  EXPECT_EQ(spans, expected);
}

TEST(Raster, OutlineWidthAddsTheEdgesBeforeTheFill) {
  by_spans();
  // The same square as in the first test, so the last ten spans can be compared with known values.
  orvex::filltrap(0, 0, 10, 0, 10, 10, 1);
  // Four edges of the square, then the ten rows of the fill.
  ASSERT_GT(spans.size(), 10u);
  // The assertion above keeps end() - 10 inside the vector.
  std::vector<Span> fill(spans.end() - 10, spans.end());
  for (int n = 0; n < 10; ++n) EXPECT_EQ(fill[n], (Span{1, 10, n}));
  std::set<std::pair<int, int>> outline;
  for (auto it = spans.begin(); it != spans.end() - 10; ++it)
    for (int x = (*it)[0]; x <= (*it)[1]; ++x) outline.emplace(x, (*it)[2]);
  EXPECT_TRUE(outline.count({0, 0}));
  EXPECT_TRUE(outline.count({9, 10}));
  EXPECT_TRUE(outline.count({10, 5}));
  EXPECT_TRUE(outline.count({0, 5}));
}

TEST(Raster, PointIsATwoByTwoBlock) {
  by_spans();
  // Both coordinates round down, -0.5 to -1 and 3.9 to 3; truncation toward zero would put the
  // block at x 0.
  orvex::subpixpoint(-0.5, 3.9);
  EXPECT_EQ(spans, (std::vector<Span>{{-1, 0, 3}, {-1, 0, 4}}));
}

TEST(Raster, StrToLowerHandlesBytesAbove127) {
  // Bytes such as 0xC9 are negative where char is signed. The space after \xFF also ends the
  // escape, which would otherwise take in the digits 09.
  std::string text = "MiXeD Case \xC9\xFF 09";
  orvex::strtolower(text.data());
  EXPECT_EQ(text, "mixed case \xC9\xFF 09");
}

}  // namespace

}  // namespace raster_test
