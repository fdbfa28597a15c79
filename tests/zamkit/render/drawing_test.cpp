// The drawing pieces the graphic resources rest on: drawing sequences, the
// clip of a palette by a region, area copies and clears, and the pixel
// data of ports, all read back from the X server.
#include "drawtest.h"

#include <zamkit/base/alloc.h>
#include <zamkit/base/bitmap.h>
#include <zamkit/base/color.h>
#include <zamkit/base/palette.h>
#include <zamkit/render/region.h>
#include <zamkit/render/xbuffer.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace drawing_test {

namespace {

// Drawing is checked by reading pixels back from the server. The fixture fills ports through plain
// Xlib, so the starting contents do not depend on the toolkit's drawing code under test.
class Drawing : public testing::Test
{
protected:
    void SetUp() override
    {
        ZAM_REQUIRE_DISPLAY();
        display_ = zamtest::OpenDisplay();
        ASSERT_NE(display_, nullptr);
        x_ = display_->getXDisplay();
    }
    unsigned long pixel(const ZamPort* port, int px, int py) const
    {
        return zamtest::PixelAt(x_, port->getDrawable(), px, py);
    }
    // The fresh GC has no clip and the value is a raw pixel, so the whole port is covered whatever
    // clips a test has set on its palettes.
    void fill(ZamPort* port, unsigned long value)
    {
        GC gc = XCreateGC(x_, port->getDrawable(), 0, nullptr);
        XSetForeground(x_, gc, value);
        XFillRectangle(x_, port->getDrawable(), gc, 0, 0, port->getWidth(), port->getHeight());
        XFreeGC(x_, gc);
    }
    // Takes the foreground first, as the tests read best, while getPalette wants the background
    // first; hence the crossed order.
    ZamPalette* palette(const char* foreground, const char* background)
    {
        return display_->getPalette(display_->getColor(background, 0),
                                    display_->getColor(foreground, 0), nullptr, nullptr, nullptr,
                                    nullptr, 0, ZamFillPattern, ZamArcPie, ZamEvenOddRule);
    }

