// Decors and link images as drawn: a decor's border in its colour with its
// title inside, and a link's line and arrow head between its two ends,
// following them when they move.
#include "stagetest.h"

#include <tav/decor.h>
#include <tav/linkimage.h>

using stagetest::Panel;
using tavtest::RGB;

namespace {

int differing(const std::vector<RGB>& pixels)
{
    int n = 0;
    for (const RGB& p : pixels)
        n += !(p == pixels.front());
    return n;
}

} // namespace

TEST(Decor, DrawsItsBorderInItsColourAndItsTitle)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    auto* decor = new TavDecor(w.director, Tav2dRect(10, 10, 160, 120));
    decor->showDecoration(7);
    decor->setDecorationColor(w.director->color("red", 0));
    decor->showTitleBar("Title", 22);
    w.stage->append(decor, 0);
    w.stage->drawAll(nullptr, 1);
    w.pump();
    // Inside the border's relief edge.
    RGB border = w.pixel(14, 60);
    EXPECT_EQ(border.r, 255);
    EXPECT_EQ(border.g, 0);
    EXPECT_GT(differing(w.pixels(19, 19, 140, 20)), 10);
    // Without its title the bar is plain.
    decor->hideTitleBar();
    w.stage->drawAll(nullptr, 1);
    w.pump();
    EXPECT_EQ(differing(w.pixels(30, 22, 100, 14)), 0);
    EXPECT_EQ(decor->interior().y, 17);
}

TEST(LinkImage, JoinsItsEndsAndFollowsThem)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    auto* a = new TavReliefRectangle(w.director, Tav2dRect(10, 80, 30, 30), 2);
    a->setName("a");
    auto* b = new TavReliefRectangle(w.director, Tav2dRect(180, 80, 30, 30), 2);
    b->setName("b");
    auto* link = new TavLinkImage(w.director, "a", "b", 1);
    w.stage->append(a, 0);
    w.stage->append(b, 0);
    w.stage->append(link, 0);
    w.stage->drawAll(nullptr, 1);
    w.pump();
    Tav2dPoint from, to;
    ASSERT_TRUE(link->ends(from, to));
    EXPECT_EQ(int(from.x), 40);
    EXPECT_EQ(int(to.x), 180);
    EXPECT_EQ(int(from.y), 95);
    RGB background = w.pixel(100, 40);
    // The line, and the arrow head wider than the line near the second end.
    EXPECT_FALSE(w.pixel(100, 95) == background);
    EXPECT_FALSE(w.pixel(174, 93) == background);
    EXPECT_TRUE(w.pixel(60, 93) == background);

    b->moveResize2d(Tav2dRect(180, 150, 30, 30));
    link->follow();
    w.stage->drawAll(nullptr, 1);
    w.pump();
    ASSERT_TRUE(link->ends(from, to));
    EXPECT_GT(int(to.y), 150);
    EXPECT_TRUE(w.pixel(100, 95) == background);

    // A missing end draws nothing and says so.
    link->setEnds("a", "nobody");
    EXPECT_FALSE(link->ends(from, to));
}
