/*
 * Exercises ZamRegion, a list of rectangles with a bounding box, through the public interface
 * alone. Regions are mostly built by repeated add() calls, then changed, and read back as a vector
 * so that contents and order are compared together. Besides the geometry, the tests pin down where
 * the rectangles are stored: in the object up to eight, on the heap beyond that, and back again
 * when the count falls.
 */
#include <zamkit/render/region.h>
#include <zamkit/render/transformer.h>

#include "zamkit/zamtest.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace region_test {

namespace {

std::vector<ZamRect> rects(const ZamRegion& region)
{
    return std::vector<ZamRect>(region.rects(), region.rects() + region.count());
}

// Content goes through add(), so a rectangle contained in another of the list would be folded away
// and not appear in the region.
ZamRegion regionOf(std::vector<ZamRect> content)
{
    ZamRegion region(8);
    for (const ZamRect& r : content)
        region.add(r);
    return region;
}

// The rectangles live inside the object until a ninth one is needed.
bool inside(const ZamRegion& region)
{
    // Compares byte addresses; sizeof applied to the reference gives the size of the region object
    // itself.
    const char* begin = reinterpret_cast<const char*>(&region);
    const char* storage = reinterpret_cast<const char*>(region.rects());
    return storage >= begin && storage < begin + sizeof region;
}

TEST(Region, AddFoldsContainedRectangles)
{
    struct Case
    {
        std::vector<ZamRect> before;
        ZamRect added;
        std::vector<ZamRect> after;
        ZamRect box;
    };
    // A contained rectangle is dropped, and a containing one replaces all it covers, four in the
    // fourth case. Rectangles that touch or partly overlap are both kept, and only the box spans
    // them.
    std::vector<Case> cases = {
        {{{0, 0, 10, 10}}, {2, 2, 3, 3}, {{0, 0, 10, 10}}, {0, 0, 10, 10}},
        {{{0, 0, 10, 10}}, {-5, -5, 30, 30}, {{-5, -5, 30, 30}}, {-5, -5, 30, 30}},
        {{{0, 0, 10, 10}}, {10, 0, 5, 5}, {{0, 0, 10, 10}, {10, 0, 5, 5}}, {0, 0, 15, 10}},
        {{{0, 0, 5, 5}, {10, 0, 5, 5}, {20, 0, 5, 5}, {30, 0, 5, 5}},
         {-1, -1, 50, 10},
         {{-1, -1, 50, 10}},
         {-1, -1, 50, 10}},
        {{{0, 0, 10, 10}}, {5, 5, 10, 10}, {{0, 0, 10, 10}, {5, 5, 10, 10}}, {0, 0, 15, 15}},
    };
    for (const Case& c : cases) {
        ZamRegion region = regionOf(c.before);
        region.add(c.added);
        EXPECT_EQ(rects(region), c.after);
        EXPECT_EQ(region.boundingBox(), c.box);
    }
}

TEST(Region, StorageMovesToTheHeapAndBack)
{
    ZamRegion region(8);
    // Ten wide and twenty apart, these never contain one another, so all eight stay.
    for (int i = 0; i < 8; i++)
        region.add(ZamRect(20 * i, 0, 10, 10));
    EXPECT_EQ(region.capacity(), 8);
    EXPECT_TRUE(inside(region));
    region.add(ZamRect(160, 0, 10, 10));
    EXPECT_EQ(region.count(), 9);
    EXPECT_EQ(region.capacity(), 9);
    EXPECT_FALSE(inside(region));
    // Past eight, capacity grows by exactly one with each rectangle added.
    region.add(ZamRect(180, 0, 10, 10));
    EXPECT_EQ(region.capacity(), 10);

    // Each of these holds exactly two rectangles: one replaced, one removed.
    region.add(ZamRect(0, 0, 30, 10));
    EXPECT_EQ(region.count(), 9);
    EXPECT_FALSE(inside(region));
    // Covers x = 40 to 70, thus the rectangles at 40 and 60. The count drops from nine to eight,
    // which fits in the object again.
    region.add(ZamRect(40, 0, 30, 10));
    EXPECT_EQ(region.count(), 8);
    EXPECT_EQ(region.capacity(), 8);
    EXPECT_TRUE(inside(region));
    // The new rectangle takes the place of the first one it covers, and the later ones close up in
    // order.
    EXPECT_EQ(rects(region), (std::vector<ZamRect>{{0, 0, 30, 10}, {40, 0, 30, 10},
                                                    {80, 0, 10, 10}, {100, 0, 10, 10},
                                                    {120, 0, 10, 10}, {140, 0, 10, 10},
                                                    {160, 0, 10, 10}, {180, 0, 10, 10}}));

    // The requested capacity decides the storage, even with a single rectangle in it.
    ZamRegion large(ZamRect(1, 2, 3, 4), 12);
    EXPECT_FALSE(inside(large));
    EXPECT_EQ(large.count(), 1);
}

TEST(Region, AssignmentSizesTheStorageToTheCount)
{
    ZamRegion three = regionOf({{0, 0, 5, 5}, {10, 0, 5, 5}, {20, 0, 5, 5}});
    ZamRegion copy(8);
    copy = three;
    // The capacity of 8 asked for at construction is given up: assignment leaves room for the
    // three rectangles only.
    EXPECT_EQ(copy.capacity(), 3);
    EXPECT_EQ(rects(copy), rects(three));
    copy.add(ZamRect(30, 0, 5, 5));
    EXPECT_EQ(copy.capacity(), 4);

    ZamRegion many(8);
    for (int i = 0; i < 12; i++)
        many.add(ZamRect(10 * i, 0, 5, 5));
    ZamRegion big(many);
    EXPECT_EQ(big.capacity(), 12);
    EXPECT_FALSE(inside(big));
    EXPECT_EQ(rects(big), rects(many));
    big = three;
    EXPECT_TRUE(inside(big));
    ZamRegion& same = big;
    // Both sides are the same object here, and its contents must survive.
    big = same;
    EXPECT_EQ(rects(big), rects(three));

    // The caller owns what copy() returns.
    std::unique_ptr<ZamRegion> copied(many.copy());
    EXPECT_EQ(rects(*copied), rects(many));
    EXPECT_EQ(copied->boundingBox(), many.boundingBox());
}

TEST(Region, TestsIncludeFarEdges)
{
    ZamRegion region = regionOf({{0, 0, 10, 10}, {20, 0, 10, 10}});
    // A far edge, 0 + 10, still counts as inside for contains(), whereas intersects() below needs
    // a real overlap and rejects a rectangle that starts at 10.
    EXPECT_TRUE(region.contains(ZamPoint(10, 10)));
    EXPECT_FALSE(region.contains(ZamPoint(15, 5)));
    EXPECT_TRUE(region.contains(ZamRect(2, 2, 8, 8)));
    // Covered by the union only: not contained.
    EXPECT_FALSE(region.contains(ZamRect(5, 0, 20, 5)));
    EXPECT_FALSE(region.intersects(ZamRect(10, 0, 5, 5)));
    EXPECT_TRUE(region.intersects(ZamRect(9, 9, 5, 5)));

    ZamRegion empty(8);
    EXPECT_FALSE(empty.contains(ZamPoint(0, 0)));
    EXPECT_FALSE(empty.intersects(ZamRect(0, 0, 1, 1)));
}

TEST(Region, ClipMoveAndGrow)
{
    ZamRegion region = regionOf({{0, 0, 10, 10}, {20, 0, 10, 10}});
    region.intersection(ZamRect(5, 0, 10, 10));
    // A rectangle clipped to nothing stays in the list with zero size, so the count is unchanged.
    EXPECT_EQ(rects(region), (std::vector<ZamRect>{{5, 0, 5, 10}, {20, 0, 0, 0}}));
    // This is the old box, 0 to 30, clipped to 5 to 15, and not the 5 pixels the remaining
    // rectangle covers.
    EXPECT_EQ(region.boundingBox(), ZamRect(5, 0, 10, 10));

    ZamRegion one(ZamRect(0, 0, 10, 10));
    // 10 - 20 would be negative, so the width stops at 0.
    one.grow(-20L, 5L);
    EXPECT_EQ(rects(one), std::vector<ZamRect>{ZamRect(0, 0, 0, 15)});

    ZamRegion moved(ZamRect(0, 0, 10, 10));
    ZamTransformer translation(1, 0, 0, 1, 2.7f, -2.7f);
    moved.apply(&translation);
    // Offsets are cut towards zero: 2.7 moves by 2 and -2.7 by -2.
    EXPECT_EQ(moved.boundingBox(), ZamRect(2, -2, 10, 10));
    moved.apply(nullptr);
    EXPECT_EQ(moved.boundingBox(), ZamRect(2, -2, 10, 10));

    ZamRegion scaled(ZamRect(1, 1, 4, 4));
    ZamTransformer twice(2, 0, 0, 2, 0, 0);
    scaled.apply(&twice);
    EXPECT_EQ(rects(scaled), std::vector<ZamRect>{ZamRect(2, 2, 8, 8)});
    scaled.inverse(&twice);
    EXPECT_EQ(rects(scaled), std::vector<ZamRect>{ZamRect(1, 1, 4, 4)});

    // Declared before flat, so the count below takes in warnings from building it as well as from
    // inverse(), which leaves the region as it was.
    zamtest::Messages messages;
    ZamTransformer flat(0, 0, nullptr);
    scaled.inverse(&flat);
    EXPECT_EQ(rects(scaled), std::vector<ZamRect>{ZamRect(1, 1, 4, 4)});
    EXPECT_EQ(messages.warnings.size(), 2u);
}

} // namespace

}  // namespace region_test
