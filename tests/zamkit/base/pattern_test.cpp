// Patterns, line styles and cursors: the stock sets, the compact pattern
// codes, patterns copied from bitmaps, and the lookups by name or dashes.
#include "resourcetest.h"

#include <zamkit/base/alloc.h>
#include <zamkit/base/bitmap.h>
#include <zamkit/base/cursor.h>
#include <zamkit/base/linestyle.h>
#include <zamkit/base/list.h>
#include <zamkit/base/pattern.h>
#include <zamkit/base/port.h>

#include <cstdint>
#include <string>
#include <vector>

namespace pattern_test {

namespace {

// Checks the graphic resources a ZamDisplay keeps in lists, namely patterns, colour patterns, line
// styles and cursors, on a live X server. The fixture opens a new display for each test, so the
// tests can count on the stock lists of 28 patterns, 8 line styles and 7 cursors. Resources made
// by a test join the display's lists, and deleting them must take them off again. Patterns are
// compared by their pixels: rows() reads them back from the server as 16-bit values, and
// repeated() extends a short expected period to the full 16 rows.
class Patterns : public testing::Test
{
protected:
    void SetUp() override
    {
        ZAM_REQUIRE_DISPLAY();
        display_ = zamtest::OpenDisplay();
        // A fatal failure in SetUp keeps the test body from running, so the tests use display_
        // without checking it again.
        ASSERT_NE(display_, nullptr);
        x_ = display_->getXDisplay();
    }
    // The pattern's rows as 16-bit values, the row's first byte (pixels 0
    // to 7, bit 0 leftmost) in the high byte.
    std::vector<uint16_t> rows(const ZamPattern* pattern) const
    {
        // AllPlanes with ZPixmap gives whole pixel values at any depth, so the same reading serves
        // one-bit patterns and deep colour patterns.
        XImage* image = XGetImage(x_, pattern->getBitmap()->getDrawable(), 0, 0,
                                  pattern->getWidth(), pattern->getHeight(), AllPlanes, ZPixmap);
        std::vector<uint16_t> result;
        for (unsigned int py = 0; py < pattern->getHeight(); py++) {
            uint16_t row = 0;
            // Pixel 0 gives 0x0100, pixel 7 gives 0x8000, pixel 8 gives 0x0001 and pixel 15 gives
            // 0x0080. A pattern 8 pixels wide therefore leaves the low byte at zero, and any
            // nonzero pixel value counts as set.
            for (int px = 0; px < static_cast<int>(pattern->getWidth()); px++)
                if (XGetPixel(image, px, static_cast<int>(py)))
                    row |= static_cast<uint16_t>(px < 8 ? 0x100 << px : 1 << (px - 8));
            result.push_back(row);
        }
        XDestroyImage(image);
        return result;
    }
    static std::vector<uint16_t> repeated(std::vector<uint16_t> period)
    {
        // The period must not be empty, as its size is the divisor below. {0xAAAA, 0x5555}
        // alternates eight times, while a period of 16 rows comes back unchanged. Comparing with
        // rows() thus also demands a height of 16.
        std::vector<uint16_t> all;
        while (all.size() < 16)
            all.push_back(period[all.size() % period.size()]);
        return all;
    }

