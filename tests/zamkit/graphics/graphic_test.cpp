// The geometry of the graphic model: hit tests on the bounding box, the
// transformers the geometric operations build, geometry taken from X
// resources, and the list of registered graphic class names.
#include "graphictest.h"

#include "../base/resourcetest.h"

#include <zamkit/base/classinfo.h>
#include <zamkit/base/palette.h>
#include <zamkit/graphics/rectangle.h>
#include <zamkit/render/region.h>

#include <cmath>
#include <cstring>
#include <sstream>

// Geometry, resources and class names are checked in turn. The geometry tests need no display:
// they work on zamtest::Box, whose rect, mark and last transformer show what an operation did to
// it. The resource tests open a display with given resource text, apply it to a rectangle and read
// back its geometry or palette. The last test checks the order, content and unused tail of the
// class name array.
ZAM_USE_MODULE(z221graphic);
ZAM_USE_MODULE(z221rectobj);
ZAM_USE_MODULE(z221label);

namespace graphic_test {

namespace {

using zamtest::Box;

// The far edges count as inside: x runs from 10 to 10 + 30 = 40 and y from 20 to 20 + 40 = 60, so
// 41 and 61 are the first misses.
TEST(GraphicHitTests, EdgesOfTheBox)
{
    const Box box(ZamRect(10, 20, 30, 40));
    struct Case
    {
        ZamPoint p;
        int inside;
    } cases[] = {
        {{10, 20}, 1}, {{40, 60}, 1}, {{40, 20}, 1}, {{25, 60}, 1},
        {{9, 30}, 0},  {{41, 30}, 0}, {{25, 19}, 0}, {{25, 61}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(box.contains(c.p, c.p, nullptr), c.inside) << c.p.x << ", " << c.p.y;
}

// Unlike the point test, the far edge is left out here: the box covers 10 to 19, so a rectangle
// starting at 20 misses and one at 19, 19 shares a single pixel. The inside call asks whether the
// box lies within the rectangle, so one starting at 11 fails for want of column 10.
TEST(GraphicHitTests, TouchingRectanglesDoNotIntersect)
{
    const Box box(ZamRect(10, 10, 10, 10));
    struct Case
    {
        ZamRect r;
        int intersects;
        int inside;
    } cases[] = {
        {{20, 10, 5, 5}, 0, 0},  {{0, 10, 10, 5}, 0, 0},  {{10, 20, 5, 5}, 0, 0},
        {{19, 19, 5, 5}, 1, 0},  {{10, 10, 10, 10}, 1, 1}, {{0, 0, 40, 40}, 1, 1},
        {{11, 10, 10, 10}, 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(box.intersects(c.r, c.r, nullptr), c.intersects) << c.r.x << " " << c.r.y;
        EXPECT_EQ(box.inside(c.r, c.r, nullptr), c.inside) << c.r.x << " " << c.r.y;
    }
    // Through a transformer: the box doubled covers 20..40.
    const ZamTransformer twice(2, 0, 0, 2, 0, 0);
    // The first rectangle is a default one, so the hit must come from the second, which is in
    // transformed coordinates. The last pixel of the doubled box is 39, hence a hit at 39 and a
    // miss at 40.
    EXPECT_TRUE(box.intersects(ZamRect(), ZamRect(39, 39, 5, 5), &twice));
    EXPECT_TRUE(box.intersects(ZamRegion(ZamRect(39, 39, 5, 5)), &twice));
    EXPECT_FALSE(box.intersects(ZamRegion(ZamRect(40, 40, 5, 5)), &twice));
}

// With y growing downwards, a positive angle turns the offset (1, 0) from the centre into (0, 1),
// so 51, 50 goes to 50, 51. The opposite angle must restore it exactly, without rounding drift.
TEST(GraphicGeometry, RotateAQuarterTurnTakesRightToBelow)
{
    Box box(ZamRect(0, 0, 4, 4), ZamPoint(51, 50));
    box.rotate(ZamPoint(50, 50), 90);
    EXPECT_EQ(box.mark, ZamPoint(50, 51));
    box.rotate(ZamPoint(50, 50), -90);
    EXPECT_EQ(box.mark, ZamPoint(51, 50));
}

TEST(GraphicGeometry, SymmetryKeepsTheBox)
{
    // The box spans 10 to 40 and 20 to 50, so mirroring takes x 12 to 50 - 12 = 38 and y 22 to 70
    // - 22 = 48. ZamHorizontal changes y, ZamVertical changes x, ZamPosCenter changes both, and a
    // direction such as ZamPosLeft changes nothing.
    struct Case
    {
        ZamPosition direction;
        ZamPoint mark;
    } cases[] = {
        {ZamHorizontal, {12, 48}},
        {ZamVertical, {38, 22}},
        {ZamPosCenter, {38, 48}},
        {ZamPosLeft, {12, 22}},
    };
    for (const Case& c : cases) {
        Box box(ZamRect(10, 20, 30, 30), ZamPoint(12, 22));
        box.symmetry(c.direction);
        EXPECT_EQ(box.rect, ZamRect(10, 20, 30, 30)) << c.direction;
        EXPECT_EQ(box.mark, c.mark) << c.direction;
    }
}

TEST(GraphicGeometry, MoveScaleAndResize)
{
    Box box(ZamRect(10, 20, 30, 40));
    // The arguments are the new corner, not an offset: the box ends at -5, 7 and not at 5, 27.
    box.move(-5, 7);
    EXPECT_EQ(box.rect, ZamRect(-5, 7, 30, 40));
    // Only the size is multiplied, 30 x 2 and 40 x 0.5; the corner stays fixed.
    box.scale(2, 0.5f);
    EXPECT_EQ(box.rect, ZamRect(-5, 7, 60, 20));
    box.moveResize(ZamRect(1, 2, 3, 4));
    EXPECT_EQ(box.rect, ZamRect(1, 2, 3, 4));

    // A box of no width counts as 1 wide: the x axis is scaled by 40.
    Box flat(ZamRect(5, 5, 0, 10));
    flat.resize(40, 20);
    float x11, x12, x21, x22, x0, y0;
    flat.last.getValues(x11, x12, x21, x22, x0, y0);
    // The factors are new size over old: 40 / 1 across and 20 / 10 down.
    EXPECT_FLOAT_EQ(x11, 40);
    EXPECT_FLOAT_EQ(x22, 2);
    // A factor of 40 about the origin would take x from 5 to 200, so the transformer must also
    // shift it back.
    EXPECT_EQ(flat.rect.x, 5);
}

TEST(GraphicGeometry, FocusRegions)
{
    const Box tall(ZamRect(10, 10, 20, 20));
    ZamRegion focus;
    tall.computeFocusRegion(focus, nullptr);
    // The focus region reaches 2 pixels beyond each side: 10 - 2 = 8, and 20 + 4 = 24. It is a
    // hollow frame, so the centre is outside it while 30, 20, just past the right edge, is in it.
    EXPECT_EQ(focus.boundingBox(), ZamRect(8, 8, 24, 24));
    EXPECT_FALSE(focus.contains(ZamPoint(20, 20)));
    EXPECT_TRUE(focus.contains(ZamPoint(30, 20)));

    // At a height of 5 the region is filled, so a point within the box belongs to it.
    const Box low(ZamRect(10, 10, 20, 5));
    ZamRegion solid;
    low.computeFocusRegion(solid, nullptr);
    EXPECT_TRUE(solid.contains(ZamPoint(20, 12)));

    ZamRegion highlight;
    tall.computeHighlightRegion(highlight, nullptr);
    // The highlight reaches only 1 pixel out on each side, giving 9 and 22.
    EXPECT_EQ(highlight.boundingBox(), ZamRect(9, 9, 22, 22));
}

// Geometry resources on a graphic with a palette of its own, and palette
// resources on one that draws with the display's default palette.
class GraphicResources : public testing::Test
{
protected:
    void SetUp() override { ZAM_REQUIRE_DISPLAY(); }

    ZamRect applied(const std::string& resources)
    {
        zamtest::DisplayWithResources display(resources);
        EXPECT_NE(display.get(), nullptr);
        ZamPalette* palette = display->getPalette(display->getColor("red", 0), nullptr, nullptr, nullptr,
                                          nullptr, nullptr, 0, ZamFillPattern, ZamArcPie,
                                          ZamEvenOddRule);
        ZamRectangle rect(display.get(), ZamRect(10, 20, 30, 40), palette);
        // Passes names and classes for both container and object, so resources can match by name,
        // as in panel.box, or by class, as in *ZamRectangle.
        rect.applyResources("panel", "ZamGadgetContainer", "box", "ZamRectangle", nullptr);
        return rect.getRect();
    }
};

// A value not given keeps the rectangle's own. Where both w and width are set, width wins: 70 and
// 90 give 90.
TEST_F(GraphicResources, GeometryCombinations)
{
    struct Case
    {
        const char* resources;
        ZamRect expected;
    } cases[] = {
        {"zamtest.panel.box.x: 50\n", {50, 20, 30, 40}},
        {"zamtest.panel.box.x: 50\nzamtest.panel.box.y: 60\nzamtest.panel.box.w: 70\n",
         {50, 60, 70, 40}},
        {"zamtest.panel.box.w: 70\nzamtest.panel.box.width: 90\n", {10, 20, 90, 40}},
        {"zamtest.panel.box.w: 70\nzamtest.panel.box.h: 80\nzamtest.panel.box.y: 5\n",
         {10, 5, 70, 80}},
        {"*ZamRectangle.x: 1\n*ZamRectangle.y: 2\n*ZamRectangle.w: 3\n*ZamRectangle.h: 4\n",
         {1, 2, 3, 4}},
        {"zamtest.panel.box.background: blue\n", {10, 20, 30, 40}},
        {"", {10, 20, 30, 40}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(applied(c.resources), c.expected) << c.resources;
}

// With the default palette the x resource is ignored, but the line width is taken along with the
// colours. A colour name that cannot be found leaves the old foreground.
TEST_F(GraphicResources, DefaultPaletteTakesColoursOnly)
{
    zamtest::DisplayWithResources display("zamtest.panel.box.x: 50\n"
                                          "zamtest.panel.box.background: blue\n"
                                          "zamtest.panel.box.foreground: nosuchcolour\n"
                                          "zamtest.panel.box.lineWidth: 3\n");
    ASSERT_NE(display.get(), nullptr);
    ZamRectangle rect(display.get(), ZamRect(10, 20, 30, 40), nullptr);
    ZamPalette* before = rect.getPalette();
    rect.applyResources("panel", "ZamGadgetContainer", "box", "ZamRectangle", nullptr);
    EXPECT_EQ(rect.getRect(), ZamRect(10, 20, 30, 40));
    ASSERT_NE(rect.getPalette(), before);
    EXPECT_EQ(rect.getPalette()->getBackground(), display->getColor("blue", 0));
    EXPECT_EQ(rect.getPalette()->getForeground(), before->getForeground());
    EXPECT_EQ(rect.getPalette()->getLineWidth(), 3);
    // The rectangle is the sole user of the new palette.
    EXPECT_EQ(rect.getPalette()->getCount(), 1);
}

TEST(GraphicClassNames, SortedGraphicsOnly)
{
    unsigned long count = 0;
    const char** names = ZamGetRegisteredGraphicClassNames(count);
    ASSERT_NE(names, nullptr);
    std::vector<std::string> listed(names, names + count);
    // Strictly less, so a name listed twice fails as well as one out of order.
    for (unsigned long i = 1; i < count; i++)
        EXPECT_LT(std::strcmp(names[i - 1], names[i]), 0);
    for (const char* expected : {"ZamFilledLabel", "ZamFilledRectangle", "ZamGraphic", "ZamLabel",
                                 "ZamRectangle", "ZamSimpleGraphic"})
        EXPECT_NE(std::find(listed.begin(), listed.end(), expected), listed.end()) << expected;
    EXPECT_EQ(std::find(listed.begin(), listed.end(), std::string("ZamNamedProperty")),
              listed.end());
    unsigned long all = 0;
    ZamClassInfo::GetRegisteredClassInfos(all);
    names = ZamGetRegisteredGraphicClassNames(count);
    // The array has a slot for every registered class, not only the graphic ones; those after the
    // last name must be null.
    for (unsigned long i = count; i < all; i++)
        EXPECT_EQ(names[i], nullptr) << i;
}

} // namespace

}  // namespace graphic_test
