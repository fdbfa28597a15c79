// Polygon scan conversion: spans by the even-odd rule, outlines and the
// printing default.
#include <gtest/gtest.h>
#include <orvex/imgproc/polyscan.h>

#include <array>
#include <cmath>
#include <set>
#include <vector>

namespace polyscan_test {

namespace {

using Span = std::array<int, 3>;  // y, first x, last x
// The callback has no parameter for a destination, so spans are gathered in a variable that the
// whole namespace shares.
std::vector<Span> spans;

void record(int y, int first, int last) { spans.push_back({y, first, last}); }

// Empties the list and installs the callback for one test. The destructor puts the printing
// default and outline width 0 back, so settings do not leak into the next test.
struct Recording {
  Recording() {
    spans.clear();
    orvex::scanoutspan(record);
    orvex::scanoutlinewidth(0);
  }
  ~Recording() {
    orvex::scanoutspan(nullptr);
    orvex::scanoutlinewidth(0);
  }
};

// Turns spans into single cells, both ends included. The set counts a cell once even if outline
// and fill both report it.
std::set<std::pair<int, int>> covered() {
  std::set<std::pair<int, int>> cells;
  for (const Span& s : spans)
    for (int x = s[1]; x <= s[2]; ++x) cells.emplace(x, s[0]);
  return cells;
}

// Adds the corners and nothing else: the caller begins the scan, separates facets with
// scanendfacet and ends the scan.
void polygon(std::initializer_list<std::pair<double, double>> points) {
  for (const auto& p : points) orvex::scanvertex(p.first, p.second);
}

TEST(PolyScan, RightTriangleSpans) {
  Recording on;
  orvex::scanbeginscan();
  polygon({{0, 0}, {10, 0}, {0, 10}});
  orvex::scanendscan();
  ASSERT_EQ(spans.size(), 10u);
  // The left edge at x = 0 is left out and the right one is included, so row y covers 1 to 10 - y.
  // Row 5 gives 1 to 5.
  EXPECT_EQ(spans[0], (Span{0, 1, 10}));
  EXPECT_EQ(spans[5], (Span{5, 1, 5}));
  for (const Span& s : spans) EXPECT_LT(s[0], 10) << "nothing on scanline 10";
}

TEST(PolyScan, FlatPolygonFillsNothing) {
  Recording on;
  orvex::scanbeginscan();
  polygon({{0, 4}, {10, 4}, {5, 4}});
  orvex::scanendscan();
  EXPECT_TRUE(spans.empty());
}

TEST(PolyScan, OverlapOfTwoFacetsStaysEmpty) {
  Recording on;
  orvex::scanbeginscan();
  polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  // Without this call the second square's corners would continue the first outline.
  orvex::scanendfacet();
  polygon({{5, 5}, {15, 5}, {15, 15}, {5, 15}});
  orvex::scanendscan();
  auto cells = covered();
  EXPECT_TRUE(cells.count({3, 3}));
  EXPECT_TRUE(cells.count({12, 12}));
  EXPECT_FALSE(cells.count({8, 7})) << "inside both squares";
  // The 5 by 5 overlap is taken out of both squares: 200 - 50 = 150 cells.
  EXPECT_EQ(cells.size(), 100u + 100u - 2u * 25u);
}

TEST(PolyScan, ConcaveShapeGivesTwoSpansOnItsNotch) {
  Recording on;
  orvex::scanbeginscan();
  polygon({{0, 0}, {20, 0}, {20, 20}, {10, 5}, {0, 20}});
  orvex::scanendscan();
  int on_row_15 = 0;
  // At y = 15 the notch's sides are near x = 3.3 and 16.7, which leaves one span on either side.
  for (const Span& s : spans) on_row_15 += s[0] == 15;
  EXPECT_EQ(on_row_15, 2);
}

TEST(PolyScan, ManyEdgesFillTheirAreaAcrossPoolRefills) {
  Recording on;
  orvex::scanbeginscan();
  for (int i = 0; i < 100; ++i) {
    double a = i * 2 * M_PI / 100;
    orvex::scanvertex(50 + 40 * std::cos(a), 50 + 40 * std::sin(a));
  }
  orvex::scanendscan();
  // The circle's area is about 5027; the tolerance of 60 allows for cells cut by the rim.
  EXPECT_NEAR(double(covered().size()), M_PI * 40 * 40, 60.0);
}

TEST(PolyScan, OutlineDrawsEveryEdgeIncludingTheClosingOne) {
  Recording on;
  orvex::scanoutlinewidth(1);
  orvex::scanbeginscan();
  polygon({{0, 0}, {10, 0}, {10, 10}});
  orvex::scanendscan();
  auto cells = covered();
  // The closing edge runs from (10, 10) back to (0, 0): its middle sits on
  // the triangle's hypotenuse, which the fill leaves out.
  EXPECT_TRUE(cells.count({5, 5}));
  EXPECT_TRUE(cells.count({2, 2}));
  // The bottom edge, horizontal and so never filled, is outlined.
  EXPECT_TRUE(cells.count({3, 0}));
}

TEST(PolyScan, DefaultSpanFunctionPrints) {
  orvex::scanoutspan(nullptr);
  orvex::scanoutlinewidth(0);
  testing::internal::CaptureStdout();
  orvex::scanbeginscan();
  polygon({{0, 0}, {10, 0}, {0, 2}});
  orvex::scanendscan();
  std::string out = testing::internal::GetCapturedStdout();
  // Searching backwards from position 0 can match just at the start, so this checks the first line
  // and leaves the later rows open.
  EXPECT_EQ(out.rfind("fillspan y: 0 x range: 1 to 10 inclusive\n", 0), 0u) << out;
}

TEST(PolyScan, ScanWithoutVerticesReportsNothing) {
  Recording on;
  orvex::scanbeginscan();
  orvex::scanendscan();
  EXPECT_TRUE(spans.empty());
}

}  // namespace

}  // namespace polyscan_test
