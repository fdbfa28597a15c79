// Graphic sets: boxes, hit order, layout operations, symmetry, clipped
// drawing, and reading and writing members, a member that cannot be read
// failing the whole read.
#include "../base/resourcetest.h"
#include "../render/inks.h"
#include "graphictest.h"
#include "paneltext.h"

#include <zamkit/graphics/graphicset.h>
#include <zamkit/graphics/line.h>
#include <zamkit/graphics/rectangle.h>
#include <zamkit/render/region.h>

// Checks ZamGraphicSet in two groups. The first needs no display: Box members, whose rectangle is
// public, go into a set, one operation runs, and the members' rectangles or counters are compared.
// The second reads object descriptions from text through a display and compares the members, the
// written fields or the first fatal message. Sets own their members, so the tests allocate members
// with new and delete only what they have taken out again.
ZAM_USE_MODULE(z221graphset);
ZAM_USE_MODULE(z221rectobj);
ZAM_USE_MODULE(z221lineobj);

namespace graphicset_test {

namespace {

using zamtest::Box;

// A null transformer gives the box in the graphic's own coordinates.
ZamRect boxOf(const ZamGraphic& graphic)
{
    ZamRect box;
    graphic.boundingBox(box, nullptr);
    return box;
}

TEST(GraphicSet, EmptySet)
{
    // With no members the answers come from the set itself: a 1 by 1 box at the origin, inside any
    // region because no member lies outside it, and no hit even at the origin. The align at the
    // end has no member to take a box from and must simply return.
    ZamGraphicSet set(0);
    EXPECT_EQ(boxOf(set), ZamRect(0, 0, 1, 1));
    EXPECT_TRUE(set.zoomable());
    const ZamRegion region(ZamRect(50, 50, 2, 2), 8);
    EXPECT_TRUE(set.inside(region, nullptr));
    const ZamPoint p(0, 0);
    EXPECT_FALSE(set.contains(p, p, nullptr));
    set.align(ZamPosLeft);
}

TEST(GraphicSet, FirstMemberDecidesHitsAndMembersAreOwned)
{
    auto* a = new Box(ZamRect(0, 0, 20, 20));
    auto* b = new Box(ZamRect(10, 10, 20, 20));
    ZamGraphicSet set(2, a, b);
    // The point lies in both boxes, a covering 0 to 20 and b 10 to 30, so the answer depends on
    // order alone: index 0 wins.
    const ZamPoint p(15, 15);
    EXPECT_EQ(set.firstContains(p, p, nullptr), a);
    EXPECT_EQ(set.getIndex(b), 1);
    EXPECT_EQ(boxOf(set), ZamRect(0, 0, 30, 30));

    auto* c = new Box(ZamRect(100, 0, 5, 5));
    // Inserting without an index puts the member in front, which would move a and b up by one.
    // Removing hands ownership back, hence the delete below.
    set.insertObject(c);
    EXPECT_EQ(set.getIndex(c), 0);
    set.removeObject(c);
    EXPECT_EQ(set.getIndex(c), -1);
    delete c;

    // A copy owns copies.
    std::unique_ptr<ZamGraphic> copy(set.copy());
    auto* copied = static_cast<ZamGraphicSet*>(copy.get());
    EXPECT_EQ(copied->getCount(), 2u);
    // The copy's members are new objects, so looking up the original's pointer finds nothing.
    EXPECT_EQ(copied->getIndex(a), -1);

    // The function may take the current member out.
    set.apply([](ZamGraphic* member, void* owner) {
        static_cast<ZamGraphicSet*>(owner)->removeObject(member);
        delete member;
    }, &set);
    // The walk must reach b although a left the set and was deleted during its own call; skipping
    // on after the removal would leave a count of 1.
    EXPECT_EQ(set.getCount(), 0u);
}

TEST(GraphicSet, Layout)
{
    // Expected top left corners of a and b after one align. Each edge case changes one coordinate:
    // for the right edge at 50, a goes to 50 - 10 = 40 and b to 50 - 30 = 20. ZamHorizontal
    // centres in y, (40 - 10) / 2 = 15 and (40 - 20) / 2 = 10, ZamVertical centres in x, and
    // ZamPosCenter does both. The value 3 leaves both members in place.
    struct Case
    {
        ZamPosition position;
        int ax, ay, bx, by;
    };
    // Widths 10 and 30, heights 10 and 20, over x 0 to 50 and y 0 to 40.
    const Case cases[] = {
        {ZamPosLeft, 0, 0, 0, 20},       {ZamPosRight, 40, 0, 20, 20},
        {ZamPosTop, 0, 0, 20, 0},        {ZamPosBottom, 0, 30, 20, 20},
        {ZamHorizontal, 0, 15, 20, 10},  {ZamVertical, 20, 0, 10, 20},
        {ZamPosCenter, 20, 15, 10, 10},  {ZamPosition(3), 0, 0, 20, 20},
    };
    for (const Case& c : cases) {
        // Every case needs fresh boxes, since align moves them and the set deletes them at the end
        // of the round.
        auto* a = new Box(ZamRect(0, 0, 10, 10));
        auto* b = new Box(ZamRect(20, 20, 30, 20));
        ZamGraphicSet set(2, a, b);
        set.align(c.position);
        EXPECT_EQ(ZamPoint(a->rect.x, a->rect.y), ZamPoint(c.ax, c.ay)) << c.position;
        EXPECT_EQ(ZamPoint(b->rect.x, b->rect.y), ZamPoint(c.bx, c.by)) << c.position;
    }

    auto* a = new Box(ZamRect(5, 1, 10, 4));
    auto* b = new Box(ZamRect(50, 2, 20, 4));
    auto* c = new Box(ZamRect(30, 3, 30, 4));
    ZamGraphicSet set(3, a, b, c);
    // The first member stays and the others follow with a gap of 5: a ends at 5 + 10 = 15, so b
    // starts at 20; b ends at 40, so c starts at 45. The y values are left alone.
    set.row(5);
    EXPECT_EQ(ZamRect(a->rect.x, a->rect.y, 0, 0), ZamRect(5, 1, 0, 0));
    EXPECT_EQ(ZamRect(b->rect.x, b->rect.y, 0, 0), ZamRect(20, 2, 0, 0));
    EXPECT_EQ(ZamRect(c->rect.x, c->rect.y, 0, 0), ZamRect(45, 3, 0, 0));
    // A negative gap overlaps the members by one: 1 + 4 - 1 = 4 for b, then 4 + 4 - 1 = 7 for c.
    set.column(-1);
    EXPECT_EQ(a->rect.y, 1);
    EXPECT_EQ(b->rect.y, 4);
    EXPECT_EQ(c->rect.y, 7);
    set.sameWidth(12);
    EXPECT_EQ(c->rect.width, 12u);
    EXPECT_EQ(c->rect.height, 4u);
}

// A box that counts how often it is drawn.
class Counted : public Box
{
public:
    using Box::Box;
    void draw(ZamPort*, const ZamTransformer*, const ZamRegion*) const override { draws++; }
    // Mutable because draw is const.
    mutable int draws = 0;
};

TEST(GraphicSet, ClippedDrawingSkipsMembersOutsideTheClip)
{
    auto* left = new Counted(ZamRect(0, 0, 4, 4));
    auto* right = new Counted(ZamRect(10, 0, 4, 4));
    ZamGraphicSet set(2, left, right);
    // The clip covers x 9 to 15. The left box ends at 3, the right one lies at 10 to 13. Counted
    // never touches the port, so a null one will do.
    const ZamRegion clip(ZamRect(9, 0, 7, 4), 8);
    set.draw(nullptr, nullptr, &clip);
    EXPECT_EQ(left->draws, 0);
    EXPECT_EQ(right->draws, 1);
    set.draw(nullptr, nullptr, nullptr);
    EXPECT_EQ(left->draws, 1);
}

TEST(GraphicSet, SymmetryMirrorsMembersInTheBox)
{
    // The frame spans the whole set, so it fixes the mirror axis at x 50 and maps onto itself. The
    // member's right edge at 30 becomes its left edge at 100 - 30 = 70.
    auto* frame = new Box(ZamRect(0, 0, 100, 10));
    auto* member = new Box(ZamRect(10, 0, 20, 10));
    ZamGraphicSet set(2, frame, member);
    set.symmetry(ZamVertical);
    EXPECT_EQ(member->rect, ZamRect(70, 0, 20, 10));
    EXPECT_EQ(frame->rect, ZamRect(0, 0, 100, 10));
}

class GraphicSetOnServer : public testing::Test
{
protected:
    void SetUp() override
    {
        ZAM_REQUIRE_DISPLAY();
        display_ = zamtest::OpenDisplay();
        ASSERT_NE(display_, nullptr);
    }

