// Icons and transparent icons: placement under a zooming transformer at
// their own size, what they draw (read back), masks from the bitmap's
// transparent value, and the names read and written, long ones included.
#include "../base/resourcetest.h"
#include "../render/inks.h"
#include "paneltext.h"

#include <zamkit/base/bitmap.h>
#include <zamkit/graphics/icon.h>
#include <zamkit/graphics/transparenticon.h>
#include <zamkit/render/transformer.h>

// Draws and reads icons against a real display. The fixture makes small named bitmaps with a left
// column in its own colour, and the tests place icons on them, draw into an offscreen sheet and
// compare the pixels found there, or read icons from text and compare messages and written fields.
// Bitmaps are shared by a lock count: icons lock what they show, so a bitmap that must outlive its
// icons needs a lock from the test.
ZAM_USE_MODULE(z221icon);

namespace icons_test {

namespace {

class Icons : public testing::Test
{
protected:
    void SetUp() override
    {
        ZAM_REQUIRE_DISPLAY();
        display_ = zamtest::OpenDisplay();
        ASSERT_NE(display_, nullptr);
    }

    // A named 24-bit bitmap in one colour, its left column in another.
    ZamBitmap* bitmap(const char* name, unsigned int w, unsigned int h, unsigned long fill,
                      unsigned long left)
    {
        auto* b = new ZamBitmap(display_.get(), w, h, 24);
        zamtest::Paint(b, fill);
        Display* x = display_->getXDisplay();
        // A graphics context works only with drawables of the depth it was made for, so it is made
        // from the bitmap itself.
        GC gc = XCreateGC(x, b->getDrawable(), 0, nullptr);
        XSetForeground(x, gc, left);
        XFillRectangle(x, b->getDrawable(), gc, 0, 0, 1, h);
        XFreeGC(x, gc);
        // The name is what an icon writes, and what a description finds the bitmap by.
        b->setName(name);
        return b;
    }

