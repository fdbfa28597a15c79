// Bitmaps drawn through transformers, read back from the X server: scaled,
// rotated and sheared images and stencils on windows and bitmaps of both
// servers, their clips, and bitmaps transformed in place or anew.
#include "drawtest.h"

#include <zamkit/base/alloc.h>
#include <zamkit/base/color.h>
#include <zamkit/base/list.h>
#include <zamkit/render/geometry.h>

#include <string>
#include <vector>

namespace stretch_test {

namespace {

using zamtest::Bounds;
using zamtest::Rows;

// Each test opens its own display in SetUp, draws into a window or bitmap and compares pixels
// fetched from the server. The tests paint a port with a known colour before drawing wherever they
// check pixels that must stay untouched.
class Stretch : public testing::Test
{
protected:
    void SetUp() override
    {
        // The fatal assertion matters here: when it fails in SetUp, GoogleTest skips the test
        // body, so the tests can use display_ and x_ without checking them.
        ZAM_REQUIRE_DISPLAY();
        display_ = zamtest::OpenDisplay();
        ASSERT_NE(display_, nullptr);
        x_ = display_->getXDisplay();
        // Blue comes first and yellow second: clear bits of a stencil drawn as an image come out
        // blue (0x0000FF) and set bits yellow (0xFFFF00). The transparent copies paint the set
        // bits alone, so those tests look for yellow.
        palette_ = display_->getPalette(display_->getColor("blue", 0),
                                        display_->getColor("yellow", 0), nullptr, nullptr,
                                        nullptr, nullptr, 0, ZamFillPattern, ZamArcPie,
                                        ZamEvenOddRule);
    }
    unsigned long pixel(const ZamPort* port, int px, int py) const
    {
        return zamtest::PixelAt(x_, port->getDrawable(), px, py);
    }
    // A 24-bit bitmap whose pixel (i, j) is the value i << 8 | j | 0x800000.
    std::unique_ptr<ZamBitmap> numbered(unsigned int width, unsigned int height)
    {
        auto bitmap = std::make_unique<ZamBitmap>(display_.get(), width, height, 24);
        std::vector<uint32_t> values;
        // Rows form the outer loop because the data goes to the server row by row, one 32-bit
        // value per pixel. A 10 by 4 bitmap gives 40 values, or 160 bytes.
        for (unsigned int j = 0; j < height; j++)
            for (unsigned int i = 0; i < width; i++)
                values.push_back(Number(i, j));
        display_->putBitmapData(bitmap.get(), ZamRect(0, 0, width, height),
                                reinterpret_cast<unsigned char*>(values.data()),
                                values.size() * 4);
        return bitmap;
    }
    // Number(3, 2) is 0x800302. The column and row stay separate while both are below 256, so a
    // wrong pixel tells which source pixel it came from. The high bit keeps the value of pixel (0,
    // 0) apart from the black the ports are painted with.
    static unsigned long Number(unsigned int i, unsigned int j) { return 0x800000 | i << 8 | j; }