    // Outlives the locals of a test body, so graphics read there are gone before their display is.
    std::unique_ptr<ZamDisplay> display_;
};

TEST_F(GraphicSetOnServer, ReadsAndWritesMembers)
{
    const std::string text = "ZamObjects 1\n{ 0 0 ZamGraphicSet 2\n"
                             "0 ZamLine 1 2 3 4 \n0 ZamRectangle 5 6 7 8  }\n";
    auto read = zamtest::ReadPanel(display_.get(), text);
    ASSERT_FALSE(read.failed);
    ASSERT_EQ(read.objects.size(), 1u);
    auto* set = dynamic_cast<ZamGraphicSet*>(read.objects[0].get());
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->getCount(), 2u);
    // The comparison is exact, including the spaces that end each member's fields.
    EXPECT_EQ(zamtest::Fields(*set), "2\n0 ZamLine 1 2 3 4 \n0 ZamRectangle 5 6 7 8 ");

    // A member that cannot be made fails the read; what came before stays.
    auto bad = zamtest::ReadPanel(display_.get(),
                                  "ZamObjects 2\n{ 0 0 ZamLine 0 0 1 1 }\n"
                                  "{ 1 0 ZamGraphicSet 3\n0 ZamLine 1 2 3 4 \n0 NoSuchClass 1 }\n");
    EXPECT_TRUE(bad.failed);
    // Only the line is left: the second set had already read one member, but is not handed out
    // half filled.
    ASSERT_EQ(bad.objects.size(), 1u);
    ASSERT_FALSE(bad.fatals.empty());
    EXPECT_EQ(bad.fatals[0], "ZamInput::readNext: Unregistered class: NoSuchClass");

