// Bitmaps: depths, names, filing, reference counts, masks, the pixel data
// the constructors take, and the display's default and screen bitmaps.
#include "resourcetest.h"

#include <zamkit/base/bitmap.h>
#include <zamkit/base/color.h>
#include <zamkit/base/list.h>

#include <string>

namespace bitmap_test {

namespace {

// Each test gets its own display connection. x_ is borrowed from display_, and bitmaps local to a
// test body are destroyed before the fixture's display_ goes.
class Bitmaps : public testing::Test
{
protected:
    void SetUp() override
    {
        ZAM_REQUIRE_DISPLAY();
        display_ = zamtest::OpenDisplay();
        ASSERT_NE(display_, nullptr);
        x_ = display_->getXDisplay();
    }
    unsigned long pixel(const ZamBitmap* bitmap, int px, int py) const
    {
        return zamtest::PixelAt(x_, bitmap->getDrawable(), px, py);
    }
    // Tests also pass pointers to bitmaps already destroyed, so the pointer may serve only as a
    // key to compare and must not be followed here.
    bool filed(const ZamBitmap* bitmap) const
    {
        return display_->getBitmaps()->find(bitmap) != nullptr;
    }
    // Fills the whole bitmap with one pixel value.
    void fill(ZamBitmap* bitmap, unsigned long value)
    {
        // A GC fits only drawables of the depth it was made for, so it is created from this bitmap
        // and not shared between bitmaps.
        GC gc = XCreateGC(x_, bitmap->getDrawable(), 0, nullptr);
        XSetForeground(x_, gc, value);
        XFillRectangle(x_, bitmap->getDrawable(), gc, 0, 0, bitmap->getWidth(),
                       bitmap->getHeight());
        XFreeGC(x_, gc);
    }