    std::unique_ptr<ZamDisplay> display_;
    Display* x_ = nullptr;
    ZamPalette* palette_ = nullptr;
};

// "#" for a set pixel of a depth-1 image given as rows.
std::unique_ptr<ZamBitmap> Monochrome(ZamDisplay* display, const std::vector<std::string>& rows)
{
    // The first row sets the width, so there must be at least one row, and no row may be shorter
    // than the first.
    const auto width = static_cast<unsigned int>(rows[0].size());
    const auto height = static_cast<unsigned int>(rows.size());
    // Rows are padded to whole bytes: a width of 10 needs (10 + 7) / 8 = 2 bytes.
    const unsigned int stride = (width + 7) / 8;
    std::vector<unsigned char> bits(stride * height);
    for (unsigned int j = 0; j < height; j++)
        for (unsigned int i = 0; i < width; i++)
            if (rows[j][i] == '#')
                bits[j * stride + i / 8] |= static_cast<unsigned char>(1 << (i % 8));
    // The lowest bit of a byte is its leftmost pixel. Column 9 of a row goes into byte 1 as 1 << 1
    // = 2.
    return std::make_unique<ZamBitmap>(display, width, height, 1, bits.data(), 1, 8);
}

// Ten source pixels doubled from 5 cover columns and rows 5 to 24. Windows and bitmaps must give
// the same picture.
TEST_F(Stretch, ScaledByTwoEachPixelCoversTwoByTwo)
{
    auto source = numbered(10, 10);
    ZamTransformer twice(2, 2, nullptr);
    zamtest::WindowPort window(display_.get(), 40, 40);
    ZamBitmap bitmap(display_.get(), 40, 40, 24);
    for (ZamPort* port : {static_cast<ZamPort*>(&window), static_cast<ZamPort*>(&bitmap)}) {
        zamtest::Paint(port, 0);
        display_->copyStretchedBitmap(port, palette_, ZamPoint(5, 5), source.get(), twice,
                                      nullptr);
        XSync(x_, False);
        // The port is fetched once and compared locally, which spares a server request for each of
        // its 1600 pixels.
        XImage* image = XGetImage(x_, port->getDrawable(), 0, 0, 40, 40, AllPlanes, ZPixmap);
        ASSERT_NE(image, nullptr);
        int wrong = 0;
        for (int py = 0; py < 40; py++)
            for (int px = 0; px < 40; px++) {
                // The upper bounds are exclusive. Pixel (24, 24) gives 19 / 2 = 9, the last source
                // pixel, while (25, 25) must still be black. The casts below are evaluated only
                // inside the box, so a negative difference never becomes a huge unsigned value.
                bool inBox = px >= 5 && px < 25 && py >= 5 && py < 25;
                unsigned long expected =
                    inBox ? Number(static_cast<unsigned int>(px - 5) / 2,
                                   static_cast<unsigned int>(py - 5) / 2)
                          : 0;
                // Mismatches are counted, so a shifted image gives one failure per port and not
                // hundreds.
                wrong += XGetPixel(image, px, py) != expected;
            }
        XDestroyImage(image);
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(Stretch, RectangleFormStretchesTheWholeBitmap)
{
    auto source = numbered(10, 10);
    ZamBitmap port(display_.get(), 40, 30, 24);
    zamtest::Paint(&port, 0);
    // The factors follow from the two sizes: 30 / 10 = 3 across and 20 / 10 = 2 down. The image
    // covers columns 4 to 33 and rows 3 to 22.
    display_->copyStretchedBitmap(&port, palette_, ZamRect(4, 3, 30, 20), source.get(), nullptr);
    // Bounds gives the smallest box around the pixels of one value. Black still reaches all four
    // edges of the port because the image touches none of them.
    EXPECT_EQ(Bounds(&port, 0), ZamRect(0, 0, 40, 30));
    EXPECT_EQ(pixel(&port, 4, 3), Number(0, 0));
    // Both sides of a block boundary: (6 - 4) / 3 = 0 and (4 - 3) / 2 = 0 belong to the first
    // source pixel, while (7 - 4) / 3 = 1 and (5 - 3) / 2 = 1 begin the next one.
    EXPECT_EQ(pixel(&port, 6, 4), Number(0, 0));
    EXPECT_EQ(pixel(&port, 7, 5), Number(1, 1));
    EXPECT_EQ(pixel(&port, 33, 22), Number(9, 9));
    EXPECT_EQ(pixel(&port, 34, 22), 0u);
    EXPECT_EQ(pixel(&port, 33, 23), 0u);
}

TEST_F(Stretch, RotatedAQuarterTheOriginLandsOnThePoint)
{
    auto source = numbered(10, 4);
    // A positive angle takes the x axis downwards, so source (x, y) goes to (-y, x) and the image
    // ends up to the left of the point.
    ZamTransformer quarter(ZamPoint(0, 0), 90);
    ZamBitmap port(display_.get(), 30, 30, 24);
    zamtest::Paint(&port, 0);
    display_->copyStretchedBitmap(&port, palette_, ZamPoint(10, 10), source.get(), quarter,
                                  nullptr);
    // A 4 by 10 box left of the point: source column i becomes row i, and
    // source row j column 3 - j of the box; every source pixel is kept.
    int wrong = 0;
    // Source pixel (9, 3) is expected at column 6 + 3 - 3 = 6 and row 10 + 9 = 19, the bottom left
    // corner of the box.
    for (unsigned int j = 0; j < 4; j++)
        for (unsigned int i = 0; i < 10; i++)
            wrong += pixel(&port, 6 + 3 - static_cast<int>(j), 10 + static_cast<int>(i)) !=
                     Number(i, j);
    EXPECT_EQ(wrong, 0);
    // One pixel beyond the left, right and bottom edges must still be black, so the box has
    // neither grown nor moved.
    EXPECT_EQ(pixel(&port, 5, 10), 0u);
    EXPECT_EQ(pixel(&port, 10, 10), 0u);
    EXPECT_EQ(pixel(&port, 6, 20), 0u);

    // A mirror keeps every column too.
    ZamTransformer mirror(-1, 1, nullptr);
    zamtest::Paint(&port, 0);
    display_->copyStretchedBitmap(&port, palette_, ZamPoint(20, 0), source.get(), mirror,
                                  nullptr);
    // Mirrored about column 20, source column i lands on 19 - i: column 0 on 19 and column 9 on
    // 10. Column 9 of the port is the first one outside.
    EXPECT_EQ(pixel(&port, 19, 0), Number(0, 0));
    EXPECT_EQ(pixel(&port, 10, 3), Number(9, 3));
    EXPECT_EQ(pixel(&port, 9, 0), 0u);
}

TEST_F(Stretch, ShearedRowsShift)
{
    auto stencil = Monochrome(display_.get(), {"####", "####", "####", "####"});
    // The second coefficient adds y to x, so row j moves j pixels to the right and keeps its
    // height. With the point at x = 2, the last row covers columns 5 to 8.
    ZamTransformer shear(1, 1, 0, 1, 0, 0);
    ZamBitmap port(display_.get(), 12, 4, 24);
    zamtest::Paint(&port, 0);
    display_->copyStretchedTransparentBitmap(&port, palette_, ZamPoint(2, 0), stencil.get(),
                                             shear, nullptr);
    // Rows writes '#' for a pixel of the given value and '.' for any other.
    EXPECT_EQ(Rows(&port, ZamRect(0, 0, 12, 4), 0xFFFF00),
              (std::vector<std::string>{"..####......", "...####.....", "....####....",
                                        ".....####..."}));
}

// An image fills the whole upright box of the turned source, corners included, whereas a stencil
// leaves those corners alone.
TEST_F(Stretch, OutsideTheSourceDeepPixelsTakeTheDefaultBackground)
{
    auto source = numbered(10, 10);
    ZamTransformer turned(ZamPoint(0, 0), 45);
    ZamBitmap port(display_.get(), 40, 40, 24);
    const unsigned long background = display_->getDefaultBackground()->getIndex();
    // The port's fill has to differ from the default background, or painted corners could not be
    // told from untouched ones.
    ASSERT_NE(background, 0x101010u);
    zamtest::Paint(&port, 0x101010);
    display_->copyStretchedBitmap(&port, palette_, ZamPoint(20, 5), source.get(), turned,
                                  nullptr);
    // The box of the corners (0, 0), (7, 7), (0, 14) and (-7, 7), with
    // the origin on the point.
    ZamRect box = Bounds(&port, background);
    // A side of 10 turned by 45 degrees spans 10 * 0.707, about 7 pixels, so the box begins at
    // column 20 - 7 = 13.
    EXPECT_EQ(box.x, 13);
    EXPECT_EQ(box.y, 5);
    EXPECT_EQ(pixel(&port, 20, 5), Number(0, 0));
    // This pixel is (-6, 1) from the point. Turned back, its x is about (-6 + 1) * 0.707 = -3.5,
    // which is left of the source.
    EXPECT_EQ(pixel(&port, 14, 6), background);

    // A stencil paints nothing there.
    auto stencil = Monochrome(display_.get(), std::vector<std::string>(10, "##########"));
    zamtest::Paint(&port, 0);
    display_->copyStretchedTransparentBitmap(&port, palette_, ZamPoint(20, 5), stencil.get(),
                                             turned, nullptr);
    EXPECT_EQ(pixel(&port, 14, 6), 0u);
    // Pixel (0, 5) from the point turns back to about (3.5, 3.5), well inside the stencil.
    EXPECT_EQ(pixel(&port, 20, 10), 0xFFFF00u);
}

TEST_F(Stretch, ClipsLimitTheBox)
{
    auto source = numbered(10, 10);
    ZamTransformer twice(2, 2, nullptr);
    ZamBitmap port(display_.get(), 40, 40, 24);
    zamtest::Paint(&port, 0);
    // The doubled image ends at column and row 24, so this clip shares no pixel with it.
    ZamRect away(30, 30, 5, 5);
    display_->copyStretchedBitmap(&port, palette_, ZamPoint(5, 5), source.get(), twice, &away);
    EXPECT_EQ(Bounds(&port, 0), ZamRect(0, 0, 40, 40)) << "a disjoint clip draws nothing";

    ZamRect part(10, 10, 4, 3);
    display_->copyStretchedBitmap(&port, palette_, ZamPoint(5, 5), source.get(), twice, &part);
    // A clip cuts the image without shifting it. Its first pixel still shows source (10 - 5) / 2 =
    // 2 in both directions, and its last, (13, 12), shows (8 / 2, 7 / 2) = (4, 3).
    EXPECT_EQ(pixel(&port, 10, 10), Number(2, 2));
    EXPECT_EQ(pixel(&port, 13, 12), Number(4, 3));
    EXPECT_EQ(pixel(&port, 14, 12), 0u);
    EXPECT_EQ(pixel(&port, 9, 10), 0u);

    // Far beyond the port, only what the port shows is made.
    ZamTransformer huge(5000, 5000, nullptr);
    // The full result would be 50000 by 50000 pixels. The port's corner is 20000 pixels into it,
    // and 20000 / 5000 = 4 gives source pixel (4, 4).
    display_->copyStretchedBitmap(&port, palette_, ZamPoint(-20000, -20000), source.get(), huge,
                                  nullptr);
    EXPECT_EQ(pixel(&port, 0, 0), Number(4, 4));
}

TEST_F(Stretch, StencilsPaintWithThePaletteAndDropItsClip)
{
    auto stencil = Monochrome(display_.get(), {"#.", ".#"});
    ZamTransformer twice(2, 2, nullptr);
    zamtest::WindowPort window(display_.get(), 8, 8, 0x101010);
    zamtest::Paint(&window, 0x101010);
    // The clip covers pixel (0, 0) alone, while the stencil is drawn from (1, 1). If the copy
    // obeyed the palette's clip, nothing would appear.
    ZamRect clip(0, 0, 1, 1);
    palette_->setClip(&clip);
    display_->copyStretchedTransparentBitmap(&window, palette_, ZamPoint(1, 1), stencil.get(),
                                             twice, nullptr);
    // '?' stands for an unexpected value, so clear bits painted in blue would show up in the
    // comparison.
    auto glyph = [](unsigned long p) { return p == 0xFFFF00 ? 'Y' : p == 0x101010 ? '.' : '?'; };
    EXPECT_EQ(Rows(&window, ZamRect(0, 0, 6, 6), glyph),
              (std::vector<std::string>{"......", ".YY...", ".YY...", "...YY.", "...YY.",
                                        "......"}));
    // Pixel (7, 7) is outside the clip set above, so this fill shows only if the copy has removed
    // that clip.
    display_->fillRectangle(&window, palette_, ZamRect(7, 7, 1, 1));
    EXPECT_EQ(pixel(&window, 7, 7), 0xFFFF00u) << "no clip is left on the palette";

    // A stencil on a deeper bitmap in the palette's colours, the same
    // stretched as an image.
    ZamBitmap deep(display_.get(), 4, 4, 24);
    // The image form paints both kinds of bits. It covers all 16 pixels of the bitmap, which is
    // why no fill comes first.
    display_->copyStretchedBitmap(&deep, palette_, ZamRect(0, 0, 4, 4), stencil.get(), nullptr);
    auto colours = [](unsigned long p) { return p == 0xFFFF00 ? 'Y' : p == 0x0000FF ? 'B' : '?'; };
    EXPECT_EQ(Rows(&deep, ZamRect(0, 0, 4, 4), colours),
              (std::vector<std::string>{"YYBB", "YYBB", "BBYY", "BBYY"}));
}

TEST_F(Stretch, DeepBitmapsGoThroughTheirMasks)
{
    auto source = numbered(2, 2);
    // The test owns the mask through a plain pointer. It detaches the mask before deleting it,
    // because source is drawn from again below and must not point to a freed bitmap.
    auto* mask = Monochrome(display_.get(), {"#.", "##"}).release();
    source->setMask(mask);
    ZamBitmap port(display_.get(), 4, 4, 24);
    zamtest::Paint(&port, 0x101010);
    display_->copyStretchedTransparentBitmap(&port, palette_, ZamRect(0, 0, 4, 4), source.get(),
                                             nullptr);
    EXPECT_EQ(pixel(&port, 1, 1), Number(0, 0));
    // The mask's one clear pixel is (1, 0), which covers columns 2 and 3 of rows 0 and 1 once
    // doubled. The port's old colour stays there.
    EXPECT_EQ(pixel(&port, 2, 1), 0x101010u);
    EXPECT_EQ(pixel(&port, 3, 3), Number(1, 1));
    source->setMask(nullptr);
    delete mask;

    zamtest::Paint(&port, 0x101010);
    display_->copyStretchedTransparentBitmap(&port, palette_, ZamRect(0, 0, 4, 4), source.get(),
                                             nullptr);
    EXPECT_EQ(Bounds(&port, 0x101010), ZamRect(0, 0, 4, 4)) << "no mask: nothing drawn";
}

TEST_F(Stretch, DeeperThanThePortIsRefused)
{
    auto source = numbered(2, 2);
    ZamBitmap flat(display_.get(), 4, 4, 1);
    // The recorder has to exist before the call whose warning it collects.
    zamtest::Messages messages;
    display_->copyStretchedBitmap(&flat, palette_, ZamRect(0, 0, 4, 4), source.get(), nullptr);
    EXPECT_EQ(messages.warnings, (std::vector<std::string>{
                                     "ZamDisplay::copyStretchedBitmap: can't stretch from "
                                     "pixmap to bitmap"}));
}

TEST_F(Stretch, BitmapsOntoBitmapsKeepTheirBits)
{
    auto stencil = Monochrome(display_.get(), {"#.", ".#"});
    ZamBitmap flat(display_.get(), 4, 4, 1);
    zamtest::Paint(&flat, 0);
    // Between depth-1 bitmaps the bits are copied as they are, and the palette's blue and yellow
    // play no part.
    display_->copyStretchedBitmap(&flat, palette_, ZamRect(0, 0, 4, 4), stencil.get(), nullptr);
    EXPECT_EQ(Rows(&flat, ZamRect(0, 0, 4, 4), 1),
              (std::vector<std::string>{"##..", "##..", "..##", "..##"}));
    XGCValues values;
    // The display's depth-1 context must be back in copy mode after the call, or a later drawing
    // through it would combine with what is already there.
    XGetGCValues(x_, display_->getBitmapGC(), GCFunction, &values);
    EXPECT_EQ(values.function, GXcopy);

    // Under the palette's xor mode.
    palette_->setMode(ZamModeXor);
    // The same stencil is drawn over its own image. Equal bits cancel under xor, so no set pixel
    // remains and Bounds gives the empty rectangle. The palette returns to copy mode before the
    // check.
    display_->copyStretchedBitmap(&flat, palette_, ZamRect(0, 0, 4, 4), stencil.get(), nullptr);
    palette_->setMode(ZamModeCopy);
    EXPECT_EQ(Bounds(&flat, 1), ZamRect());
}

TEST_F(Stretch, TransformedBitmaps)
{
    // A plain pointer is used because transformBitmap takes and returns one. The in-place form
    // returns this same bitmap, which the test deletes at the end.
    auto* source = numbered(10, 4).release();
    source->setName("numbers");
    ZamTransformer quarter(ZamPoint(0, 0), 90);
    // A last argument of 1 makes a new bitmap and leaves source alone, while 0 changes the bitmap
    // in place. The new one has no name, a count of 0 and no list entry, so the test deletes it.
    ZamBitmap* turned = display_->transformBitmap(source, quarter, 1);
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(turned->getWidth(), 4u);
    EXPECT_EQ(turned->getHeight(), 10u);
    EXPECT_EQ(turned->depth(), source->depth());
    EXPECT_EQ(turned->getName(), nullptr);
    EXPECT_EQ(turned->getCount(), 0);
    EXPECT_EQ(display_->getBitmaps()->find(turned), nullptr) << "no list holds it";
    // The result is shifted to begin at (0, 0), although the rotation alone would give negative
    // columns. Source (i, j) is found at (3 - j, i), so (9, 3) is at (0, 9).
    EXPECT_EQ(pixel(turned, 3, 0), Number(0, 0));
    EXPECT_EQ(pixel(turned, 0, 9), Number(9, 3));
    delete turned;

    ZamTransformer twice(2, 3, nullptr);
    // The in-place form keeps the object and its name and replaces its contents: 10 * 2 = 20 wide
    // and 4 * 3 = 12 high. Its last pixel comes from (19 / 2, 11 / 3) = (9, 3).
    EXPECT_EQ(display_->transformBitmap(source, twice, 0), source);
    EXPECT_EQ(source->getWidth(), 20u);
    EXPECT_EQ(source->getHeight(), 12u);
    EXPECT_STREQ(source->getName(), "numbers");
    EXPECT_EQ(pixel(source, 19, 11), Number(9, 3));
    unsigned long size = 0;
    // Reading the full 20 by 12 area back gives 960 bytes at 4 per pixel. The caller frees the
    // buffer with ZamFree.
    unsigned char* data = display_->getBitmapData(source, size, ZamRect(0, 0, 20, 12));
    EXPECT_EQ(size, 20u * 12 * 4) << "the pixmap has the size recorded";
    ZamFree(data);

    // Too large for a pixmap: refused, the bitmap left as it was.
    zamtest::Messages messages;
    // The width would be 20 * 10000 = 200000, beyond the 16 bits that X has for the side of a
    // pixmap.
    ZamTransformer huge(10000, 1, nullptr);
    EXPECT_EQ(display_->transformBitmap(source, huge, 0), nullptr);
    EXPECT_EQ(display_->transformBitmap(source, huge, 1), nullptr);
    // A factor of 0 leaves no height. It is refused like the oversized ones, each refusal giving a
    // null result and one warning.
    ZamTransformer flat(1, 0, nullptr);
    EXPECT_EQ(display_->transformBitmap(source, flat, 1), nullptr);
    EXPECT_EQ(messages.warnings.size(), 3u);
    EXPECT_EQ(source->getWidth(), 20u);
    EXPECT_EQ(pixel(source, 19, 11), Number(9, 3));
    delete source;
}

// During a dump the copies go to the device and leave the port untouched.
TEST_F(Stretch, WhileDumpingTheDeviceDraws)
{
    auto source = numbered(2, 2);
    ZamBitmap port(display_.get(), 4, 4, 24);
    zamtest::Paint(&port, 0);
    zamtest::RecordingDevice device;
    ASSERT_EQ(display_->initDump(&device), 1);
    ZamRect clip(0, 0, 2, 2);
    display_->copyStretchedBitmap(&port, palette_, ZamRect(1, 1, 4, 2), source.get(), &clip);
    display_->copyStretchedTransparentBitmap(&port, palette_, ZamPoint(3, 3), source.get(),
                                             ZamTransformer(), nullptr);
    display_->endDump();
    // The rectangle is turned into a point and a transformer: 4 / 2 = 2 across and 2 / 2 = 1 down
    // give 2 0 0 1. The transparent copy reaches the device although source has no mask, a case
    // that paints nothing on a port.
    EXPECT_EQ(device.calls,
              (std::vector<std::string>{"copyStretchedBitmap 1 1 2 0 0 1 1 1 clip",
                                        "copyStretchedTransparentBitmap 3 3 1 0 0 1 0 0 noclip",
                                        "end"}));
    EXPECT_EQ(Bounds(&port, 0), ZamRect(0, 0, 4, 4));
}

// This test stands outside the fixture because it needs the second, 8-bit display and bitmaps of
// that depth.
TEST(EightBitStretch, BlocksAndStencils)
{
    ZAM_REQUIRE_DISPLAY8();
    auto display = zamtest::OpenDisplay("ZAM_DISPLAY8");
    ASSERT_NE(display, nullptr);
    unsigned char pixels[] = {1, 2, 3, 4, 5, 6};
    ZamBitmap source(display.get(), 3, 2, 8, pixels, 0, 8);
    ZamBitmap port(display.get(), 8, 6, 8);
    zamtest::Paint(&port, 0);
    ZamPalette* palette = display->getDefaultPalette();
    // A 3 by 2 source in a 6 by 4 rectangle doubles each pixel. The values are small colour
    // indices, so adding '0' prints each as one digit.
    display->copyStretchedBitmap(&port, palette, ZamRect(1, 1, 6, 4), &source, nullptr);
    EXPECT_EQ(Rows(&port, ZamRect(0, 0, 8, 6),
                   [](unsigned long p) { return static_cast<char>('0' + p); }),
              (std::vector<std::string>{"00000000", "01122330", "01122330", "04455660",
                                        "04455660", "00000000"}));

    auto stencil = Monochrome(display.get(), {"#.", ".#"});
    ZamColor* red = display->getColor("red", 0);
    ZamPalette* reds = display->getPalette(display->getColor("black", 0), red, nullptr, nullptr,
                                           nullptr, nullptr, 0, ZamFillPattern, ZamArcPie,
                                           ZamEvenOddRule);
    zamtest::Paint(&port, 0);
    display->copyStretchedTransparentBitmap(&port, reds, ZamRect(0, 0, 4, 4), stencil.get(),
                                            nullptr);
    // The index of red depends on the colormap, so it is asked of the colour and not written as a
    // constant.
    EXPECT_EQ(Rows(&port, ZamRect(0, 0, 4, 4), red->getIndex()),
              (std::vector<std::string>{"##..", "##..", "..##", "..##"}));
}

} // namespace

}  // namespace stretch_test
