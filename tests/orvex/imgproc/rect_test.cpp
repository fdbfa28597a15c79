// Rectangles, tone curves and random numbers.
#include <orvex/imgproc/rect.h>
#include <orvex/imgproc/tone.h>

#include <gtest/gtest.h>

#include <string>

namespace rect_test {

namespace {

using orvex::rect;

TEST(Rect, IntersectionIsEmptyForTouchingRectangles) {
  // The members run first x, end x, first y, end y. Starting from nonzero values shows that the
  // calls write the result.
  rect result{1, 2, 3, 4};
  EXPECT_EQ(orvex::rctinter(rect{0, 10, 0, 10}, rect{5, 20, 5, 20}, result), 1);
  EXPECT_TRUE(orvex::rctequal(result, rect{5, 10, 5, 10}));
  // The ends are exclusive, so x ranges 0 to 5 and 5 to 10 share no column, and the result becomes
  // all zeros.
  EXPECT_EQ(orvex::rctinter(rect{0, 5, 0, 5}, rect{5, 10, 0, 5}, result), 0);
  EXPECT_TRUE(orvex::rctequal(result, rect{}));

  orvex::rctunion(rect{0, 5, 0, 5}, rect{5, 10, -2, 3}, result);
  EXPECT_TRUE(orvex::rctequal(result, rect{0, 10, -2, 5}));
  EXPECT_EQ(orvex::rctinrct(rect{3, 3, 0, 9}, rect{100, 200, 100, 200}), 1) << "an empty rectangle";
  EXPECT_EQ(orvex::rctinrct(rect{0, 4, 0, 4}, rect{0, 10, 0, 10}), 1);
  EXPECT_EQ(orvex::rctinrct(rect{0, 14, 0, 4}, rect{0, 10, 0, 10}), 0);
}

TEST(Rect, SetSizeAndShrinkNormalise) {
  rect r;
  // The arguments are two corners, (10, 20) and (0, 5), which get sorted on each axis.
  orvex::rctset(r, 10, 20, 0, 5);
  EXPECT_TRUE(orvex::rctequal(r, rect{0, 10, 5, 20}));
  // A width of -4 from x 10 reaches back to 6, and the ends are swapped to 6 and 10.
  orvex::rctsize(r, 10, 10, -4, 3);
  EXPECT_TRUE(orvex::rctequal(r, rect{6, 10, 10, 13}));
  // Moving both x ends in by 3 crosses them, 6 to 9 and 10 to 7, so they are sorted again instead
  // of giving an empty rectangle.
  orvex::rctshrink(r, 3, 0);
  EXPECT_TRUE(orvex::rctequal(r, rect{7, 9, 10, 13}));
  orvex::rctoffset(r, -7, 1);
  EXPECT_TRUE(orvex::rctequal(r, rect{0, 2, 11, 14}));
  // Products are truncated: 11 * 1.5 = 16.5 becomes 16, while 14 * 1.5 is exactly 21. The area is
  // then 3 * 5.
  orvex::rctscale(r, 1.5);
  EXPECT_TRUE(orvex::rctequal(r, rect{0, 3, 16, 21}));
  EXPECT_EQ(orvex::rctarea(r), 15);
}

TEST(Rect, QuestionsUseHalfOpenRanges) {
  rect r{-3, 0, 1, 4};
  int x, y;
  // The middle of -3 and 0 is -1.5, cut toward zero to -1; 2.5 becomes 2.
  orvex::rctcenter(r, &x, &y);
  EXPECT_EQ(x, -1);
  EXPECT_EQ(y, 2);
  EXPECT_EQ(orvex::rctinside(r, -3, 1), 1);
  EXPECT_EQ(orvex::rctinside(r, 0, 1), 0);
  EXPECT_EQ(orvex::rctfinside(r, -0.01, 3.99), 1);
  EXPECT_EQ(orvex::rctfinside(r, 0.0, 2.0), 0);
  EXPECT_EQ(orvex::rctempty(rect{2, 2, 0, 5}), 1);
  EXPECT_EQ(orvex::rctempty(r), 0);

  rect* copy = orvex::rctclone(r);
  EXPECT_TRUE(orvex::rctequal(*copy, r));
  orvex::rctfree(copy);
  testing::internal::CaptureStderr();
  orvex::rctprint(r);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "xy min -3 1 xy max: 0 4\n");
}

TEST(ToneCurve, MapsTheEndsAndInverts) {
  // With a first argument of 1 the curve is a plain power: 0.5 squared.
  EXPECT_FLOAT_EQ(orvex::hypfunc(1.0, 2.0, 0.5), 0.25f);
  for (double k : {0.3, 1.0, 2.5}) {
    EXPECT_EQ(orvex::hypfunc(k, 1.7, 0.000001), 0.0f);
    EXPECT_NEAR(orvex::hypfunc(k, 1.7, 1.0), 1.0f, 1e-5);
    for (double x : {0.1, 0.5, 0.9})
      EXPECT_NEAR(orvex::hypinvfunc(k, 1.7, orvex::hypfunc(k, 1.7, x)), x, 1e-4) << k << " " << x;
  }
  std::int16_t table[256];
  orvex::hypcurve(1.0, 1.0, table);
  for (int i = 0; i < 256; ++i) ASSERT_EQ(table[i], i);
  orvex::hypinvcurve(0.5, 1.0, table);
  EXPECT_EQ(table[0], 0);
  EXPECT_EQ(table[255], 255);
  EXPECT_LT(table[128], 128) << "k below 1 lifts the curve, so its inverse sinks";

  testing::internal::CaptureStderr();
  // The table still holds the inverse curve, so it is filled with the identity again before
  // printing.
  orvex::hypcurve(1.0, 1.0, table);
  orvex::printtab(table);
  std::string text = testing::internal::GetCapturedStderr();
  // The heading takes 10 characters and the first two entries 4 each, which makes 18. The line
  // break after 015 shows sixteen entries to a line.
  EXPECT_EQ(text.substr(0, 18), "cortab: \n\n000 001 ");
  EXPECT_NE(text.find("015 \n016 "), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 5), "255 \n");
}

TEST(Frand, StaysBelowOne) {
  for (int i = 0; i < 1000; ++i) {
    float r = orvex::frand();
    ASSERT_GE(r, 0.0f);
    ASSERT_LE(r, 0.9999f);
  }
}

}  // namespace

}  // namespace rect_test