    std::unique_ptr<ZamDisplay> display_;
};

TEST_F(Icons, KeepTheirSizeUnderZoom)
{
    ZamIcon icon(display_.get(), ZamPoint(10, 20), bitmap("logo", 32, 16, 0xFF0000, 0xFF0000),
                 nullptr);
    // Only the centre is transformed: (10 + 16, 20 + 8) = (26, 28) becomes (52, 56), and taking
    // off half the size again gives (36, 48).
    const ZamTransformer twice(2, 0, 0, 2, 0, 0);
    ZamRect box;
    icon.boundingBox(box, &twice);
    EXPECT_EQ(box, ZamRect(36, 48, 32, 16));
    icon.boundingBox(box, nullptr);
    EXPECT_EQ(box, ZamRect(10, 20, 32, 16));
    EXPECT_FALSE(icon.zoomable());

    zamtest::Inks inks(display_.get());
    auto port = inks.sheet(100, 80);
    icon.draw(port.get(), &twice, nullptr);
    // Bounds looks for the red pixels on the sheet, so this checks that drawing and boundingBox
    // agree.
    EXPECT_EQ(zamtest::Bounds(port.get(), 0xFF0000), ZamRect(36, 48, 32, 16));

    // Hit on both far edges; refused under a shrinking view while zooming
    // is not allowed.
    const ZamPoint corner(41, 35);
    EXPECT_TRUE(icon.contains(corner, corner, nullptr));
    const ZamTransformer half(0.5f, 0, 0, 0.5f, 0, 0);
    // The flag is static and holds for every graphic, so it must be back at 1 before the test
    // ends. The check between is an EXPECT, which lets the test run on to that line.
    ZamGraphic::_allowZoom = 0;
    icon.boundingBox(box, &half);
    // One pixel inside the top left corner of the transformed box, so a refusal can only come from
    // the flag.
    const ZamPoint centre(box.x + 1, box.y + 1);
    EXPECT_FALSE(icon.contains(centre, centre, &half));
    ZamGraphic::_allowZoom = 1;
    EXPECT_TRUE(icon.contains(centre, centre, &half));

    // Moves the icon to where it was drawn under the same transformer, without changing its size.
    icon.applyTransform(&twice);
    EXPECT_EQ(icon.getPosition(), ZamPoint(36, 48));
}

TEST_F(Icons, TransparentIconDrawsOnlyThroughItsMask)
{
    ZamBitmap* picture = bitmap("spot.gif", 4, 2, 0x00FF00, 0x0000FF);
    // Must come before the icon is made, because its constructor derives the mask from this value.
    picture->setTransparentPixel(0x0000FF);
    ZamTransparentIcon icon(display_.get(), ZamPoint(1, 1), picture, nullptr);
    ASSERT_NE(icon.getBitmap(), nullptr);
    ASSERT_NE(picture->getMask(), nullptr);
    zamtest::Inks inks(display_.get());
    inks.name('g', display_->getColor("green", 0));
    auto port = inks.sheet(6, 4);
    icon.draw(port.get(), nullptr, nullptr);
    // The icon covers columns 1 to 4, but its left column has the transparent colour, so only
    // columns 2 to 4 are painted.
    EXPECT_EQ(zamtest::Rows(port.get(), ZamRect(0, 0, 6, 4), 0x00FF00),
              (std::vector<std::string>{"......", "..###.", "..###.", "......"}));
    // The mask plays no part in the hit test.
    const ZamPoint clear(1, 1);
    EXPECT_TRUE(icon.contains(clear, clear, nullptr));
    // A mask computed from the bitmap's own pixels is not written.
    EXPECT_EQ(zamtest::Fields(icon), "1 1 spot.gif");

    // A separate mask is written by name.
    auto* mask = new ZamBitmap(display_.get(), 4, 2, 1);
    mask->setName("spotmask");
    ZamTransparentIcon masked(display_.get(), ZamPoint(0, 0), bitmap("spot2", 4, 2, 1, 1), mask,
                              nullptr);
    EXPECT_EQ(zamtest::Fields(masked), "0 0 spot2 \"spotmask\"");
}

TEST_F(Icons, ReadingNamesAndMasks)
{
    // Nothing else holds this bitmap before the read; the lock keeps it alive for the case that
    // names it.
    bitmap("plain", 4, 4, 0x808080, 0x808080)->lock();
    // A null fatal or warning means that it is not checked, and null fields mean that no object
    // may come out. A fatal message does not always fail the read: a bitmap without a mask is
    // reported, yet the icon is made without a bitmap and writes an empty name.
    struct Case
    {
        const char* line;
        int failed;
        const char* fatal;
        const char* warning;
        bool hasBitmap;
        const char* fields;
    };
    // One character more than the 255 allowed. Both strings are named variables because the table
    // keeps only a pointer to the characters.
    const std::string longName(256, 'n');
    const std::string longLine = "{ 0 0 ZamIcon 1 2 " + longName + " }\n";
    const Case cases[] = {
        {"{ 0 0 ZamTransparentIcon 8 13 default }\n", 0, nullptr, nullptr, true,
         "8 13 default"},
        {"{ 0 0 ZamIcon 3 4 nothere }\n", 0, nullptr,
         "ZamIcon::ZamIcon: couldn't find bitmap 'nothere'.", true, "3 4 default"},
        {"{ 0 0 ZamTransparentIcon 3 4 plain }\n", 0,
         "ZamTransparentIcon::ZamTransparentIcon: bitmap has no mask. Ignored", nullptr, false,
         "3 4 \"\""},
        {"{ 0 0 ZamTransparentIcon 3 4 default \"nomask\" }\n", 0, nullptr,
         "ZamTransparentIcon::ZamTransparentIcon: couldn't find mask bitmap 'nomask'.", true,
         "3 4 default"},
        {longLine.c_str(), 1, "ZamInput::ZamIcon: Bitmap name longer than 255 characters: "
                              "nnnnnnnnnnnnnnnnnnnn...",
         nullptr, false, nullptr},
        {"{ 0 0 ZamIcon 3 4", 1, nullptr, nullptr, false, nullptr},
        {"{ 0 0 ZamTransparentIcon 3 4 default \"default\" }\n", 0, nullptr,
         "ZamTransparentIcon::ZamTransparentIcon: mask bitmap 'default' masks itself. Ignored.",
         true, "3 4 default"},
    };
    for (const Case& c : cases) {
        auto read = zamtest::ReadPanel(display_.get(), std::string("ZamObjects 1\n") + c.line);
        EXPECT_EQ(read.failed, c.failed) << c.line;
        if (c.fatal) {
            ASSERT_FALSE(read.fatals.empty()) << c.line;
            EXPECT_EQ(read.fatals[0], c.fatal);
        }
        if (c.warning) {
            ASSERT_EQ(read.warnings.size(), 1u) << c.line;
            EXPECT_EQ(read.warnings[0], c.warning);
        }
        if (!c.fields) {
            EXPECT_TRUE(read.objects.empty()) << c.line;
            continue;
        }
        ASSERT_EQ(read.objects.size(), 1u) << c.line;
        auto* icon = dynamic_cast<ZamIcon*>(read.objects[0].get());
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->getBitmap() != nullptr, c.hasBitmap) << c.line;
        EXPECT_EQ(zamtest::Fields(*icon), c.fields) << c.line;
        if (!c.hasBitmap) {
            ZamRect box;
            icon->boundingBox(box, nullptr);
            // Without a bitmap there is no size to take, so the box is 1 by 1 at the position that
            // was read.
            EXPECT_EQ(box, ZamRect(3, 4, 1, 1));
        }
    }
}

TEST_F(Icons, CopiesAndSetBitmapShareTheLock)
{
    ZamBitmap* first = bitmap("first", 2, 2, 1, 1);
    ZamBitmap* second = bitmap("second", 2, 2, 1, 1);
    // The test's own lock, count 1, so that second can still be looked at after the icon is gone.
    second->lock();
    {
        ZamIcon icon(display_.get(), ZamPoint(0, 0), first, nullptr);
        std::unique_ptr<ZamGraphic> copy(icon.copy());
        // One lock for the icon and one for its copy.
        EXPECT_EQ(first->getCount(), 2);
        // Releases first, which the copy still holds, and locks second, now held by the test and
        // the icon.
        icon.setBitmap(second);
        EXPECT_EQ(first->getCount(), 1);
        EXPECT_EQ(second->getCount(), 2);
        EXPECT_EQ(icon.getPosition(), ZamPoint(0, 0));
    }
    // Only the test's lock is left. The pointer first is not used any more, since its last holder
    // went with the block.
    EXPECT_EQ(second->getCount(), 1);
    second->unLock();
}

} // namespace

}  // namespace icons_test
