// Attachments: storage in the property list, the flag words and fields of
// panel files, and the new rectangles of a resized view, including the
// scale factors that would divide by zero and results past 32 bits.
#include "graphictest.h"

#include <zamkit/graphics/attachment.h>

#include <climits>
#include <sstream>

// Runs the attachment functions against small graphics and checks the numbers that come back. One
// test goes through a table of old and new views, one passes scale factors straight in, and one
// follows attachments from setting through saving, reading, copying and removing. The storage test
// is a single chain: each step starts from what the previous one left on the same graphics, so its
// order matters.
ZAM_USE_MODULE(z221graphic);

namespace attachment_test {

namespace {

using zamtest::Box;

struct Side
{
    ZamPosition side;
    int kind;
    unsigned int distance;
};

// Sets the sides one by one on the graphic. For ZamHorizontal and ZamVertical the rows pass
// distance 0, since a size attachment has only a kind.
void attach(ZamGraphic& g, std::initializer_list<Side> sides)
{
    for (const Side& s : sides)
        ZamSetAttachment(&g, s.side, s.kind, s.distance);
}

TEST(Attachment, ApplyTable)
{
    z221graphic();
    struct Case
    {
        const char* what;
        std::initializer_list<Side> sides;
        ZamRect rect;
        ZamRect oldView, newView;
        // Expected return value: 1 when the rectangle was altered, 0 when it was left as it was.
        int changed;
        ZamRect expected;
    };
    // In the first row left and right are both held at 8, so the width becomes 400 - 8 - 8 = 384.
    // In the clamped row 120 - 90 - 50 gives -20, which is raised to 1. For the bottom of kind 3
    // the old gap is 100 - 70 = 30; 10 of it is fixed and the other 20 doubles, so the new gap is
    // 50 and y is 200 - 50 - 20 = 130.
    const Case cases[] = {
        {"stretched between both edges",
         {{ZamPosLeft, 1, 8}, {ZamPosRight, 1, 8}, {ZamHorizontal, 2, 0}},
         ZamRect(8, 5, 284, 10), ZamRect(0, 0, 300, 100), ZamRect(0, 0, 400, 100), 1,
         ZamRect(8, 5, 384, 10)},
        {"right edge without width moves", {{ZamPosRight, 1, 10}}, ZamRect(50, 5, 40, 10),
         ZamRect(0, 0, 100, 100), ZamRect(0, 0, 200, 100), 1, ZamRect(150, 5, 40, 10)},
        {"width alone does nothing", {{ZamHorizontal, 2, 0}}, ZamRect(50, 5, 40, 10),
         ZamRect(0, 0, 100, 100), ZamRect(0, 0, 200, 100), 0, ZamRect(50, 5, 40, 10)},
        {"a width below 1 becomes 1",
         {{ZamPosLeft, 1, 90}, {ZamPosRight, 1, 50}, {ZamHorizontal, 1, 0}},
         ZamRect(90, 5, 5, 10), ZamRect(0, 0, 100, 100), ZamRect(0, 0, 120, 100), 1,
         ZamRect(90, 5, 1, 10)},
        {"same size, kinds 2 and 3", {{ZamPosLeft, 2, 0}, {ZamPosBottom, 3, 7}},
         ZamRect(10, 20, 30, 40), ZamRect(0, 0, 100, 100), ZamRect(0, 0, 100, 100), 0,
         ZamRect(10, 20, 30, 40)},
        {"bottom of kind 3 keeps its distance, scales the rest", {{ZamPosBottom, 3, 10}},
         ZamRect(0, 50, 10, 20), ZamRect(0, 0, 100, 100), ZamRect(0, 0, 100, 200), 1,
         ZamRect(0, 130, 10, 20)},
        {"a view without width", {{ZamPosLeft, 1, 8}}, ZamRect(10, 20, 30, 40),
         ZamRect(0, 0, 0, 100), ZamRect(0, 0, 200, 100), 0, ZamRect(10, 20, 30, 40)},
        {"top by kind 1, left by kind 2", {{ZamPosTop, 1, 3}, {ZamPosLeft, 2, 0}},
         ZamRect(10, 20, 30, 40), ZamRect(0, 0, 100, 100), ZamRect(0, 0, 150, 100), 1,
         ZamRect(15, 3, 30, 40)},
    };
    for (const Case& c : cases) {
        Box g(c.rect);
        attach(g, c.sides);
        ZamRect rect = c.rect;
        EXPECT_EQ(ZamApplyAttachments(&g, rect, c.oldView, c.newView), c.changed) << c.what;
        EXPECT_EQ(rect, c.expected) << c.what;
    }
}

TEST(Attachment, ScalesThatAreNotPositiveAndHugeResults)
{
    Box g(ZamRect(10, 10, 20, 20));
    attach(g, {{ZamPosRight, 3, 5}, {ZamPosBottom, 3, 5}, {ZamPosLeft, 2, 0}});
    ZamRect rect(10, 10, 20, 20);
    // Zero and negative factors both return 0 and leave the rectangle untouched, even with kinds 2
    // and 3 set, which scale.
    EXPECT_EQ(ZamApplyAttachments(&g, rect, 0.0f, -1.0f, ZamRect(0, 0, 100, 100)), 0);
    EXPECT_EQ(rect, ZamRect(10, 10, 20, 20));

    Box far(ZamRect(INT_MAX / 2, 0, 10, 10));
    attach(far, {{ZamPosLeft, 2, 0}});
    rect = ZamRect(INT_MAX / 2, 0, 10, 10);
    // About 1.07e9 times 1e6 is far beyond int, so x has to stop at INT_MAX instead of wrapping.
    EXPECT_EQ(ZamApplyAttachments(&far, rect, 1e6f, 1.0f, ZamRect(0, 0, 100, 100)), 1);
    EXPECT_EQ(rect.x, INT_MAX);
}

TEST(Attachment, StorageAndFiles)
{
    Box g(ZamRect(0, 0, 1, 1));
    ZamSetAttachment(&g, ZamPosLeft, 1, 10);
    // A distance of 0 changes the kind only: the 10 stored before is still there. Kind 0, below,
    // clears both.
    ZamSetAttachment(&g, ZamPosLeft, 2, 0);
    EXPECT_EQ(ZamGetAttachment(&g, ZamPosLeft), 2);
    EXPECT_EQ(ZamGetAttachmentDistance(&g, ZamPosLeft), 10u);
    ZamSetAttachment(&g, ZamPosLeft, 0, 0);
    EXPECT_EQ(ZamGetAttachment(&g, ZamPosLeft), 0);
    EXPECT_EQ(ZamGetAttachmentDistance(&g, ZamPosLeft), 0u);
    // The centre is not a side that can be attached, so nothing is stored and the save below
    // writes no text.
    ZamSetAttachment(&g, ZamPosCenter, 1, 4);
    EXPECT_EQ(ZamGetAttachment(&g, ZamPosCenter), 0);

    std::ostringstream none;
    ZamSaveAttachments(&g, none);
    EXPECT_EQ(none.str(), "");

    // Gadget flags: left, right and width.
    std::istringstream in("1 10 1 8 2 rest");
    // Left and right each take a kind and a distance, width takes a kind alone: five numbers, with
    // "rest" left unread.
    ZamReadAttachments(&g, in, 16 | 64 | 256);
    unsigned long flags = 1;
    // The attachment bits are added to the flags passed in, so the caller's bit 1 survives.
    ZamComputeAttachs(&g, flags);
    EXPECT_EQ(flags, 1ul | 16 | 64 | 256);
    std::ostringstream out;
    ZamSaveAttachments(&g, out);
    EXPECT_EQ(out.str(), " 1 10 1 8 2");

    // A stand-alone word: top of kind 3 and height.
    Box h(ZamRect(0, 0, 1, 1));
    std::istringstream word("68 3 4 2");
    // Without a flags argument the reader takes the flag word from the stream first.
    ZamReadAttachments(&h, word);
    EXPECT_EQ(ZamGetAttachment(&h, ZamPosTop), 3);
    EXPECT_EQ(ZamGetAttachmentDistance(&h, ZamPosTop), 4u);
    EXPECT_EQ(ZamGetAttachment(&h, ZamVertical), 2);

    // Copying removes what the source lacks.
    ZamCopyAttachments(&g, &h);
    EXPECT_EQ(ZamGetAttachment(&g, ZamPosLeft), 0);
    EXPECT_EQ(ZamGetAttachment(&g, ZamPosTop), 3);
    ZamRemoveAttachments(&g);
    EXPECT_EQ(ZamGetAttachment(&g, ZamPosTop), 0);

    // A distance cut short fails the stream.
    std::istringstream cut("1");
    ZamReadAttachments(&h, cut, 16);
    EXPECT_TRUE(cut.fail());
}

} // namespace

}  // namespace attachment_test