    std::unique_ptr<ZamDisplay> display_;
    // The connection display_ works on, kept for the direct Xlib calls that read pixels.
    Display* x_ = nullptr;
};

TEST_F(Patterns, StockPatternsHaveTheirNamesSlotsAndBits)
{
    struct Case
    {
        const char* name;
        std::vector<uint16_t> rows;
    };
    // The order matters: an entry's index is its stock slot for the first 16 and also fixes its
    // place in the display's list.
    const Case stock[] = {
        {"solid", {0xFFFF}},
        {"clear", {0x0000}},
        {"dark4", {0x7F7F, 0xFFFF, 0xFFFF, 0xFFFF, 0xF7F7, 0xFFFF, 0xFFFF, 0xFFFF}},
        {"dark3", {0x7777, 0xFFFF, 0xDDDD, 0xFFFF}},
        {"dark2", {0xAAAA, 0xFFFF, 0x5555, 0xFFFF}},
        {"dark1", {0xFAAA, 0x57D5, 0xAABE, 0xF555, 0xAFAA, 0x557D, 0xEAAB, 0x5F55, 0xAAFA, 0xD557,
                   0xBEAA, 0x55F5, 0xAAAF, 0x7D55, 0xABEA, 0x555F}},
        {"gray", {0xAAAA, 0x5555}},
        {"light1", {0x0555, 0xA82A, 0x5541, 0x0AAA, 0x5055, 0xAA82, 0x1554, 0xA0AA, 0x5505,
                    0x2AA8, 0x4155, 0xAA0A, 0x5550, 0x82AA, 0x5415, 0xAAA0}},
        {"light2", {0x5555, 0x0000, 0xAAAA, 0x0000}},
        {"light3", {0x8888, 0x0000, 0x2222, 0x0000}},
        {"light4", {0x8080, 0x0000, 0x0000, 0x0000, 0x0808, 0x0000, 0x0000, 0x0000}},
        {"diaglr", {0x8888, 0x4444, 0x2222, 0x1111}},
        {"diagrl", {0x1111, 0x2222, 0x4444, 0x8888}},
        {"horiz", {0xFFFF, 0x0000}},
        {"vert", {0x5555}},
        {"cross", {0xFFFF, 0x8888, 0x8888, 0x8888}},
        {"pattern1", {0x7777, 0xDDDD}},
        {"pattern2", {0x7777, 0x3333}},
        {"pattern3", {0x5555, 0xFFFF}},
        {"pattern4", {0x5858, 0x8585}},
        {"pattern5", {0x1111, 0xFFFF}},
        {"pattern6", {0x0808, 0x1C1C, 0x2222, 0xC1C1, 0x8080, 0x0101, 0x0202, 0x0404}},
        {"pattern7", {0xF8F8, 0x7474, 0x2222, 0x4747, 0x8F8F, 0x1717, 0x2222, 0x7070}},
        {"pattern8", {0x8080, 0x8080, 0x4141, 0x3E3E, 0x0808, 0x0808, 0x1414, 0xE3E3}},
        {"pattern9", {0x8888, 0x2222}},
        {"pattern10", {0x7777, 0xDDDD}},
        {"pattern11", {0x5555, 0xFFFF}},
        {"pattern12", {0x7777, 0xFFFF}},
    };
    ASSERT_EQ(display_->getPatterns()->length(), 28u);
    for (unsigned long i = 0; i < 28; i++) {
        const Case& c = stock[i];
        // Each is filed at the head, so the list runs in reverse.
        auto* pattern = static_cast<ZamPattern*>((*display_->getPatterns())[27 - i]);
        // For i = 0 this is the last list element, solid at index 27; for i = 27 it is the head,
        // pattern12.
        ASSERT_NE(pattern, nullptr);
        EXPECT_STREQ(pattern->getName(), c.name);
        EXPECT_EQ(pattern->getCount(), 1);
        EXPECT_EQ(pattern->depth(), 1);
        EXPECT_EQ(rows(pattern), repeated(c.rows)) << c.name;
        // Slots end with cross at index 15. The entries from pattern1 on are reached by name or
        // through the list, and slot 16 gives null.
        if (i < 16) {
            EXPECT_EQ(display_->getStockPattern(static_cast<int>(i)), pattern) << c.name;
        }
    }
    EXPECT_EQ(display_->getSolidPattern(), display_->getPattern("solid"));
    EXPECT_EQ(display_->getStockPattern(16), nullptr);
}

TEST_F(Patterns, NamesIgnoreCase)
{
    EXPECT_EQ(display_->getPattern("GRAY"), display_->getStockPattern(6));
    EXPECT_EQ(display_->getPattern("Pattern12"), display_->getPattern("pattern12"));
    EXPECT_EQ(display_->getPattern("nothing"), nullptr);
    EXPECT_EQ(display_->getColorPattern("gray"), nullptr);
    ZamPattern* gray = display_->getPattern("gray");
    // A stock pattern starts with a count of 1, so each pair goes to 2 and back to 1 and never
    // reaches zero.
    for (int i = 0; i < 3; i++) {
        gray->lock();
        gray->unLock();
    }
    EXPECT_EQ(display_->getPattern("gray"), gray) << "a stock pattern survives its users";
}

TEST_F(Patterns, CompactCodes)
{
    struct Case
    {
        const char* form;
        ZamPattern* pattern;
        std::vector<uint16_t> rows;
    };
    ZamDisplay* d = display_.get();
    // Each is filed at the head of the list when it is made.
    auto made = [this](ZamPattern* pattern) {
        EXPECT_EQ(display_->getPatterns()->first()->value, pattern);
        return pattern;
    };
    // How the codes spread over the rows: 0x8558 gives its low byte first, 0x58 doubled to 0x5858,
    // then 0x85 as 0x8585. The 32-bit code gives its high half first, 0xF0F0 and then 0x0F0F. The
    // two tile words give one row per byte from the highest down, 0x08 becoming 0x0808, and the
    // last form gives four rows as they are.
    const Case cases[] = {
        {"16-bit", made(ZamCreatePattern(d, static_cast<unsigned short>(0x8558))),
         {0x5858, 0x8585}},
        {"16-bit solid", made(ZamCreatePattern(d, static_cast<unsigned short>(0xFFFF))),
         {0xFFFF}},
        {"32-bit", made(ZamCreatePattern(d, 0xF0F00F0FUL)), {0xF0F0, 0x0F0F}},
        {"tile", made(ZamCreatePattern(d, 0x081C22C1UL, 0x80010204UL)),
         {0x0808, 0x1C1C, 0x2222, 0xC1C1, 0x8080, 0x0101, 0x0202, 0x0404}},
        {"four rows", made(ZamCreatePattern(d, 0x1111, 0x2222, 0x4444, 0x8888)),
         {0x1111, 0x2222, 0x4444, 0x8888}},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.pattern, nullptr) << c.form;
        EXPECT_EQ(c.pattern->getWidth(), 16u);
        EXPECT_EQ(rows(c.pattern), repeated(c.rows)) << c.form;
        EXPECT_EQ(c.pattern->getName(), nullptr);
        // The caller deletes what ZamCreatePattern made; this also unlists it, which brings the
        // count back to 28 below.
        delete c.pattern;
    }
    EXPECT_EQ(display_->getPatterns()->length(), 28u);
}

TEST_F(Patterns, PixelDataRoundTrip)
{
    ZamPattern* pattern = ZamCreatePattern(display_.get(), static_cast<unsigned short>(0));
    unsigned long size = 0;
    // Returns a buffer the caller must release with ZamFree, and sets size to its length in bytes.
    unsigned char* data = pattern->getBitmapData(size);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(size % 16, 0u);
    // Bytes from one row to the next, taken from the size because rows may be padded beyond the
    // two bytes that 16 pixels need.
    unsigned long row = size / 16;
    // Rows come with the leftmost pixel in bit 7: set pixels 0 and 9.
    for (int py = 0; py < 16; py++) {
        data[py * row] = 0x80;
        // Bit 7 of the second byte is pixel 8, so 0x40 is pixel 9. rows() counts bits the other
        // way round and reports 0x0100 for pixel 0 and 0x0002 for pixel 9, together 0x0102.
        data[py * row + 1] = 0x40;
    }
    pattern->putBitmapData(data, size);
    // Freed before the pixels are read back, so the pattern must not depend on the buffer any
    // more.
    ZamFree(data);
    EXPECT_EQ(rows(pattern), repeated({0x0102}));
    delete pattern;
}

TEST_F(Patterns, PatternsCopiedFromBitmaps)
{
    // One byte per row with bit 0 leftmost: 0x0F sets pixels 0 to 3 of the first row, which rows()
    // reports as 0x0F00.
    unsigned char bits[] = {0x0F, 0xF0};
    ZamBitmap flat(display_.get(), 8, 2, 1, bits, 1, 8);
    ZamPattern* pattern = new ZamPattern(&flat);
    EXPECT_EQ(pattern->getWidth(), 8u);
    EXPECT_EQ(pattern->getHeight(), 2u);
    EXPECT_EQ(rows(pattern), (std::vector<uint16_t>{0x0F00, 0xF000}));
    EXPECT_EQ(display_->getPatterns()->first()->value, pattern);
    delete pattern;

    // A deep bitmap cannot be copied into one bit.
    ZamBitmap deep(display_.get(), 8, 2, 24);
    // The refusal is printed on standard output, so it is captured there and not looked for among
    // the fatal messages.
    testing::internal::CaptureStdout();
    ZamPattern* refused = new ZamPattern(&deep);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error can't copy from pixmap to bitmap\n");
    // Even a refused copy leaves an object with a bitmap, which can be deleted like any other.
    ASSERT_NE(refused->getBitmap(), nullptr);
    delete refused;

    // A colour pattern accepts both depths: the copy of the flat bitmap stays at depth 1, the copy
    // of the deep one takes the depth of the screen.
    ZamColorPattern* fromFlat = new ZamColorPattern(&flat);
    EXPECT_EQ(fromFlat->depth(), 1);
    EXPECT_EQ(rows(fromFlat), (std::vector<uint16_t>{0x0F00, 0xF000})) << "the bits as they were";
    ZamColorPattern* fromDeep = new ZamColorPattern(&deep);
    EXPECT_EQ(fromDeep->depth(), display_->getScreenDepth());
    EXPECT_EQ(display_->getColorPatterns()->first()->value, fromDeep);
    EXPECT_EQ(display_->getPatterns()->length(), 28u) << "colour patterns have their own list";
    delete fromFlat;
    delete fromDeep;
    EXPECT_TRUE(display_->getColorPatterns()->isEmpty());
}

TEST_F(Patterns, ColourPatternFromData)
{
    unsigned char bytes[] = {1, 2, 3, 4};
    auto* pattern = new ZamColorPattern(display_.get(), 2, 2, 8, bytes);
    EXPECT_EQ(pattern->depth(), 8) << "the depth given is kept";
    EXPECT_EQ(pattern->getBitmap()->depth(), display_->getScreenDepth());
    // The bytes run row by row, one per pixel, so the pixel at 1, 1 is the fourth byte, with value
    // 4.
    EXPECT_EQ(zamtest::PixelAt(x_, pattern->getBitmap()->getDrawable(), 1, 1), 4u);
    // Naming the pattern after it is made is enough for the lookup to find it, again without
    // regard to case.
    pattern->setName("Tiles");
    EXPECT_EQ(display_->getColorPattern("tiles"), pattern);
    delete pattern;
    EXPECT_EQ(display_->getColorPattern("tiles"), nullptr);
    EXPECT_EQ(ZamGetVersion(), 221);
}

TEST_F(Patterns, StockLineStyles)
{
    struct Case
    {
        const char* name;
        std::vector<unsigned char> dashes;
    };
    const Case stock[] = {
        {"solid", {}},          {"dot", {4, 4}},         {"dash", {8, 8}},
        {"dashdot", {8, 4, 4, 4}}, {"dashdoubledot", {8, 4, 4, 4, 4}},
        {"alternate", {1, 1}},  {"doubledot", {4, 4, 4, 12}}, {"longdash", {12, 4}},
    };
    ASSERT_EQ(display_->getLineStyles()->length(), 8u);
    for (int i = 0; i < 8; i++) {
        ZamLineStyle* style = display_->getStockLineStyle(i);
        ASSERT_NE(style, nullptr);
        // Unlike the patterns, line styles are listed in slot order, so the index is used as it
        // is.
        EXPECT_EQ((*display_->getLineStyles())[static_cast<unsigned long>(i)], style);
        EXPECT_STREQ(style->getName(), stock[i].name);
        EXPECT_EQ(style->getDashOffset(), 0);
        // Counted by itself and locked by the display; the default palette
        // holds the solid one too.
        EXPECT_EQ(style->getCount(), i == 0 ? 3 : 2) << stock[i].name;
        std::vector<unsigned char> dashes;
        // The solid style may have no dash array at all; the vector then stays empty and matches
        // its empty entry in the table.
        if (style->getDashes())
            dashes.assign(style->getDashes(), style->getDashes() + style->getDashCount());
        EXPECT_EQ(dashes, stock[i].dashes) << stock[i].name;
    }
    EXPECT_EQ(display_->getSolidLineStyle(), display_->getLineStyle("SOLID"));
}

TEST_F(Patterns, LineStylesAreFoundByTheirDashes)
{
    const unsigned char dot[] = {4, 4};
    EXPECT_EQ(display_->getLineStyle(2, dot, 0), display_->getLineStyle("dot"));
    const unsigned char anything[] = {9};
    // With a count of zero the dash array is not considered, whether it holds something or is
    // null, and the solid style is the answer.
    EXPECT_EQ(display_->getLineStyle(0, anything, 0), display_->getSolidLineStyle());
    EXPECT_EQ(display_->getLineStyle(0, nullptr, 0), display_->getSolidLineStyle());

    // The offset is part of what is looked up: {4, 4} at offset 1 is not the stock dot, so a new
    // style is made and kept. The same request below finds that one instead of making another.
    ZamLineStyle* shifted = display_->getLineStyle(2, dot, 1);
    EXPECT_NE(shifted, display_->getLineStyle("dot"));
    EXPECT_EQ(display_->getLineStyles()->last()->value, shifted) << "appended at the end";
    EXPECT_EQ(shifted->getCount(), 1);
    EXPECT_EQ(display_->getLineStyle(2, dot, 1), shifted);
    // The count goes from 1 to 2 and back, so the style stays listed until it is deleted outright.
    shifted->lock();
    shifted->unLock();
    EXPECT_EQ(display_->getLineStyles()->last()->value, shifted) << "it counts itself";
    delete shifted;
    EXPECT_EQ(display_->getLineStyles()->length(), 8u);
}

// A window as a port, for the cursor shown on it.
class WindowPort : public ZamPort
{
public:
    // Fills in the drawable_ of the port with a small window under the root. It is never mapped,
    // as a cursor can be set on a window that is not shown.
    explicit WindowPort(ZamDisplay* display) : ZamPort(display)
    {
        Display* x = display->getXDisplay();
        drawable_ = XCreateSimpleWindow(x, display->getRootWindow(), 0, 0, 10, 10, 0, 0, 0);
    }
    // Needs the display's connection, so the port must go before the display; in the test it is a
    // local, while the fixture holds the display.
    ~WindowPort() override { XDestroyWindow(display_->getXDisplay(), drawable_); }
};

TEST_F(Patterns, StockCursors)
{
    const char* names[] = {"default", "wait", "cross", "xterm", "sizing", "hsizing", "vsizing"};
    for (int i = 0; i < 7; i++) {
        ZamCursor* cursor = display_->getStockCursor(i);
        ASSERT_NE(cursor, nullptr) << names[i];
        EXPECT_STREQ(cursor->getName(), names[i]);
        // Zero would mean that the object has no cursor on the server.
        EXPECT_NE(cursor->getXCursor(), 0u);
        EXPECT_EQ(cursor->getCount(), 1);
        EXPECT_EQ(display_->getCursor(names[i]), cursor);
    }
    EXPECT_EQ(display_->getCursors()->length(), 7u);
}

TEST_F(Patterns, CursorNamesAreExactAndFontCursorsAreMadeOnDemand)
{
    struct Case
    {
        const char* name;
        int glyph;
    };
    // The answer -1 marks an unknown name, since 0 is a real glyph, that of x_cursor. Case counts
    // here, unlike for patterns, and two names may share a glyph, as beam and xterm do with 152.
    for (Case c : {Case{"default", 68}, Case{"x_cursor", 0}, Case{"X_cursor", -1},
                   Case{"hsizing", 108}, Case{"vsizing", 116}, Case{"wait", 150},
                   Case{"beam", 152}, Case{"xterm", 152}, Case{"Wait", -1}, Case{"", -1}})
        EXPECT_EQ(ZamCursorGlyph(c.name), c.glyph) << c.name;

    EXPECT_EQ(display_->getCursor("Wait"), nullptr);
    EXPECT_EQ(display_->getCursor("no such cursor"), nullptr);
    // Not among the seven stock cursors: the first lookup makes it and files it at the head, the
    // second returns the same object.
    ZamCursor* beam = display_->getCursor("beam");
    ASSERT_NE(beam, nullptr);
    EXPECT_EQ(display_->getCursor("beam"), beam);
    EXPECT_EQ(display_->getCursors()->first()->value, beam);

    // Constructing with an unknown name still gives an object, but one with no X cursor and no
    // place in the display's list.
    ZamCursor unknown(display_.get(), "no such cursor");
    EXPECT_EQ(unknown.getXCursor(), 0u);
    EXPECT_EQ(display_->getCursors()->find(&unknown), nullptr);

    WindowPort window(display_.get());
    // Nothing is compared in these steps: the cursor is set on the window, recoloured while in
    // use, and replaced by null before the window is destroyed.
    display_->setCursor(&window, beam);
    display_->recolorCursor(beam, display_->getColor("red", 0), display_->getColor("white", 0));
    display_->setCursor(&window, nullptr);
    display_->sync();
}

TEST_F(Patterns, CursorsFromBitmapsMustBeMonochrome)
{
    zamtest::Messages messages;
    ZamBitmap deep(display_.get(), 16, 16, 24);
    ZamBitmap shape(display_.get(), 16, 16, 1);
    ZamBitmap mask(display_.get(), 16, 16, 1);
    // The mask is null, so the deep shape alone causes the refusal. The next cursor has a good
    // shape and a deep mask, and each of the two adds one message.
    ZamCursor refused(display_.get(), 1, 1, "refused", &deep, nullptr);
    EXPECT_EQ(refused.getXCursor(), 0u);
    ZamCursor badMask(display_.get(), 1, 1, "bad mask", &shape, &deep);
    EXPECT_EQ(badMask.getXCursor(), 0u);
    EXPECT_EQ(messages.fatals, (std::vector<std::string>{"&ZamDMCBitmapsMustBeMono",
                                                         "&ZamDMCBitmapsMustBeMono"}));
    // Made on the heap so that it can be deleted within the test and its removal from the list
    // checked.
    auto* made = new ZamCursor(display_.get(), 8, 8, "made", &shape, &mask);
    EXPECT_NE(made->getXCursor(), 0u);
    EXPECT_EQ(display_->getCursor("made"), made);
    delete made;
    EXPECT_EQ(display_->getCursors()->find(made), nullptr);
}

} // namespace

}  // namespace pattern_test