    // Sets nested without end fail instead of exhausting the stack.
    std::string deep = "ZamObjects 1\n{ 0 0 ";
    // Each round opens a set whose single member is the next one, so 300 levels pass the limit of
    // 256 well before the line at the end is reached.
    for (int i = 0; i < 300; i++)
        deep += "ZamGraphicSet 1\n0 ";
    auto nested = zamtest::ReadPanel(display_.get(), deep + "ZamLine 1 2 3 4 }\n");
    EXPECT_TRUE(nested.failed);
    ASSERT_FALSE(nested.fatals.empty());
    EXPECT_EQ(nested.fatals[0], "ZamInput::ZamGraphicSet: Sets nested deeper than 256");

    // A count past the input.
    auto cut = zamtest::ReadPanel(display_.get(), "ZamObjects 1\n{ 0 0 ZamGraphicSet 99999999\n"
                                                  "0 ZamLine 1 2 3 4 }\n");
    EXPECT_TRUE(cut.failed);
    EXPECT_TRUE(cut.objects.empty());
}

// A set holding only sets names no palette: it is written under
// "Palettes 0" and must read back, while a shape there still needs one.
TEST_F(GraphicSetOnServer, SetsWithoutPalettesReadBack)
{
    const std::string head = "// Zam Version: 2.21\n"
                             "// File generated: Mon Dec 14 10:00:00 2026\n"
                             "// Creator class: ZamOutput\n"
                             "Palettes 0\n";
    struct Case
    {
        // The two inputs differ in the inner member: an empty set in the first, a line in the
        // second.
        const char* objects;
        bool reads;
    };
    const Case cases[] = {
        {"ZamObjects 1\n{ 0 0 ZamGraphicSet 1\n0 ZamGraphicSet 0\n }\n", true},
        {"ZamObjects 1\n{ 0 0 ZamGraphicSet 1\n0 ZamLine 1 2 3 4 }\n", false},
    };
    for (const Case& c : cases) {
        // Made before the read, so that a failure's message can be shown with the expectation.
        zamtest::Messages messages;
        std::istringstream in(head + c.objects);
        ZamInputFile reader(in);
        unsigned long count = 0;
        ZamGraphic* const* read = reader.readObjects(display_.get(), count);
        EXPECT_EQ(!reader.failed(), c.reads)
            << c.objects << (messages.fatals.empty() ? "" : messages.fatals[0]);
        // The caller deletes the graphics that were read, also those of a failed read, as far as
        // count goes.
        for (unsigned long i = 0; i < count; i++)
            delete read[i];
    }
}

} // namespace

}  // namespace graphicset_test