    std::unique_ptr<ZamDisplay> display_;
    Display* x_ = nullptr;
};

TEST_F(Drawing, SequencesReportUnbalancedCalls)
{
    zamtest::Messages messages;
    ZamBitmap first(display_.get(), 2, 2, 1);
    ZamBitmap second(display_.get(), 2, 2, 1);
    display_->closeDrawing();
    display_->openDrawing(&first, nullptr);
    display_->openDrawing(&second, nullptr);
    // The second open is reported but still takes effect: the port is now second.
    EXPECT_EQ(display_->getDrawingPort(), &second);
    display_->closeDrawing();
    // Sequences do not nest. One close ends the drawing, although open was called twice.
    EXPECT_EQ(display_->getDrawingPort(), nullptr);
    EXPECT_EQ(messages.fatals,
              (std::vector<std::string>{"ZamDisplay::closeDrawing called twice without open!",
                                        "ZamDisplay::openDrawing called twice without close!"}));

    // A copy inside an open sequence leaves it open; one outside opens and
    // closes its own.
    display_->openDrawing(&first, nullptr);
    // The target comes first and the source third, so second is drawn on while the open sequence
    // belongs to first.
    display_->copyArea(&second, display_->getDefaultPalette(), &first, ZamRect(0, 0, 2, 2),
                       ZamPoint(0, 0));
    EXPECT_EQ(display_->getDrawingPort(), &first);
    display_->closeDrawing();
    display_->copyArea(&second, display_->getDefaultPalette(), &first, ZamRect(0, 0, 2, 2),
                       ZamPoint(0, 0));
    EXPECT_EQ(display_->getDrawingPort(), nullptr);

    // A port destroyed while it is drawn on closes the sequence.
    auto* doomed = new ZamBitmap(display_.get(), 2, 2, 1);
    display_->openDrawing(doomed, nullptr);
    delete doomed;
    EXPECT_EQ(display_->getDrawingPort(), nullptr);
    // Still the two messages from the start: neither the copies nor the deletion of the open port
    // counts as an unbalanced call.
    EXPECT_EQ(messages.fatals.size(), 2u);
}

TEST_F(Drawing, RegionClips)
{
    ZamPalette* white = palette("white", "black");
    ZamBitmap target(display_.get(), 12, 4, 24);
    fill(&target, 0);
    ZamRegion region;
    region.add(ZamRect(0, 0, 2, 2));
    // A rectangle of width 0 between two real ones must add nothing and must not keep the one
    // after it from counting.
    region.add(ZamRect(4, 0, 0, 2));
    region.add(ZamRect(8, 0, 2, 2));
    white->setClip(&region);
    // Plain Xlib draws with the palette's GC, so the clip stored in that GC is the one thing that
    // can hold back pixels.
    XFillRectangle(x_, target.getDrawable(), white->getGC(), 0, 0, 12, 4);
    std::string row;
    for (int px = 0; px < 12; px++)
        row += pixel(&target, px, 0) ? '#' : '.';
    // Pixels 0 and 1 come from the first rectangle, 8 and 9 from the third; the empty one at 4
    // leaves no mark.
    EXPECT_EQ(row, "##......##..");
    EXPECT_EQ(pixel(&target, 0, 3), 0u);

    // Ten rectangles live on the heap; all of them clip.
    ZamRegion many;
    // One pixel each, side by side in row 3, so a rectangle that got lost would show as a dot in
    // the row read back.
    for (int i = 0; i < 10; i++)
        many.add(ZamRect(i, 3, 1, 1));
    fill(&target, 0);
    white->setClip(&many);
    XFillRectangle(x_, target.getDrawable(), white->getGC(), 0, 0, 12, 4);
    row.clear();
    for (int px = 0; px < 12; px++)
        row += pixel(&target, px, 3) ? '#' : '.';
    EXPECT_EQ(row, "##########..");

    // A region without any area is still a clip, one that lets nothing through. The null region
    // further down is the opposite and takes the clip away.
    ZamRegion empty;
    empty.add(ZamRect(1, 1, 0, 0));
    fill(&target, 0);
    white->setClip(&empty);
    XFillRectangle(x_, target.getDrawable(), white->getGC(), 0, 0, 12, 4);
    EXPECT_EQ(pixel(&target, 1, 1), 0u) << "empty rectangles only: nothing is drawn";

    white->setClip(static_cast<const ZamRegion*>(nullptr));
    XFillRectangle(x_, target.getDrawable(), white->getGC(), 0, 0, 12, 4);
    // Pixel 11 lay outside all the clips set before, so white here shows that the old clip is
    // really gone.
    EXPECT_EQ(pixel(&target, 11, 3), 0xFFFFFFu);
}

TEST_F(Drawing, CopiesTakeThePartInsideTheSource)
{
    ZamBitmap source(display_.get(), 10, 10, 24);
    ZamBitmap target(display_.get(), 30, 30, 24);
    fill(&source, 0x00FF00);
    fill(&target, 0);
    // The rectangle asked for runs from -5 to 14 both ways, of which the source has 0 to 9. Those
    // 10 by 10 pixels land on 12 to 21: cutting off the missing 5 does not shift the target.
    display_->copyArea(&target, display_->getDefaultPalette(), &source,
                       ZamRect(-5, -5, 20, 20), ZamPoint(12, 12));
    // (0, 0, 10, 10) arrives at the point given, which does not move.
    EXPECT_EQ(pixel(&target, 12, 12), 0x00FF00u);
    EXPECT_EQ(pixel(&target, 21, 21), 0x00FF00u);
    // One pixel past the last one copied, and the next check one before the first: both must still
    // be black.
    EXPECT_EQ(pixel(&target, 22, 22), 0u);
    EXPECT_EQ(pixel(&target, 11, 11), 0u);

    testing::internal::CaptureStdout();
    // The rectangle starts at 20 in a source of 10 by 10, so there is no overlap. That counts as a
    // copy of nothing and not as an error.
    display_->copyArea(&target, display_->getDefaultPalette(), &source, ZamRect(20, 20, 5, 5),
                       ZamPoint(0, 0));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "nothing of the source: no word";

    ZamBitmap flat(display_.get(), 10, 10, 1);
    testing::internal::CaptureStdout();
    // Depth 24 cannot go into a port of depth 1; the refusal is printed on standard output, hence
    // the capture.
    display_->copyArea(&flat, display_->getDefaultPalette(), &source, ZamRect(0, 0, 10, 10),
                       ZamPoint(0, 0));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error can't copy from pixmap to bitmap\n");
}

TEST_F(Drawing, BitmapPlanesTakeThePaletteColours)
{
    // One byte for each row, with the leftmost pixel in the lowest bit: 0x01 sets (0, 0) and 0x02
    // sets (1, 1). This is the reverse of the order in which getBitmapData hands bits out.
    unsigned char bits[] = {0x01, 0x02};
    ZamBitmap flat(display_.get(), 2, 2, 1, bits, 1, 8);
    ZamBitmap target(display_.get(), 2, 2, 24);
    ZamPalette* yellowOnBlue = palette("yellow", "blue");
    display_->copyArea(&target, yellowOnBlue, &flat, ZamRect(0, 0, 2, 2), ZamPoint(0, 0));
    // Set bits take the palette's foreground, yellow, and clear bits its background, blue.
    EXPECT_EQ(pixel(&target, 0, 0), 0xFFFF00u);
    EXPECT_EQ(pixel(&target, 1, 0), 0x0000FFu);
    EXPECT_EQ(pixel(&target, 1, 1), 0xFFFF00u);

    ZamBitmap copy(display_.get(), 2, 2, 1);
    GC gc = display_->getBitmapGC();
    // The GC is set to invert beforehand, yet the copy has to come out upright: copyArea may not
    // rely on the function it finds there. It is set back below because the display goes on using
    // this GC.
    XSetFunction(x_, gc, GXcopyInverted);
    display_->copyArea(&copy, yellowOnBlue, &flat, ZamRect(0, 0, 2, 2), ZamPoint(0, 0));
    XSetFunction(x_, gc, GXcopy);
    EXPECT_EQ(pixel(&copy, 0, 0), 1u);
    EXPECT_EQ(pixel(&copy, 1, 0), 0u);
}

TEST_F(Drawing, ClearsKeepInsideThePort)
{
    zamtest::WindowPort view(display_.get(), 100, 50, 0x336699);
    // Black everywhere, so that any pixel which later shows the window's background colour must
    // have been cleared.
    zamtest::Paint(&view, 0);
    // Lies wholly outside the window. XClearArea takes a width or height of 0 as meaning up to the
    // edge, so an area cut down to nothing must not be passed on to it.
    display_->clearArea(&view, ZamRect(-10, -10, 5, 5), 0);
    EXPECT_EQ(pixel(&view, 0, 0), 0u);
    display_->clearArea(&view, ZamRect(0, 0, 1000, 1000), 0);
    // The last pixel of the 100 by 50 window: the oversized area is cut down to the window and
    // still reaches its corner.
    EXPECT_EQ(pixel(&view, 99, 49), 0x336699u);

    zamtest::Paint(&view, 0);
    ZamRegion region;
    region.add(ZamRect(0, 0, 10, 10));
    region.add(ZamRect(50, 20, 10, 10));
    display_->clearArea(&view, region, 0);
    EXPECT_EQ(pixel(&view, 5, 5), 0x336699u);
    EXPECT_EQ(pixel(&view, 55, 25), 0x336699u);
    // This point lies in neither of the two rectangles and has to stay black.
    EXPECT_EQ(pixel(&view, 30, 30), 0u);
    // An empty region clears nothing; it does not stand for the whole port.
    display_->clearArea(&view, ZamRegion(), 0);
    EXPECT_EQ(pixel(&view, 30, 30), 0u);
}

TEST_F(Drawing, PixelDataComesInOneLayoutWhateverTheServer)
{
    // Depth 1: the leftmost pixel in bit 7.
    ZamBitmap flat(display_.get(), 10, 2, 1);
    fill(&flat, 0);
    GC gc = XCreateGC(x_, flat.getDrawable(), 0, nullptr);
    XSetForeground(x_, gc, 1);
    XDrawPoint(x_, flat.getDrawable(), gc, 0, 0);
    XDrawPoint(x_, flat.getDrawable(), gc, 9, 1);
    XFreeGC(x_, gc);
    unsigned long size = 0;
    unsigned char* data = display_->getBitmapData(&flat, size, ZamRect(0, 0, 10, 2));
    ASSERT_NE(data, nullptr);
    // Rows may be padded, so their length is taken from the size returned. Ten pixels need at
    // least 2 bytes.
    unsigned long row = size / 2;
    ASSERT_GE(row, 2u);
    EXPECT_EQ(data[0], 0x80);
    EXPECT_EQ(data[1], 0x00);
    EXPECT_EQ(data[row], 0x00);
    // Pixel 9 is in byte 1 and is the second from the left there, which makes it bit 6, or 0x40.
    EXPECT_EQ(data[row + 1], 0x40);
    // Written back shifted one row down.
    ZamBitmap again(display_.get(), 10, 2, 1);
    fill(&again, 0);
    // Passes the first row's bytes alone, for a rectangle one pixel high at y 1; the point from
    // (0, 0) therefore appears at (0, 1).
    display_->putBitmapData(&again, ZamRect(0, 1, 10, 1), data, row);
    EXPECT_EQ(pixel(&again, 0, 1), 1u);
    EXPECT_EQ(pixel(&again, 1, 1), 0u);
    // The data belongs to the caller, who releases it with ZamFree.
    ZamFree(data);

    // The screen depth: 0x00RRGGBB values in the host's order.
    ZamBitmap deep(display_.get(), 3, 1, 24);
    fill(&deep, 0x123456);
    data = display_->getBitmapData(&deep, size, ZamRect(0, 0, 3, 1));
    // Three pixels of 4 bytes each, without padding.
    ASSERT_EQ(size, 12u);
    uint32_t value;
    // Offset 4 is the second pixel. Copying the bytes avoids reading them through a pointer of
    // another type, and the mask below leaves out the top byte, which carries no colour.
    std::memcpy(&value, data + 4, 4);
    EXPECT_EQ(value & 0xFFFFFF, 0x123456u);
    ZamFree(data);
    uint32_t values[] = {0xFF0000, 0x00FF00, 0x0000FF};
    display_->putBitmapData(&deep, ZamRect(0, 0, 3, 1), reinterpret_cast<unsigned char*>(values),
                            sizeof values);
    EXPECT_EQ(pixel(&deep, 0, 0), 0xFF0000u);
    EXPECT_EQ(pixel(&deep, 2, 0), 0x0000FFu);

    zamtest::Messages messages;
    // Three pixels need 12 bytes, but the size given covers only two of them.
    display_->putBitmapData(&deep, ZamRect(0, 0, 3, 1), reinterpret_cast<unsigned char*>(values),
                            8);
    EXPECT_EQ(messages.warnings.size(), 1u) << "too little data is refused, never read past";
    EXPECT_EQ(pixel(&deep, 0, 0), 0xFF0000u);
}

TEST(EightBitDrawing, PixelDataIsOneBytePerPixel)
{
    ZAM_REQUIRE_DISPLAY8();
    auto display = zamtest::OpenDisplay("ZAM_DISPLAY8");
    ASSERT_NE(display, nullptr);
    ZamBitmap bitmap(display.get(), 3, 2, 8);
    // Each row of 3 pixels is filled up to 4 bytes, so the pixel at (2, 1) is byte 4 + 2, with the
    // value 6.
    unsigned char bytes[] = {1, 2, 3, 0, 4, 5, 6, 0};
    display->putBitmapData(&bitmap, ZamRect(0, 0, 3, 2), bytes, sizeof bytes);
    EXPECT_EQ(zamtest::PixelAt(display->getXDisplay(), bitmap.getDrawable(), 2, 1), 6u);
    unsigned long size = 0;
    unsigned char* data = display->getBitmapData(&bitmap, size, ZamRect(0, 0, 3, 2));
    ASSERT_NE(data, nullptr);
    // The row length is worked out again from the size, as the data handed back need not be padded
    // like the array above.
    unsigned long row = size / 2;
    EXPECT_EQ(data[0], 1);
    EXPECT_EQ(data[2], 3);
    EXPECT_EQ(data[row], 4);
    EXPECT_EQ(data[row + 2], 6);
    ZamFree(data);
}

// Data read from one port and written to another gives the same pixels,
// at every depth of both servers.
TEST(PixelData, RoundTripsOnBothServers)
{
    for (const char* variable : {"DISPLAY", "ZAM_DISPLAY8"}) {
        // A server whose variable is unset or empty is passed over, so the test also works with
        // one of them.
        const char* name = std::getenv(variable);
        if (!name || !*name)
            continue;
        SCOPED_TRACE(variable);
        auto display = zamtest::OpenDisplay(variable);
        ASSERT_NE(display, nullptr);
        Display* x = display->getXDisplay();
        // Both values in the list must have one type for the loop to accept it, hence the cast of
        // 1.
        for (unsigned short depth : {static_cast<unsigned short>(1), display->getScreenDepth()}) {
            SCOPED_TRACE(depth);
            // A width of 13 is no multiple of 4 or 8, so a mistake about where rows end shifts the
            // second and third rows.
            ZamBitmap source(display.get(), 13, 3, depth);
            ZamBitmap copy(display.get(), 13, 3, depth);
            GC gc = XCreateGC(x, source.getDrawable(), 0, nullptr);
            for (int py = 0; py < 3; py++)
                for (int px = 0; px < 13; px++) {
                    // At depth 1 each third pixel is set, moved by one from row to row. Otherwise
                    // the largest value is 12 * 19 + 2 * 7 = 242, which still fits the single byte
                    // of depth 8.
                    XSetForeground(x, gc, depth == 1 ? (px + py) % 3 == 0 : px * 19 + py * 7);
                    XDrawPoint(x, source.getDrawable(), gc, px, py);
                }
            XFreeGC(x, gc);
            unsigned long size = 0;
            unsigned char* data = display->getBitmapData(&source, size, ZamRect(0, 0, 13, 3));
            ASSERT_NE(data, nullptr);
            if (depth == 1) {
                // Bit 7 is the leftmost pixel: 1001001001001 on the first row.
                EXPECT_EQ(data[0], 0x92);
                EXPECT_EQ(data[1], 0x48);
                display->putBitmapData(&copy, ZamRect(0, 0, 13, 3), data, size);
            } else if (depth == 8) {
                EXPECT_EQ(data[1], 19);
                display->putBitmapData(&copy, ZamRect(0, 0, 13, 3), data, size);
            } else {
                // Deeper data goes back as 0x00RRGGBB values without row padding.
                std::vector<uint32_t> values;
                for (int py = 0; py < 3; py++)
                    for (int px = 0; px < 13; px++) {
                        uint32_t value;
                        // The row length read is size / 3 and may include padding; the values are
                        // packed again, 13 to a row, 156 bytes in all.
                        std::memcpy(&value, data + py * (size / 3) + px * 4, 4);
                        values.push_back(value);
                    }
                EXPECT_EQ(values[1], 19u);
                display->putBitmapData(&copy, ZamRect(0, 0, 13, 3),
                                       reinterpret_cast<unsigned char*>(values.data()),
                                       values.size() * 4);
            }
            ZamFree(data);
            // Counting the differences gives one failure with a number instead of up to 39
            // separate ones.
            int wrong = 0;
            for (int py = 0; py < 3; py++)
                for (int px = 0; px < 13; px++)
                    wrong += zamtest::PixelAt(x, copy.getDrawable(), px, py) !=
                             zamtest::PixelAt(x, source.getDrawable(), px, py);
            EXPECT_EQ(wrong, 0);
        }
    }
}

TEST(XBuffer, OneSharedBufferServesEveryKind)
{
    XPoint* points = ZamReserveXPoints(5);
    ASSERT_NE(points, nullptr);
    points[4].x = 7;
    // Growing may move the buffer, so from here on the contents are looked at through the new
    // pointer and no longer through points.
    XPoint* more = ZamReserveXPoints(6);
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more[4].x, 7) << "growing keeps the contents";
    XSegment* segments = ZamReserveXSegments(6);
    ASSERT_NE(segments, nullptr);
    // Writes to the last element asked for, so that a buffer sized for the smaller XPoint would be
    // overrun and show up under a memory checker.
    segments[5].y2 = 3;
    XRectangle* rectangles = ZamReserveXRectangles(100);
    ASSERT_NE(rectangles, nullptr);
    rectangles[99].width = 1;
    // The size in bytes would overflow. The answer must be null and not a small buffer made from
    // the wrapped product.
    EXPECT_EQ(ZamReserveXPoints(~0UL), nullptr);
}

TEST(XBuffer, GrowsFromLessThanOneElementOfTheKindAsked)
{
    // A buffer of one 4-byte point holds no 8-byte segment: doubling its
    // capacity of 0 segments must still give room for those asked.
    zamtest::InFreshProcess([] {
        // The process has to be fresh because the buffer is shared by the whole process, and an
        // earlier test may have grown it far beyond one point.
        XPoint* point = ZamReserveXPoints(1);
        if (!point)
            return std::string("no point");
        point[0] = XPoint{1, 2};
        XSegment* segments = ZamReserveXSegments(3);
        if (!segments)
            return std::string("no segments");
        segments[2] = XSegment{1, 2, 3, 4};
        // If the buffer now holds just the 24 bytes of 3 segments, it has room for 3 rectangles;
        // doubling gives 6, which is still short of 9.
        XRectangle* rectangles = ZamReserveXRectangles(9);
        if (!rectangles)
            return std::string("no rectangles");
        rectangles[8] = XRectangle{1, 2, 3, 4};
        // All returns spell out std::string because the lambda has no declared return type and
        // they must agree. Empty means success.
        return std::string();
    });
}

} // namespace

}  // namespace drawing_test