    std::unique_ptr<ZamDisplay> display_;
    Display* x_ = nullptr;
};

TEST_F(Bitmaps, DepthIsOneOrTheScreenDepth)
{
    struct Case
    {
        unsigned short asked;
        unsigned short made;
    };
    unsigned short screen = display_->getScreenDepth();
    // Depths 0 and 1 both give a one-bit bitmap. Larger requests are not kept as asked: 8 on a
    // 24-bit screen gives 24.
    for (Case c : {Case{1, 1}, Case{0, 1}, Case{8, screen}, Case{24, screen}, Case{32, screen}}) {
        ZamBitmap bitmap(display_.get(), 4, 3, c.asked);
        EXPECT_EQ(bitmap.depth(), c.made) << c.asked;
        EXPECT_NE(bitmap.getDrawable(), 0u);
        EXPECT_EQ(bitmap.getWidth(), 4u);
        EXPECT_EQ(bitmap.getHeight(), 3u);
        EXPECT_EQ(bitmap.isABitmap(), 1);
        Window root;
        int gx, gy;
        unsigned int w, h, border, depth;
        // Asks the X server for the real depth, so the object's own record is not the sole
        // witness.
        XGetGeometry(x_, bitmap.getDrawable(), &root, &gx, &gy, &w, &h, &border, &depth);
        EXPECT_EQ(depth, c.made);
    }
}

TEST_F(Bitmaps, NamesAreExactAndTheLastMadeIsFound)
{
    auto* first = new ZamBitmap(display_.get(), 2, 2, 1);
    auto* second = new ZamBitmap(display_.get(), 2, 2, 1);
    auto* unnamed = new ZamBitmap(display_.get(), 2, 2, 1);
    first->setName("icon");
    second->setName("icon");
    // Two bitmaps share the name here, and the later one hides the earlier. Once it is renamed
    // below, the same lookup reaches the first again.
    EXPECT_EQ(display_->getBitmap("icon"), second);
    EXPECT_EQ(display_->getBitmap("Icon"), nullptr);
    // A null name finds nothing, even though a bitmap without a name is filed.
    EXPECT_EQ(display_->getBitmap(nullptr), nullptr);
    second->setName("other");
    EXPECT_EQ(display_->getBitmap("icon"), first);
    EXPECT_EQ(display_->getBitmap("other"), second);
    EXPECT_TRUE(filed(unnamed));
    // Deleting a bitmap directly also takes it out of the display's list, so neither its name nor
    // its pointer is found afterwards.
    delete second;
    EXPECT_EQ(display_->getBitmap("other"), nullptr);
    EXPECT_FALSE(filed(second));
    delete first;
    delete unnamed;
}

TEST_F(Bitmaps, LastUnlockDestroysAndLetsGoOfColoursButNotTheMask)
{
    ZamColor* color = display_->getColor("salmon", 0);
    ASSERT_NE(color, nullptr);
    color->lock();
    auto* bitmap = new ZamBitmap(display_.get(), 8, 8, 24);
    auto* mask = new ZamBitmap(display_.get(), 8, 8, 1);
    auto* maskOfMask = new ZamBitmap(display_.get(), 8, 8, 1);
    ASSERT_EQ(mask->setMask(maskOfMask), 1);
    bitmap->useColor(color);
    bitmap->useColor(color);
    // One reference is the test's own lock and two come from the useColor calls: using the same
    // colour twice counts twice.
    EXPECT_EQ(color->getCount(), 3);
    // The bitmap has no references yet, so the mask gains none here. The two locks that follow
    // then raise bitmap, mask and the mask's mask from 0 to 2 each.
    ASSERT_EQ(bitmap->setMask(mask), 1);
    bitmap->lock();
    bitmap->lock();
    EXPECT_EQ(bitmap->getCount(), 2);
    EXPECT_EQ(mask->getCount(), 2) << "lock runs down the mask chain";
    EXPECT_EQ(maskOfMask->getCount(), 2);
    bitmap->unLock();
    EXPECT_TRUE(filed(bitmap));
    EXPECT_EQ(mask->getCount(), 2) << "unLock lowers the bitmap's own count only";
    // The count goes from 1 to 0 and the bitmap destroys itself, so the pointer must not be
    // followed from here on.
    bitmap->unLock();
    EXPECT_FALSE(filed(bitmap));
    // Destruction gave back both useColor references, 3 - 2 = 1, which leaves the test's own lock
    // to be released at the end.
    EXPECT_EQ(color->getCount(), 1);
    EXPECT_TRUE(filed(mask));
    // The two references that came down through lock() stay on the mask after its bitmap is gone.
    // Code that relies on unLock to free a mask has to account for them.
    EXPECT_EQ(mask->getCount(), 2);
    color->unLock();
}

TEST_F(Bitmaps, MasksMustBeMonochrome)
{
    zamtest::Messages messages;
    ZamBitmap bitmap(display_.get(), 4, 4, 24);
    ZamBitmap deep(display_.get(), 4, 4, 24);
    // A refused mask is answered with 0 and one fatal message, and the bitmap stays without a
    // mask.
    EXPECT_EQ(bitmap.setMask(&deep), 0);
    EXPECT_EQ(bitmap.getMask(), nullptr);
    ASSERT_EQ(messages.fatals.size(), 1u);
    EXPECT_EQ(messages.fatals[0], "ZamBitmap::setMask: mask is not monochrome");
}

TEST_F(Bitmaps, MaskReferencesFollowTheBitmap)
{
    auto* bitmap = new ZamBitmap(display_.get(), 4, 4, 24);
    auto* mask = new ZamBitmap(display_.get(), 4, 4, 1);
    bitmap->lock();
    bitmap->lock();
    mask->lock();
    ASSERT_EQ(bitmap->setMask(mask), 1);
    // The mask's own single reference plus the bitmap's two makes 3.
    EXPECT_EQ(mask->getCount(), 3) << "the mask takes as many references as the bitmap has";
    ASSERT_EQ(bitmap->setMask(mask), 1);
    EXPECT_EQ(mask->getCount(), 3) << "setting the same mask again changes nothing";
    ASSERT_EQ(bitmap->setMask(nullptr), 1);
    // Letting go takes back the bitmap's two references, 3 - 2 = 1. The mask survives because of
    // its own lock.
    EXPECT_EQ(mask->getCount(), 1);
    EXPECT_EQ(bitmap->getMask(), nullptr);

    // A mask left with no reference by the bitmap that let go of it goes.
    auto* lone = new ZamBitmap(display_.get(), 4, 4, 1);
    // Nobody else locked this mask, so its count is 2, all from the bitmap. Replacing it brings
    // the count to 0 and destroys it, so it must not be deleted below.
    ASSERT_EQ(bitmap->setMask(lone), 1);
    ASSERT_EQ(bitmap->setMask(mask), 1);
    EXPECT_FALSE(filed(lone));
    EXPECT_EQ(mask->getCount(), 3);
    delete bitmap;
    delete mask;
}

TEST_F(Bitmaps, SettingAMaskClearsThePixelsOutsideIt)
{
    ZamBitmap bitmap(display_.get(), 16, 4, 24);
    fill(&bitmap, 0x123456);
    // Bit 0 of each byte is the leftmost pixel: the left 8 columns opaque.
    unsigned char rows[] = {0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00};
    // Sixteen columns take two bytes a row, so the eight bytes make four rows, each with columns 0
    // to 7 set and 8 to 15 clear.
    auto* mask = new ZamBitmap(display_.get(), 16, 4, 1, rows, 1, 8);
    ASSERT_EQ(bitmap.setMask(mask), 1);
    for (int py = 0; py < 4; py++) {
        // Columns 7 and 8 lie on either side of the mask's edge, so a shift by a single pixel
        // would show.
        EXPECT_EQ(pixel(&bitmap, 7, py), 0x123456u);
        EXPECT_EQ(pixel(&bitmap, 8, py), 0u);
    }
    // Taking the mask away leaves the pixels as they are.
    ASSERT_EQ(bitmap.setMask(nullptr), 1);
    EXPECT_EQ(pixel(&bitmap, 8, 0), 0u);
    delete mask;
}

TEST_F(Bitmaps, DepthOneDataInBothOrders)
{
    // X bitmap order: bit 0 of each byte is the leftmost pixel.
    unsigned char xbitmap[] = {0x01, 0x80, 0x03, 0x00};
    // Nine columns need two bytes a row. In the first row 0x80 sets bit 7 of the second byte,
    // which is column 15 and outside the bitmap, so column 8 reads 0. In the second row 0x03 sets
    // columns 0 and 1.
    ZamBitmap fromX(display_.get(), 9, 2, 1, xbitmap, 1, 8);
    EXPECT_EQ(pixel(&fromX, 0, 0), 1u);
    EXPECT_EQ(pixel(&fromX, 7, 0), 0u);
    EXPECT_EQ(pixel(&fromX, 8, 0), 0u);
    EXPECT_EQ(pixel(&fromX, 0, 1), 1u);
    EXPECT_EQ(pixel(&fromX, 1, 1), 1u);
    EXPECT_EQ(pixel(&fromX, 2, 1), 0u);

    // Image order: bit 7 leftmost, rows padded to the pad given.
    struct Case
    {
        // Nine bits fill two bytes at a pad of 8 or 16 but four bytes at 32, which is why the last
        // case carries two zero bytes after each row.
        unsigned short pad;
        std::vector<unsigned char> rows;
    };
    const Case cases[] = {
        {8, {0x80, 0x80, 0x40, 0x00}},
        {16, {0x80, 0x80, 0x40, 0x00}},
        {32, {0x80, 0x80, 0, 0, 0x40, 0x00, 0, 0}},
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> data = c.rows;
        ZamBitmap image(display_.get(), 9, 2, 1, data.data(), 0, c.pad);
        EXPECT_EQ(pixel(&image, 0, 0), 1u) << "pad " << c.pad;
        // The second byte, 0x80, has its top bit set, and in this order that is column 8. The same
        // byte in X bitmap order above left column 8 clear.
        EXPECT_EQ(pixel(&image, 8, 0), 1u) << "pad " << c.pad;
        EXPECT_EQ(pixel(&image, 1, 0), 0u) << "pad " << c.pad;
        EXPECT_EQ(pixel(&image, 1, 1), 1u) << "pad " << c.pad;
        EXPECT_EQ(pixel(&image, 0, 1), 0u) << "pad " << c.pad;
    }
}

TEST_F(Bitmaps, DeepDataIsOneBytePerPixelOrTwoColours)
{
    unsigned char bytes[] = {0x00, 0x7F, 0xFF, 0x12, 0x34, 0x56};
    // Each byte is used as the pixel value itself, with no colour lookup. Rows of three bytes need
    // no padding at a pad of 8, so pixel (2, 1) is bytes[5], 0x56.
    ZamBitmap pixels(display_.get(), 3, 2, 8, bytes, 0, 8);
    EXPECT_EQ(pixels.depth(), display_->getScreenDepth());
    EXPECT_EQ(pixel(&pixels, 1, 0), 0x7Fu);
    EXPECT_EQ(pixel(&pixels, 2, 0), 0xFFu);
    EXPECT_EQ(pixel(&pixels, 2, 1), 0x56u);

    ZamColor* back = display_->getColor("#000080", 0);
    ZamColor* fore = display_->getColor("#ffff00", 0);
    ASSERT_NE(back, nullptr);
    ASSERT_NE(fore, nullptr);
    unsigned char bits[] = {0x05, 0x02};
    // Set bits take the fore colour and clear bits the back colour, bit 0 leftmost: 0x05 gives
    // fore, back, fore and 0x02 gives back, fore, back.
    ZamBitmap twoColors(display_.get(), 3, 2, 24, bits, back, fore, 8);
    EXPECT_EQ(pixel(&twoColors, 0, 0), fore->getIndex());
    EXPECT_EQ(pixel(&twoColors, 1, 0), back->getIndex());
    EXPECT_EQ(pixel(&twoColors, 2, 0), fore->getIndex());
    EXPECT_EQ(pixel(&twoColors, 1, 1), fore->getIndex());
}

TEST_F(Bitmaps, MakersRefuseTheWrongDepth)
{
    zamtest::Messages messages;
    ZamBitmap deep(display_.get(), 2, 2, 24);
    ZamBitmap flat(display_.get(), 2, 2, 1);
    // Each maker is handed a bitmap of the other's kind: the first wants depth 1 and gets a deep
    // one, the second the reverse. Both answer 0 and report their own message.
    EXPECT_EQ(display_->makeBitmapFromData(&deep, 1, 8), 0);
    EXPECT_EQ(display_->makePixmapFromData(&flat, nullptr, nullptr, 8), 0);
    EXPECT_EQ(messages.fatals,
              (std::vector<std::string>{"&ZamDMBFDNotABitmap", "&ZamDMPFDNotAPixmap"}));
}

TEST_F(Bitmaps, TransparentPixelBecomesTheMask)
{
    ZamBitmap flat(display_.get(), 4, 4, 1);
    flat.setTransparentPixel(0);
    // A one-bit bitmap gets no mask even with a transparent pixel set.
    EXPECT_EQ(flat.computeMask(), 0);
    ZamBitmap opaque(display_.get(), 4, 4, 24);
    EXPECT_EQ(opaque.computeMask(), 0) << "no transparent pixel, no mask";
    EXPECT_EQ(opaque.getMask(), nullptr);

    ZamBitmap bitmap(display_.get(), 3, 2, 24);
    fill(&bitmap, 0x0000AA);
    GC gc = XCreateGC(x_, bitmap.getDrawable(), 0, nullptr);
    XSetForeground(x_, gc, 0x00FF00);
    XDrawPoint(x_, bitmap.getDrawable(), gc, 1, 1);
    XFreeGC(x_, gc);
    // Only pixel (1, 1) has this value, so the mask should be clear there and set everywhere else.
    bitmap.setTransparentPixel(0x00FF00);
    ASSERT_EQ(bitmap.computeMask(), 1);
    ASSERT_NE(bitmap.getMask(), nullptr);
    EXPECT_EQ(pixel(bitmap.getMask(), 1, 1), 0u);
    EXPECT_EQ(pixel(bitmap.getMask(), 0, 1), 1u);
    EXPECT_EQ(pixel(bitmap.getMask(), 2, 0), 1u);
    // computeMask also clears the transparent pixel in the bitmap itself, just as setting a mask
    // by hand clears what lies outside it. Opaque pixels keep their value.
    EXPECT_EQ(pixel(&bitmap, 1, 1), 0u);
    EXPECT_EQ(pixel(&bitmap, 2, 1), 0xAAu);
}

// Stands outside the Bitmaps fixture because it opens the display named by ZAM_DISPLAY8 instead of
// the default one.
TEST(EightBitBitmaps, TransparentPixelBecomesTheMask)
{
    ZAM_REQUIRE_DISPLAY8();
    auto display = zamtest::OpenDisplay("ZAM_DISPLAY8");
    ASSERT_NE(display, nullptr);
    unsigned char pixels[] = {5, 1, 5, 1, 1, 1};
    ZamBitmap bitmap(display.get(), 3, 2, 8, pixels, 0, 8);
    bitmap.setTransparentPixel(5);
    // The rows 5 1 5 and 1 1 1 give the mask rows 010 and 111, since 5 is transparent.
    ASSERT_EQ(bitmap.computeMask(), 1);
    Display* x = display->getXDisplay();
    const char* expected[] = {"010", "111"};
    for (int py = 0; py < 2; py++) {
        std::string row;
        for (int px = 0; px < 3; px++)
            row += zamtest::PixelAt(x, bitmap.getMask()->getDrawable(), px, py) ? '1' : '0';
        EXPECT_EQ(row, expected[py]);
    }
    EXPECT_EQ(zamtest::PixelAt(x, bitmap.getDrawable(), 0, 0), 0u);
    EXPECT_EQ(zamtest::PixelAt(x, bitmap.getDrawable(), 1, 0), 1u);
    EXPECT_EQ(zamtest::PixelAt(x, bitmap.getDrawable(), 2, 0), 0u);
}

TEST_F(Bitmaps, DefaultAndScreenBitmaps)
{
    ZamBitmap* bitmap = display_->getDefaultBitmap();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(display_->getBitmap("default"), bitmap);
    EXPECT_EQ(bitmap->depth(), 1);
    EXPECT_EQ(bitmap->getWidth(), 8u);
    // The default bitmap already holds one reference when it is handed out, so a balanced lock and
    // unLock by a user does not destroy it.
    EXPECT_EQ(bitmap->getCount(), 1);

    ZamBitmap* screen = display_->getScreenBitmap();
    ASSERT_NE(screen, nullptr);
    // This bitmap stands for the root window itself and has no pixmap of its own, so drawing on it
    // would draw on the screen.
    EXPECT_EQ(screen->getDrawable(), display_->getRootWindow());
    EXPECT_EQ(screen->getWidth(), static_cast<unsigned int>(display_->getScreenWidth()));
    EXPECT_EQ(screen->depth(), display_->getScreenDepth());
    // The screen bitmap is not in the display's list, so searches through that list do not meet
    // it.
    EXPECT_FALSE(filed(screen));
    EXPECT_STREQ(display_->getSystemName(), "X11 R6");
}

} // namespace

}  // namespace bitmap_test
